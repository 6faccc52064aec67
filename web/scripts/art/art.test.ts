import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { drawRpgMakerSource, drawWangSource, generateAutotileSheet } from './autotile.mjs';
import { BLOB_MASKS, neighbourMask, renderBlobSheet, slotOfMask, UNUSED_SLOT } from './blob.mjs';
import { builtinImages } from './builtin.mjs';
import { encodePng, pngSize } from './png.mjs';
import { seeded } from './random.mjs';
import { Raster, rgba } from './raster.mjs';
import { greyTerrain, pathTerrain, sampleTerrain, waterTerrain } from './terrains.mjs';
import { decodePng, pixelAt, type DecodedPng } from './test-png';

function randomRaster(width: number, height: number, seed: string, alphaLevels = [0, 255]): Raster {
	const rnd = seeded(seed);
	const r = new Raster(width, height);
	for (let y = 0; y < height; y++) {
		for (let x = 0; x < width; x++) {
			const a = alphaLevels[Math.floor(rnd() * alphaLevels.length)];
			r.set(x, y, [Math.floor(rnd() * 256), Math.floor(rnd() * 256), Math.floor(rnd() * 256), a]);
		}
	}
	return r;
}

function gradient(width: number, height: number): Raster {
	const r = new Raster(width, height);
	for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) r.set(x, y, [x * 8, y * 8, (x + y) * 4, 255]);
	return r;
}

/** Tile `index` of a 12-wide sheet as raw RGBA bytes. */
function tileBytes(image: Raster, index: number, size: number): string {
	const tile = image.crop((index % 12) * size, Math.floor(index / 12) * size, size, size);
	return Buffer.from(tile.data).toString('hex');
}

function onePixel(): Raster {
	const r = new Raster(1, 1);
	r.set(0, 0, rgba('#12ab34'));
	return r;
}

describe('PNG encoder', () => {
	it.each([
		['one opaque pixel', onePixel],
		['noise with transparency', () => randomRaster(17, 9, 'noise', [0, 128, 255])],
		['smooth gradient', () => gradient(32, 24)],
		['fully transparent', () => new Raster(5, 3)]
	])('round-trips %s', (_name, make) => {
		const raster = make();
		const png = decodePng(encodePng(raster));
		expect(png.chunks).toEqual(['IHDR', 'IDAT', 'IEND']);
		expect(png.badCrcs).toEqual([]);
		expect([png.width, png.height]).toEqual([raster.width, raster.height]);
		expect(Buffer.from(png.pixels).equals(Buffer.from(raster.data))).toBe(true);
	});

	it('reads the size back from the header, and refuses other bytes', () => {
		expect(pngSize(encodePng(new Raster(7, 6)))).toEqual({ width: 7, height: 6 });
		expect(pngSize(Buffer.from('GIF89a not a png at all, sorry'))).toBeNull();
		expect(pngSize(new Uint8Array(4))).toBeNull();
	});
});

describe('blob masks', () => {
	const grid = (rows: string[]) => (dx: number, dy: number) => rows[1 + dy]?.[1 + dx] === '#';
	it.each([
		['isolated cell', ['...', '.#.', '...'], 36],
		['surrounded on all sides', ['###', '###', '###'], 33],
		['middle of a horizontal run', ['...', '###', '...'], 38],
		['a diagonal neighbour alone changes nothing', ['#..', '.#.', '...'], 36],
		['corner without both edges does not count', ['##.', '.##', '...'], slotOfMask(2 + 16)],
		['top-left corner of a block', ['...', '.##', '.##'], slotOfMask(16 + 64 + 128)]
	])('%s', (_name, rows, slot) => {
		expect(slotOfMask(neighbourMask(grid(rows)))).toBe(slot);
	});

	it('covers exactly the masks the corner rule can produce', () => {
		const produced = new Set<number>();
		for (let bits = 0; bits < 256; bits++) {
			const has = (dx: number, dy: number) => {
				const order = [[-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1]];
				const i = order.findIndex(([x, y]) => x === dx && y === dy);
				return i >= 0 && (bits & (1 << i)) !== 0;
			};
			produced.add(neighbourMask(has));
		}
		const listed = BLOB_MASKS.filter((m): m is number => m !== null);
		expect(new Set(listed).size).toBe(47);
		expect([...produced].sort((a, b) => a - b)).toEqual([...listed].sort((a, b) => a - b));
		expect(BLOB_MASKS[UNUSED_SLOT]).toBeNull();
	});
});

describe('autotile generator', () => {
	it.each([
		['wang', 16, waterTerrain],
		['wang', 8, sampleTerrain],
		['wang', 12, greyTerrain],
		['rpgmaker', 16, pathTerrain],
		['rpgmaker', 10, sampleTerrain]
	] as const)('rebuilds every blob tile from a %s source at %i px', (mode, size, style) => {
		const source = mode === 'wang' ? drawWangSource(size, style) : drawRpgMakerSource(size, style);
		const sheet = generateAutotileSheet(source, mode, size);
		const expected = renderBlobSheet(size, style);
		expect([sheet.width, sheet.height]).toEqual([12 * size, 4 * size]);
		const wrong = BLOB_MASKS.map((_, i) => i).filter((i) => tileBytes(sheet, i, size) !== tileBytes(expected, i, size));
		expect(wrong).toEqual([]);
		expect(tileBytes(sheet, UNUSED_SLOT, size)).toBe(Buffer.alloc(size * size * 4).toString('hex'));
	});

	it('draws sources of the layout sizes the wizard expects', () => {
		expect([drawWangSource(16, sampleTerrain).width, drawWangSource(16, sampleTerrain).height]).toEqual([80, 48]);
		expect([drawRpgMakerSource(16, sampleTerrain).width, drawRpgMakerSource(16, sampleTerrain).height]).toEqual([32, 48]);
	});
});

