// A map's terrain layers are drawn together from square chunks, each rendered once into a
// texture, so a frame costs a few quads however many layers and tiles there are. This is the
// geometry: which chunks a view needs, and which chunks an edit makes stale. Chunks lie on a grid
// anchored at the world origin, so they line up with the tiles of every layer.

/** Chunk side in tiles: small enough that redrawing one after an edit is cheap. */
export const CHUNK_TILES = 16;
/** Texture area the chunks of one view may take; beyond it (a far zoom-out) tiles are drawn directly. */
export const MAX_CHUNK_PIXELS = 12_000_000;

export interface WorldRect {
	x: number;
	y: number;
	width: number;
	height: number;
}

export interface ChunkRange {
	left: number;
	top: number;
	right: number;
	bottom: number;
}

export const chunkKey = (cx: number, cy: number) => `${cx},${cy}`;

export function parseChunkKey(key: string): [number, number] {
	const [cx, cy] = key.split(',').map(Number);
	return [cx, cy];
}

/** Chunks (inclusive) that hold any point of the rectangle. */
export function chunksOfRect(rect: WorldRect, side: number): ChunkRange {
	return {
		left: Math.floor(rect.x / side),
		top: Math.floor(rect.y / side),
		right: Math.ceil((rect.x + rect.width) / side) - 1,
		bottom: Math.ceil((rect.y + rect.height) / side) - 1
	};
}

/**
 * The chunks that cover the view grown by `margin` chunks on every side and hold terrain; null
 * when the view misses the terrain.
 */
export function chunksForView(terrain: WorldRect | null, view: WorldRect, side: number, margin = 1): ChunkRange | null {
	if (!terrain || terrain.width <= 0 || terrain.height <= 0) return null;
	const seen = chunksOfRect(view, side);
	const held = chunksOfRect(terrain, side);
	const range = {
		left: Math.max(held.left, seen.left - margin),
		top: Math.max(held.top, seen.top - margin),
		right: Math.min(held.right, seen.right + margin),
		bottom: Math.min(held.bottom, seen.bottom + margin)
	};
	return range.left > range.right || range.top > range.bottom ? null : range;
}

export const rangeSize = (range: ChunkRange) => (range.right - range.left + 1) * (range.bottom - range.top + 1);

export const rangeHolds = (range: ChunkRange, cx: number, cy: number) =>
	cx >= range.left && cx <= range.right && cy >= range.top && cy <= range.bottom;

/** How many chunks of this side a view may use before the terrain is drawn tile by tile. */
export const maxChunks = (side: number) => Math.max(1, Math.floor(MAX_CHUNK_PIXELS / (side * side)));

/** The smallest rectangle holding all of them; null for none. */
export function unionRect(rects: readonly WorldRect[]): WorldRect | null {
	if (rects.length === 0) return null;
	const left = Math.min(...rects.map((r) => r.x));
	const top = Math.min(...rects.map((r) => r.y));
	const right = Math.max(...rects.map((r) => r.x + r.width));
	const bottom = Math.max(...rects.map((r) => r.y + r.height));
	return { x: left, y: top, width: right - left, height: bottom - top };
}
