// The tileset stamp picker's arithmetic: pointer to tile, the dragged rectangle, the stamp it
// becomes and the box drawn around the current stamp.
import { TILESET_DELIMITER, buildTilesetTileId, isTilesetTileId, parseTilesetTileId } from '../../../engine/logic/terrain-grid';

export interface TileRect {
	left: number;
	top: number;
	right: number;
	bottom: number;
}

export interface Size {
	width: number;
	height: number;
}

export const ZOOM_STEP = 0.25;
export const zoomIn = (zoom: number) => zoom + ZOOM_STEP;
/** The zoom never reaches 0: at the last step it stays where it is. */
export const zoomOut = (zoom: number) => (zoom - ZOOM_STEP > 0 ? zoom - ZOOM_STEP : zoom);

/** The image pixel under a client point, for an image shown in `shown` (its client rectangle). */
export function imagePixel(client: { x: number; y: number }, shown: { left: number; top: number } & Size, image: Size) {
	return {
		x: ((client.x - shown.left) * image.width) / shown.width,
		y: ((client.y - shown.top) * image.height) / shown.height
	};
}

export const tileAt = (pixel: { x: number; y: number }, tileSize: number) => ({
	column: Math.floor(pixel.x / tileSize),
	row: Math.floor(pixel.y / tileSize)
});

export function spanRect(a: { column: number; row: number }, b: { column: number; row: number }): TileRect {
	return {
		left: Math.min(a.column, b.column),
		top: Math.min(a.row, b.row),
		right: Math.max(a.column, b.column),
		bottom: Math.max(a.row, b.row)
	};
}

/**
 * The stamp a dragged rectangle selects: clamped to the image's whole tiles, one row of tile ids
 * per tileset row, top to bottom. Empty when the image holds no whole tile or the id cannot name
 * a tile.
 */
export function stampOf(tilesetId: string, rect: TileRect, image: Size, tileSize: number): string[][] {
	if (tilesetId.includes(TILESET_DELIMITER)) return [];
	const columns = Math.floor(image.width / tileSize);
	const rows = Math.floor(image.height / tileSize);
	if (!(tileSize > 0) || columns < 1 || rows < 1) return [];
	const clamp = (value: number, count: number) => Math.min(Math.max(value, 0), count - 1);
	const left = clamp(rect.left, columns);
	const right = clamp(rect.right, columns);
	const top = clamp(rect.top, rows);
	const bottom = clamp(rect.bottom, rows);
	const stamp: string[][] = [];
	for (let row = top; row <= bottom; row++) {
		const line: string[] = [];
		for (let column = left; column <= right; column++) line.push(buildTilesetTileId(tilesetId, column, row));
		stamp.push(line);
	}
	return stamp;
}

/** The bounding box of the stamp's tiles that come from this tileset, or null when none do. */
export function stampBounds(stamp: readonly (readonly string[])[], tilesetId: string): TileRect | null {
	let box: TileRect | null = null;
	for (const id of stamp.flat()) {
		if (!isTilesetTileId(id)) continue;
		const tile = parseTilesetTileId(id);
		if (tile.tilesetId !== tilesetId || Number.isNaN(tile.tileNumber)) continue;
		box = box
			? { left: Math.min(box.left, tile.tileX), top: Math.min(box.top, tile.tileY), right: Math.max(box.right, tile.tileX), bottom: Math.max(box.bottom, tile.tileY) }
			: { left: tile.tileX, top: tile.tileY, right: tile.tileX, bottom: tile.tileY };
	}
	return box;
}
