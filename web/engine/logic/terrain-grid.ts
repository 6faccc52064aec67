// A terrain layer's sparse grid as tilemap content: bounds, tileset tile references, and which
// cells each terrain and tileset layer of the tilemap holds.
import type { StoryDocument, TerrainGrid, TerrainLayer } from '../../story/types';
import { blobIndices, blobTileFor, type Presence } from './blob';

export const TILESET_DELIMITER = '__';
export const TILE_ROW_STRIDE = 100000;
export const FALLBACK_TILESET = 'fallback-tileset';
export const FALLBACK_TERRAIN = 'fallback-terrain';
/** The fully surrounded blob tile, drawn for cells of a tileset the story does not have. */
export const FALLBACK_TILESET_TILE = 33;

export interface GridBounds {
	mapWidth: number;
	mapHeight: number;
	shiftOriginX: number;
	shiftOriginY: number;
}

export function* gridCells(grid: TerrainGrid): Generator<[number, number, string]> {
	for (const [column, rows] of Object.entries(grid ?? {})) {
		if (!rows) continue;
		for (const [row, value] of Object.entries(rows)) if (value !== null && value !== undefined) yield [Number(column), Number(row), value];
	}
}

export function terrainLayerBounds(layer: Pick<TerrainLayer, 'terrainGrid'>, extra?: { x: number; y: number }): GridBounds | null {
	let minX = Infinity;
	let maxX = -Infinity;
	let minY = Infinity;
	let maxY = -Infinity;
	const see = (x: number, y: number) => {
		minX = Math.min(minX, x);
		maxX = Math.max(maxX, x);
		minY = Math.min(minY, y);
		maxY = Math.max(maxY, y);
	};
	for (const [column, rows] of Object.entries(layer.terrainGrid ?? {})) {
		if (!rows) continue;
		for (const row of Object.keys(rows)) see(Number(column), Number(row));
	}
	if (extra) see(extra.x, extra.y);
	if (minX === Infinity) return null;
	return { mapWidth: maxX - minX + 1, mapHeight: maxY - minY + 1, shiftOriginX: -minX, shiftOriginY: -minY };
}

/** Whether the cell lies inside the bounds. */
export const boundsHold = (b: GridBounds, x: number, y: number) =>
	x + b.shiftOriginX >= 0 && x + b.shiftOriginX < b.mapWidth && y + b.shiftOriginY >= 0 && y + b.shiftOriginY < b.mapHeight;

export function buildTilesetTileId(tilesetId: string, x: number, y: number): string {
	if (tilesetId.includes(TILESET_DELIMITER)) throw new Error(`Tileset ID cannot contain "${TILESET_DELIMITER}" delimiter`);
	return `tileset${TILESET_DELIMITER}${tilesetId}${TILESET_DELIMITER}${x + y * TILE_ROW_STRIDE}`;
}

export function isTilesetTileId(value: unknown): value is string {
	if (typeof value !== 'string' || !value.startsWith('tileset')) return false;
	const parts = value.split(TILESET_DELIMITER);
	return parts.length >= 3 && parts[0] === 'tileset';
}

export interface TilesetTile {
	tilesetId: string;
	tileNumber: number;
	tileX: number;
	tileY: number;
}

export function parseTilesetTileId(value: string): TilesetTile {
	if (!isTilesetTileId(value)) console.warn('ParseTerrainTileId error: Not a terrain tile');
	const parts = value.split(TILESET_DELIMITER);
	const tilesetId = parts.slice(1, -1).join(TILESET_DELIMITER);
	const tileNumber = parseInt(parts[parts.length - 1], 10);
	if (!tilesetId || Number.isNaN(tileNumber))
		console.warn('ParseTerrainTileId error: Invalid tileset ID or tile number');
	return { tilesetId, tileNumber, tileY: Math.floor(tileNumber / TILE_ROW_STRIDE), tileX: tileNumber % TILE_ROW_STRIDE };
}

export interface SheetGrid {
	/** "fallback-tileset"/"fallback-terrain" or a tileset or terrain id. */
	key: string;
	/** Tile indices by [row][column] of the tilemap; -1 is empty. */
	indices: number[][];
}

export interface LayerPlan {
	bounds: GridBounds | null;
	tilesets: SheetGrid[];
	terrains: SheetGrid[];
}

const emptyGrid = <T>(bounds: GridBounds, value: T): T[][] =>
	Array.from({ length: bounds.mapHeight }, () => Array<T>(bounds.mapWidth).fill(value));

/**
 * What each layer of a terrain layer's tilemap holds. `tilesetColumns` gives the number of tile
 * columns of each tileset's loaded image at the map's tile size (missing when not loaded).
 */