describe('built-in images', () => {
	const images = builtinImages();
	const decoded = (name: string): DecodedPng => decodePng(encodePng(images[name]));
	const opaque = (png: DecodedPng, x0: number, y0: number, w: number, h: number) => {
		let count = 0;
		for (let y = y0; y < y0 + h; y++) for (let x = x0; x < x0 + w; x++) if (pixelAt(png, x, y)[3] > 0) count++;
		return count;
	};

	it.each([
		['actor-fallback-idle.png', 32, 16],
		['actor-fallback-right.png', 32, 16],
		['actor-fallback-up.png', 32, 16],
		['actor-fallback-down.png', 32, 16],
		['actor-fallback-left.png', 32, 16],
		['image-placeholder.png', 96, 96],
		['fallback-terrain.png', 192, 64],
		['dialogue-indicator.png', 7, 6],
		['autotile-sample-wang.png', 80, 48],
		['autotile-sample-rpgmaker.png', 32, 48],
		['tileset-sample.png', 128, 48],
		['logo-dark.png', 128, 128],
		['logo-light.png', 128, 128]
	])('%s is %i by %i and matches the committed file', (name, width, height) => {
		expect([images[name].width, images[name].height]).toEqual([width, height]);
		const committed = readFileSync(new URL(`../../engine/builtin/${name}`, import.meta.url));
		expect(committed.equals(encodePng(images[name])), `${name} is stale: run npm run art`).toBe(true);
	});

	it.each(['idle', 'right', 'up', 'down', 'left'])('the %s placeholder has two different, light figures', (facing) => {
		const png = decoded(`actor-fallback-${facing}.png`);
		const frame = (x0: number) =>
			[...Array(16).keys()].map((y) => [...Array(16).keys()].map((x) => pixelAt(png, x0 + x, y).join(',')).join(';')).join('|');
		expect(opaque(png, 0, 0, 16, 16)).toBeGreaterThan(40);
		expect(opaque(png, 16, 0, 16, 16)).toBeGreaterThan(40);
		expect(frame(0)).not.toBe(frame(16));
		let light = 0;
		let solid = 0;
		for (let y = 0; y < 16; y++) {
			for (let x = 0; x < 32; x++) {
				const [r, g, b, a] = pixelAt(png, x, y);
				if (a === 0) continue;
				solid++;
				if (Math.min(r, g, b) >= 200) light++;
			}
		}
		expect(light / solid).toBeGreaterThan(0.5);
	});

	it('the fallback terrain is grey, in the blob layout, with the unused slot empty', () => {
		const png = decoded('fallback-terrain.png');
		for (let y = 0; y < png.height; y++) {
			for (let x = 0; x < png.width; x++) {
				const [r, g, b, a] = pixelAt(png, x, y);
				if (a > 0) expect([g, b]).toEqual([r, r]);
			}
		}
		const slot = (i: number) => [(i % 12) * 16, Math.floor(i / 12) * 16] as const;
		expect(opaque(png, ...slot(33), 16, 16)).toBe(256);
		expect(opaque(png, ...slot(UNUSED_SLOT), 16, 16)).toBe(0);
		// The isolated tile is rounded: its corner pixels stay clear.
		const [ix, iy] = slot(36);
		expect([pixelAt(png, ix, iy)[3], pixelAt(png, ix + 15, iy + 15)[3], pixelAt(png, ix + 8, iy + 8)[3]]).toEqual([0, 0, 255]);
	});

	it('the dialogue indicator points down', () => {
		const png = decoded('dialogue-indicator.png');
		const widthOfRow = (y: number) => opaque(png, 0, y, 7, 1);
		expect(widthOfRow(0)).toBe(7);
		expect(widthOfRow(4)).toBe(1);
		expect(widthOfRow(0)).toBeGreaterThan(widthOfRow(2));
	});

	it('the logos differ only in colour, not in shape', () => {
		const dark = decoded('logo-dark.png');
		const light = decoded('logo-light.png');
		expect(opaque(dark, 0, 0, 128, 128)).toBe(opaque(light, 0, 0, 128, 128));
		expect(Buffer.from(dark.pixels).equals(Buffer.from(light.pixels))).toBe(false);
	});

	// Drawing and encoding every built-in image again takes seconds on a busy machine.
	it('draws the same bytes every time', { timeout: 30_000 }, () => {
		const again = builtinImages();
		for (const [name, image] of Object.entries(images)) expect(encodePng(again[name]).equals(encodePng(image)), name).toBe(true);
	});
});

describe('raster', () => {
	it('outlines only the transparent pixels next to a shape', () => {
		const r = new Raster(5, 5);
		r.set(2, 2, rgba('#ffffff'));
		r.outline(rgba('#000000'));
		const rows = [...Array(5).keys()].map((y) =>
			[...Array(5).keys()].map((x) => ({ 0: '.', 255: r.get(x, y)[0] === 255 ? 'W' : 'o' })[r.get(x, y)[3]] ?? '?').join('')
		);
		expect(rows).toEqual(['.....', '..o..', '.oWo.', '..o..', '.....']);
	});

	it('blends translucent paint over what is there', () => {
		const r = new Raster(1, 1);
		r.set(0, 0, rgba('#000000'));
		r.paint(0, 0, [255, 255, 255, 128]);
		expect(r.get(0, 0)).toEqual([128, 128, 128, 255]);
	});
});
