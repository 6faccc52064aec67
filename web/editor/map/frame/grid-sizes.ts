// The snap grid sizes offered in one click, and what a typed size sets.

const FALLBACK_TILE = 16;
const COMMON = [16, 8, 4, 2];

/** The map's tile size first, then the common sizes other than it. */
export function quickGridSizes(tileSize: unknown): number[] {
	const tile = typeof tileSize === 'number' && Number.isFinite(tileSize) && tileSize > 0 ? tileSize : FALLBACK_TILE;
	return [tile, ...COMMON.filter((size) => size !== tile)];
}

/** A typed size below 1, empty or not a number keeps the current size. */
export const gridSizeFromField = (typed: string, current: number): number => {
	const value = typed.trim() === '' ? NaN : Number(typed);
	return Number.isFinite(value) && value >= 1 ? value : current;
};