export function planTerrainLayer(
	layer: Pick<TerrainLayer, 'terrainGrid'>,
	story: Pick<StoryDocument, 'terrains' | 'terrainTilesets'>,
	tilesetColumns: (tilesetId: string) => number
): LayerPlan {
	const bounds = terrainLayerBounds(layer);
	if (!bounds) return { bounds, tilesets: [], terrains: [] };
	const tilesetIds = (story.terrainTilesets ?? []).map((t) => t.id);
	const terrainIds = (story.terrains ?? []).map((t) => t.id);
	const tileGrids = new Map([FALLBACK_TILESET, ...tilesetIds].map((k) => [k, emptyGrid(bounds, -1)]));
	const presence = new Map([FALLBACK_TERRAIN, ...terrainIds].map((k) => [k, emptyGrid(bounds, false)]));

	for (const [x, y, value] of gridCells(layer.terrainGrid)) {
		const col = x + bounds.shiftOriginX;
		const row = y + bounds.shiftOriginY;
		if (isTilesetTileId(value)) {
			const tile = parseTilesetTileId(value);
			const grid = tileGrids.get(tile.tilesetId);
			if (grid && tile.tilesetId !== FALLBACK_TILESET) grid[row][col] = tile.tileX + tile.tileY * tilesetColumns(tile.tilesetId);
			else tileGrids.get(FALLBACK_TILESET)![row][col] = FALLBACK_TILESET_TILE;
		} else {
			(presence.get(terrainIds.includes(value) ? value : FALLBACK_TERRAIN) ?? presence.get(FALLBACK_TERRAIN)!)[row][col] = true;
		}
	}
	return {
		bounds,
		tilesets: [...tileGrids].map(([key, indices]) => ({ key, indices })),
		terrains: [...presence].map(([key, grid]) => ({ key, indices: blobIndices(grid) }))
	};
}

/**
 * Whether a one-cell paint must rebuild the whole layer rather than re-tile the 3 × 3 around it:
 * tileset stamps, erases, paints over a stamped tile and paints whose 5 × 5 window leaves the grid.
 */
export function needsFullRebuild(
	layer: Pick<TerrainLayer, 'terrainGrid'>,
	x: number,
	y: number,
	value: string | null,
	previous: string | null | undefined,
	b: GridBounds = terrainLayerBounds(layer, { x, y })!
): boolean {
	if (value === null || value === '' || isTilesetTileId(value)) return true;
	// The stamped tile lives in another tilemap layer; only a rebuild clears it.
	if (isTilesetTileId(previous)) return true;
	return (
		x - 2 + b.shiftOriginX < 0 ||
		x + 2 + b.shiftOriginX > b.mapWidth ||
		y - 2 + b.shiftOriginY < 0 ||
		y + 2 + b.shiftOriginY > b.mapHeight
	);
}

export interface RetilePatch {
	key: string;
	/** Tilemap tile of the patch's top-left corner. */
	tileX: number;
	tileY: number;
	/** 3 × 3 indices by [row][column]. */
	indices: number[][];
}

/**
 * The 3 × 3 re-tile around an edited cell, for every terrain and the fallback terrain. `bounds`
 * must hold the cell; a caller that knows them spares a scan of the whole grid.
 */
export function retileAround(
	layer: Pick<TerrainLayer, 'terrainGrid'>,
	story: Pick<StoryDocument, 'terrains'>,
	x: number,
	y: number,
	bounds: GridBounds = terrainLayerBounds(layer, { x, y })!
): RetilePatch[] {
	const terrainIds = (story.terrains ?? []).map((t) => t.id);
	const valueAt = (cx: number, cy: number) => layer.terrainGrid?.[cx]?.[cy] ?? null;
	const holds = (key: string, cx: number, cy: number) => {
		const v = valueAt(cx, cy);
		if (v === null || v === '' || isTilesetTileId(v)) return false;
		return key === FALLBACK_TERRAIN ? !terrainIds.includes(v) : v === key;
	};
	return [FALLBACK_TERRAIN, ...terrainIds].map((key) => {
		// Window coordinates 0..4 map to grid x-2..x+2; outside the window counts as absent.
		const present: Presence = (wx, wy) => wx >= 0 && wx < 5 && wy >= 0 && wy < 5 && holds(key, x - 2 + wx, y - 2 + wy);
		const indices = [1, 2, 3].map((wy) => [1, 2, 3].map((wx) => blobTileFor(present, wx, wy)));
		return { key, tileX: x - 1 + bounds.shiftOriginX, tileY: y - 1 + bounds.shiftOriginY, indices };
	});
}

/** Depth of every tilemap layer of terrain layer `index`: the first terrain layer lies on top. */
export const terrainLayerDepth = (index: number) => -1_000_000 - Math.max(index, 0);
