// The blob auto-tile layout shared by the engine and the art scripts that draw sheets for it.
// Plain JavaScript so the build-time scripts can import it without a compiler.

export const NE = 1;
export const N = 2;
export const NW = 4;
export const W = 8;
export const E = 16;
export const SW = 32;
export const S = 64;
export const SE = 128;

/** Neighbour mask drawn in each of the 48 slots of the 12 × 4 sheet (row-major); slot 22 is unused. */
export const BLOB_MASKS = Object.freeze([
	64, 80, 88, 72, 94, 216, 120, 91, 208, 250, 248, 104,
	66, 82, 90, 74, 210, 251, 254, 106, 211, 123, null, 126,
	2, 18, 26, 10, 83, 223, 127, 78, 219, 255, 222, 110,
	0, 16, 24, 8, 122, 27, 30, 218, 19, 31, 95, 14
]);

export const UNUSED_SLOT = 22;

/**
 * The mask of cell (x, y): a corner neighbour counts only when both edges beside it do.
 * @param {(x: number, y: number) => boolean} present
 * @param {number} x
 * @param {number} y
 * @returns {number}
 */
export function neighbourMask(present, x, y) {
	const n = present(x, y - 1);
	const s = present(x, y + 1);
	const w = present(x - 1, y);
	const e = present(x + 1, y);
	let mask = (n ? N : 0) | (s ? S : 0) | (w ? W : 0) | (e ? E : 0);
	if (n && w && present(x - 1, y - 1)) mask |= NW;
	if (n && e && present(x + 1, y - 1)) mask |= NE;
	if (s && w && present(x - 1, y + 1)) mask |= SW;
	if (s && e && present(x + 1, y + 1)) mask |= SE;
	return mask;
}
