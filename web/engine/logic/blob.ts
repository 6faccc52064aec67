// 47-tile blob auto-tiling: a cell's tile comes from which of its eight neighbours share its
// terrain, with a corner counting only when both edges beside it do.

export const NE = 1;
export const N = 2;
export const NW = 4;
export const W = 8;
export const E = 16;
export const SW = 32;
export const S = 64;
export const SE = 128;

/** Sheet index of each mask the corner rule allows (12 × 4 sheet; index 22 is never used). */
const SHEET: readonly (number | null)[] = [
	64, 80, 88, 72, 94, 216, 120, 91, 208, 250, 248, 104,
	66, 82, 90, 74, 210, 251, 254, 106, 211, 123, null, 126,
	2, 18, 26, 10, 83, 223, 127, 78, 219, 255, 222, 110,
	0, 16, 24, 8, 122, 27, 30, 218, 19, 31, 95, 14
];

export const blobTileIndex: ReadonlyMap<number, number> = new Map(
	SHEET.flatMap((mask, index) => (mask === null ? [] : [[mask, index] as [number, number]]))
);

export type Presence = (x: number, y: number) => boolean;

export function neighbourMask(present: Presence, x: number, y: number): number {
	const n = present(x, y - 1);
	const s = present(x, y + 1);
	const w = present(x - 1, y);
	const e = present(x + 1, y);
	let mask = 0;
	if (n) mask |= N;
	if (s) mask |= S;
	if (w) mask |= W;
	if (e) mask |= E;
	if (n && w && present(x - 1, y - 1)) mask |= NW;
	if (n && e && present(x + 1, y - 1)) mask |= NE;
	if (s && w && present(x - 1, y + 1)) mask |= SW;
	if (s && e && present(x + 1, y + 1)) mask |= SE;
	return mask;
}

/** The sheet index for a present cell, -1 for an absent one or a mask the table lacks. */
export function blobTileFor(present: Presence, x: number, y: number): number {
	if (!present(x, y)) return -1;
	const mask = neighbourMask(present, x, y);
	const index = blobTileIndex.get(mask);
	if (index === undefined) {
		console.warn('not in bitmask!', mask);
		return -1;
	}
	return index;
}

/** Blob indices of a width × height presence grid (row-major), cells outside counting as absent. */
export function blobIndices(grid: readonly boolean[][]): number[][] {
	const present: Presence = (x, y) => grid[y]?.[x] === true;
	return grid.map((row, y) => row.map((_, x) => blobTileFor(present, x, y)));
}
