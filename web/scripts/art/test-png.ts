// An independent PNG reader for the tests: 8-bit RGBA, non-interlaced, the only kind we write.
// It shares no code with the encoder, so a mistake in one does not cancel out in the other.
import { inflateSync } from 'node:zlib';

export interface DecodedPng {
	width: number;
	height: number;
	pixels: Uint8Array;
	chunks: string[];
	badCrcs: string[];
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
	let c = n;
	for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
	return c >>> 0;
});

function crc(bytes: Uint8Array): number {
	let c = ~0;
	for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
	return ~c >>> 0;
}

export function decodePng(input: Uint8Array): DecodedPng {
	const buf = Buffer.from(input);
	if (buf.toString('latin1', 1, 4) !== 'PNG') throw new Error('not a PNG');
	let width = 0;
	let height = 0;
	const data: Buffer[] = [];
	const chunks: string[] = [];
	const badCrcs: string[] = [];
	for (let at = 8; at < buf.length; ) {
		const length = buf.readUInt32BE(at);
		const type = buf.toString('latin1', at + 4, at + 8);
		const body = buf.subarray(at + 8, at + 8 + length);
		if (crc(buf.subarray(at + 4, at + 8 + length)) !== buf.readUInt32BE(at + 8 + length)) badCrcs.push(type);
		chunks.push(type);
		if (type === 'IHDR') {
			width = body.readUInt32BE(0);
			height = body.readUInt32BE(4);
			if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) throw new Error('only 8-bit RGBA without interlace');
		}
		if (type === 'IDAT') data.push(body);
		at += 12 + length;
	}
	const raw = inflateSync(Buffer.concat(data));
	const stride = width * 4;
	if (raw.length !== (stride + 1) * height) throw new Error(`bad image data length ${raw.length}`);
	const pixels = new Uint8Array(stride * height);
	for (let y = 0; y < height; y++) {
		const filter = raw[y * (stride + 1)];
		for (let i = 0; i < stride; i++) {
			const x = raw[y * (stride + 1) + 1 + i];
			const a = i >= 4 ? pixels[y * stride + i - 4] : 0;
			const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
			const c = i >= 4 && y > 0 ? pixels[(y - 1) * stride + i - 4] : 0;
			let predictor: number;
			if (filter === 0) predictor = 0;
			else if (filter === 1) predictor = a;
			else if (filter === 2) predictor = b;
			else if (filter === 3) predictor = (a + b) >> 1;
			else if (filter === 4) {
				const p = a + b - c;
				const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
				predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
			} else throw new Error(`bad filter ${filter}`);
			pixels[y * stride + i] = (x + predictor) & 0xff;
		}
	}
	return { width, height, pixels, chunks, badCrcs };
}

/** The RGBA of one pixel. */
export function pixelAt(png: DecodedPng, x: number, y: number): [number, number, number, number] {
	const i = (y * png.width + x) * 4;
	return [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2], png.pixels[i + 3]];
}
