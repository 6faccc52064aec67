// PNG encoder for `Raster`s: 8-bit RGBA, one IDAT, filter chosen per row. Only Node's zlib is
// needed, and a fixed compression level keeps the output byte-identical between runs.
import { deflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

const CRC_TABLE = (() => {
	const table = new Uint32Array(256);
	for (let n = 0; n < 256; n++) {
		let c = n;
		for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
		table[n] = c >>> 0;
	}
	return table;
})();

/**
 * @param {Uint8Array} bytes
 * @returns {number}
 */
export function crc32(bytes) {
	let c = 0xffffffff;
	for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
	return (c ^ 0xffffffff) >>> 0;
}

/**
 * @param {string} type
 * @param {Uint8Array} body
 */
function chunk(type, body) {
	const head = Buffer.alloc(8);
	head.writeUInt32BE(body.length, 0);
	head.write(type, 4, 'ascii');
	const crc = Buffer.alloc(4);
	crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
	return Buffer.concat([head, body, crc]);
}

/**
 * @param {number} a left
 * @param {number} b up
 * @param {number} c up-left
 */
function paeth(a, b, c) {
	const p = a + b - c;
	const pa = Math.abs(p - a);
	const pb = Math.abs(p - b);
	const pc = Math.abs(p - c);
	return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/**
 * Filters every row with each of the five filters and keeps the one with the smallest sum of
 * absolute values, the usual heuristic for small files.
 * @param {Uint8Array} rgba
 * @param {number} width
 * @param {number} height
 */
function filterRows(rgba, width, height) {
	const stride = width * 4;
	const out = Buffer.alloc((stride + 1) * height);
	const candidate = new Uint8Array(stride);
	for (let y = 0; y < height; y++) {
		const row = rgba.subarray(y * stride, (y + 1) * stride);
		const prev = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
		let best = -1;
		let bestScore = Infinity;
		/** @type {Uint8Array} */
		let bestBytes = new Uint8Array(stride);
		for (let filter = 0; filter < 5; filter++) {
			let score = 0;
			for (let i = 0; i < stride; i++) {
				const left = i >= 4 ? row[i - 4] : 0;
				const up = prev[i];
				const upLeft = i >= 4 ? prev[i - 4] : 0;
				const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
				const v = (row[i] - predictor) & 0xff;
				candidate[i] = v;
				score += v < 128 ? v : 256 - v;
			}
			if (score < bestScore) {
				bestScore = score;
				best = filter;
				bestBytes = candidate.slice();
			}
		}
		out[y * (stride + 1)] = best;
		out.set(bestBytes, y * (stride + 1) + 1);
	}
	return out;
}

/**
 * @param {{ width: number, height: number, data: Uint8Array }} raster
 * @returns {Buffer}
 */
export function encodePng(raster) {
	const header = Buffer.alloc(13);
	header.writeUInt32BE(raster.width, 0);
	header.writeUInt32BE(raster.height, 4);
	header[8] = 8; // bit depth
	header[9] = 6; // RGBA
	const pixels = deflateSync(filterRows(raster.data, raster.width, raster.height), { level: 9 });
	return Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))]);
}

/**
 * Width and height from a PNG's header, or null when the bytes are no PNG.
 * @param {Uint8Array} bytes
 * @returns {{ width: number, height: number } | null}
 */
export function pngSize(bytes) {
	const buf = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
	if (buf.length < 24 || !buf.subarray(0, 8).equals(SIGNATURE) || buf.toString('ascii', 12, 16) !== 'IHDR') return null;
	return { width: buf.readUInt32BE(16), height: buf.readUInt32BE(20) };
}
