// 47-tile blob auto-tiling: a cell's tile comes from which of its eight neighbours share its
// terrain, with a corner counting only when both edges beside it do.

import { BLOB_MASKS, neighbourMask } from './blob-sheet.js';

export { E, N, NE, NW, S, SE, SW, W, neighbourMask } from './blob-sheet.js';

/** Sheet index of each mask the corner rule allows. */
export const blobTileIndex: ReadonlyMap<number, number> = new Map(
	BLOB_MASKS.flatMap((mask, index) => (mask === null ? [] : [[mask, index] as [number, number]]))
);

export type Presence = (x: number, y: number) => boolean;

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
