import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { appIconFiles, DESKTOP_ICON_SIZES, drawAppIcon, encodeIco } from './app-icon.mjs';
import { encodePng } from './png.mjs';
import { decodePng, pixelAt } from './test-png';

const root = new URL('../../../', import.meta.url).pathname;
const files = appIconFiles();

/** The images an icon file lists, read back from its directory. */
function readIco(bytes: Buffer) {
	expect([bytes.readUInt16LE(0), bytes.readUInt16LE(2)]).toEqual([0, 1]);
	return Array.from({ length: bytes.readUInt16LE(4) }, (_, i) => {
		const entry = 6 + 16 * i;
		const at = bytes.readUInt32LE(entry + 12);
		return { side: bytes[entry] || 256, png: decodePng(bytes.subarray(at, at + bytes.readUInt32LE(entry + 8))) };
	});
}

describe('application icon', () => {
	it('every committed icon file is what the design draws now', () => {
		for (const [path, bytes] of files) expect(readFileSync(root + path).equals(bytes), path).toBe(true);
	});

	it.each(DESKTOP_ICON_SIZES)('the %i px desktop icon is that size', (size) => {
		const png = decodePng(files.get(`host/packaging/icons/${size}.png`)!);
		expect([png.width, png.height]).toEqual([size, size]);
		expect(png.badCrcs).toEqual([]);
	});

	it('the window icon is 32 × 32 RGBA, the same pixels as the 32 px favicon', () => {
		const rgba = files.get('host/config/window-icon.rgba')!;
		expect(rgba.length).toBe(32 * 32 * 4);
		expect(Buffer.from(decodePng(files.get('web/static/favicon-32x32.png')!).pixels).equals(rgba)).toBe(true);
	});

	it('favicon.ico holds the 16 and 32 px drawings, each listed at its own size', () => {
		const images = readIco(files.get('web/static/favicon.ico')!);
		expect(images.map((i) => [i.side, i.png.width, i.png.height])).toEqual([
			[16, 16, 16],
			[32, 32, 32]
		]);
		expect(readIco(encodeIco([{ size: 256, png: encodePng(drawAppIcon(256)) }]))[0].side).toBe(256);
		expect(() => encodeIco([{ size: 512, png: new Uint8Array() }])).toThrow(/1 to 256/);
	});

	it.each(DESKTOP_ICON_SIZES)('at %i px it keeps the design: clear corners, a violet square, a cream ring', (size) => {
		const png = decodePng(encodePng(drawAppIcon(size)));
		const at = (x: number, y: number) => pixelAt(png, Math.floor(x * size), Math.floor(y * size));
		const violet = [0x4a, 0x34, 0xc4, 255];
		expect(at(0, 0)[3]).toBe(0);
		expect(at(0.99, 0.99)[3]).toBe(0);
		expect(at(0.47, 0.47)).toEqual(violet); // the hole of the Q
		expect(at(0.1, 0.9)).toEqual(violet);
		expect(at(0.22, 0.47)).toEqual([0xff, 0xf3, 0xd6, 255]); // the ring's left side
	});
});
