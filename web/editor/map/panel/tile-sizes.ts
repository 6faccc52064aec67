// Which tilesets, autotiles and maps share a tile size, and what the create-map dialog accepts as one.
import type { MapRecord } from '../../../story/types';

const DEFAULT_TILE_SIZE = 16;
export const MIN_MAP_TILE_SIZE = 4;
/** Far beyond any tileset in use; a larger tile would only exhaust the renderer. */
export const MAX_MAP_TILE_SIZE = 512;

/** The map's tile size, 16 when the map or its size is missing. */
export const mapTileSize = (map: Pick<MapRecord, 'tileSize'> | null | undefined): number => map?.tileSize || DEFAULT_TILE_SIZE;

/** The records of the map's tile size, then the others, each in story order. */
export function splitByTileSize<T extends { tileSize?: number }>(records: readonly T[], tileSize: number) {
	return {
		compatible: records.filter((record) => record.tileSize === tileSize),
		incompatible: records.filter((record) => record.tileSize !== tileSize)
	};
}

/** The active tileset kept when it is compatible, else the first compatible one, else null. */
export function keptActiveTileset(compatible: readonly { id: string }[], activeId: string | null): string | null {
	return compatible.some((tileset) => tileset.id === activeId) ? activeId : (compatible[0]?.id ?? null);
}

export type TileSizeInput = { ok: true; tileSize: number } | { ok: false; reason: string };

/** A tile size typed into the create-map dialog: only a whole number within the limits counts. */
export function parseMapTileSize(value: number | null | undefined): TileSizeInput {
	if (typeof value === 'number' && Number.isInteger(value) && value >= MIN_MAP_TILE_SIZE && value <= MAX_MAP_TILE_SIZE)
		return { ok: true, tileSize: value };
	return { ok: false, reason: `Tile size must be a whole number from ${MIN_MAP_TILE_SIZE} to ${MAX_MAP_TILE_SIZE}.` };
}
