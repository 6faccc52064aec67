// The CRC-32 that ZIP archives record for each entry (reflected polynomial 0xEDB88320), eight bytes
// a step: every entry's bytes are checked where they are used, so this runs over whole packs.

/** Table k holds the CRC of a byte followed by k zero bytes. */
const TABLES = (() => {
	const tables = new Uint32Array(8 * 256);
	for (let n = 0; n < 256; n++) {
		let c = n;
		for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
		tables[n] = c >>> 0;
	}
	for (let n = 0; n < 256; n++)
		for (let k = 1; k < 8; k++) {
			const before = tables[(k - 1) * 256 + n];
			tables[k * 256 + n] = (before >>> 8) ^ tables[before & 0xff];
		}
	return tables;
})();

/** The CRC-32 of `bytes` following bytes whose CRC-32 is `before`. */
export function crc32(bytes: Uint8Array, before = 0): number {
	const t = TABLES;
	let c = ~before >>> 0;
	let i = 0;
	for (const end = bytes.length - 7; i < end; i += 8) {
		const low = c ^ (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
		const high = bytes[i + 4] | (bytes[i + 5] << 8) | (bytes[i + 6] << 16) | (bytes[i + 7] << 24);
		c =
			t[1792 + (low & 0xff)] ^
			t[1536 + ((low >>> 8) & 0xff)] ^
			t[1280 + ((low >>> 16) & 0xff)] ^
			t[1024 + (low >>> 24)] ^
			t[768 + (high & 0xff)] ^
			t[512 + ((high >>> 8) & 0xff)] ^
			t[256 + ((high >>> 16) & 0xff)] ^
			t[high >>> 24];
	}
	for (; i < bytes.length; i++) c = t[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
	return ~c >>> 0;
}
