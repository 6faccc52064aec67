import { crc32 as nodeCrc32 } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { crc32 } from './crc32';

describe('crc32', () => {
	it.each([
		['', 0],
		['123456789', 0xcbf43926],
		['The quick brown fox jumps over the lazy dog', 0x414fa339]
	])('of %j', (text, sum) => {
		expect(crc32(new TextEncoder().encode(text))).toBe(sum);
	});

	it('continues across pieces and agrees with zlib on every byte value', () => {
		const bytes = Uint8Array.from({ length: 70_000 }, (_, i) => (i * 131 + (i >> 8)) & 0xff);
		expect(crc32(bytes.subarray(40_000), crc32(bytes.subarray(0, 40_000)))).toBe(nodeCrc32(bytes));
	});

	it('agrees with zlib at every length and alignment around its eight-byte steps', () => {
		const bytes = Uint8Array.from({ length: 64 }, (_, i) => (i * 197 + 89) & 0xff);
		for (let start = 0; start < 9; start++)
			for (let end = start; end <= bytes.length; end++) {
				const part = bytes.subarray(start, end);
				expect(crc32(part), `bytes ${start}-${end}`).toBe(nodeCrc32(part));
			}
	});
});
