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

/** The tileset layer a stamped cell is drawn in and its tile there; an unknown tileset draws the fallback. */
function stampedTile(value: string, tilesetIds: readonly string[], tilesetColumns: (tilesetId: string) => number): { key: string; index: number } {
	const tile = parseTilesetTileId(value);
	if (tile.tilesetId === FALLBACK_TILESET || !tilesetIds.includes(tile.tilesetId)) return { key: FALLBACK_TILESET, index: FALLBACK_TILESET_TILE };
	return { key: tile.tilesetId, index: tile.tileX + tile.tileY * tilesetColumns(tile.tilesetId) };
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
			const { key, index } = stampedTile(value, tilesetIds, tilesetColumns);
			tileGrids.get(key)![row][col] = index;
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

/** A rectangle of grid cells, corners included. */
export interface CellBox {
	x0: number;
	y0: number;
	x1: number;
	y1: number;
}

export function boxOf(cells: readonly { x: number; y: number }[]): CellBox | null {
	if (cells.length === 0) return null;
	const box = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
	for (const { x, y } of cells) {
		box.x0 = Math.min(box.x0, x);
		box.y0 = Math.min(box.y0, y);
		box.x1 = Math.max(box.x1, x);
		box.y1 = Math.max(box.y1, y);
	}
	return box;
}

/** The cells grouped by the side × side square they lie in, so that far-apart cells are re-tiled apart. */
export function cellGroups<T extends { x: number; y: number }>(cells: readonly T[], side: number): T[][] {
	const groups = new Map<string, T[]>();
	for (const cell of cells) {
		const key = `${Math.floor(cell.x / side)},${Math.floor(cell.y / side)}`;
		const group = groups.get(key);
		if (group) group.push(cell);
		else groups.set(key, [cell]);
	}
	return [...groups.values()];
}

/** Whether the window a re-tile of the box reads (the box grown by 2) leaves the built tilemap. */
export const windowLeaves = (b: GridBounds, box: CellBox): boolean =>
	box.x0 - 2 + b.shiftOriginX < 0 || box.x1 + 2 + b.shiftOriginX > b.mapWidth || box.y0 - 2 + b.shiftOriginY < 0 || box.y1 + 2 + b.shiftOriginY > b.mapHeight;

/**
 * Whether a change of cells must rebuild the whole layer rather than re-tile around them: a cell
 * now holding a tileset stamp, a cell whose stamped tile is still drawn (only a rebuild clears it),
 * or a re-tile window that leaves the grid. Erasing a terrain cell re-tiles locally.
 */
export function cellsNeedFullRebuild(
	layer: Pick<TerrainLayer, 'terrainGrid'>,
	cells: readonly { x: number; y: number }[],
	stampedBefore: (x: number, y: number) => boolean,
	b: GridBounds
): boolean {
	const box = boxOf(cells);
	if (!box || windowLeaves(b, box)) return true;
	return cells.some(({ x, y }) => isTilesetTileId(layer.terrainGrid?.[x]?.[y]) || stampedBefore(x, y));
}

export interface RetilePatch {
	key: string;
	/** Tilemap tile of the patch's top-left corner. */
	tileX: number;
	tileY: number;
	/** Indices by [row][column]: the box and one cell around it. */
	indices: number[][];
}

/**
 * The re-tile of a box of changed cells and the ring around it, for every terrain and the
 * fallback terrain. `bounds` must hold the box.
 */
export function retileArea(layer: Pick<TerrainLayer, 'terrainGrid'>, story: Pick<StoryDocument, 'terrains'>, box: CellBox, bounds: GridBounds): RetilePatch[] {
	const terrainIds = (story.terrains ?? []).map((t) => t.id);
	const valueAt = (cx: number, cy: number) => layer.terrainGrid?.[cx]?.[cy] ?? null;
	const holds = (key: string, cx: number, cy: number) => {
		const v = valueAt(cx, cy);
		if (v === null || v === '' || isTilesetTileId(v)) return false;
		return key === FALLBACK_TERRAIN ? !terrainIds.includes(v) : v === key;
	};
	const left = box.x0 - 1;
	const top = box.y0 - 1;
	const columns = box.x1 - box.x0 + 3;
	const rows = box.y1 - box.y0 + 3;
	return [FALLBACK_TERRAIN, ...terrainIds].map((key) => {
		// Patch coordinates; the window reaches one cell past the patch, and nothing beyond counts.
		const present: Presence = (px, py) => px >= -1 && px <= columns && py >= -1 && py <= rows && holds(key, left + px, top + py);
		const indices = Array.from({ length: rows }, (_, py) => Array.from({ length: columns }, (_, px) => blobTileFor(present, px, py)));
		return { key, tileX: left + bounds.shiftOriginX, tileY: top + bounds.shiftOriginY, indices };
	});
}

/**
 * The stamped tiles of a box of cells, for the fallback tileset and every tileset of the story:
 * each layer gets the box's tile where a cell is stamped from it and nothing elsewhere, which also
 * clears a tile stamped there before.
 */
export function stampArea(
	layer: Pick<TerrainLayer, 'terrainGrid'>,
	story: Pick<StoryDocument, 'terrainTilesets'>,
	box: CellBox,
	bounds: GridBounds,
	tilesetColumns: (tilesetId: string) => number
): RetilePatch[] {
	const tilesetIds = (story.terrainTilesets ?? []).map((t) => t.id);
	const size = { mapWidth: box.x1 - box.x0 + 1, mapHeight: box.y1 - box.y0 + 1, shiftOriginX: 0, shiftOriginY: 0 };
	const patches = new Map([FALLBACK_TILESET, ...tilesetIds].map((key) => [key, emptyGrid(size, -1)]));
	for (let y = box.y0; y <= box.y1; y++)
		for (let x = box.x0; x <= box.x1; x++) {
			const value = layer.terrainGrid?.[x]?.[y];
			if (!isTilesetTileId(value)) continue;
			const { key, index } = stampedTile(value, tilesetIds, tilesetColumns);
			patches.get(key)![y - box.y0][x - box.x0] = index;
		}
	return [...patches].map(([key, indices]) => ({ key, tileX: box.x0 + bounds.shiftOriginX, tileY: box.y0 + bounds.shiftOriginY, indices }));
}

/** Depth of every tilemap layer of terrain layer `index`: the first terrain layer lies on top. */
export const terrainLayerDepth = (index: number) => -1_000_000 - Math.max(index, 0);
