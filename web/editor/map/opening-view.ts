// Where the map editor's view opens on a map: where the player starts on it, else the middle of
// what the map holds, so a map never opens with its corner in the middle of a black view.
import { gridCells } from '../../engine/logic/terrain-grid';
import type { MapRecord, Point } from '../../story/types';
import { positionsAfterActions } from './previews/preview-positions';

const DEFAULT_TILE_SIZE = 16;

const isPoint = (point: { x?: unknown; y?: unknown } | null | undefined): point is Point =>
	typeof point?.x === 'number' && Number.isFinite(point.x) && typeof point.y === 'number' && Number.isFinite(point.y);

/** The middle of the map's painted tiles and placed objects; null for an empty map. */
function mapMiddle(map: MapRecord): Point | null {
	const tileSize = map.tileSize || DEFAULT_TILE_SIZE;
	let left = Infinity;
	let top = Infinity;
	let right = -Infinity;
	let bottom = -Infinity;
	const take = (x0: number, y0: number, x1: number, y1: number) => {
		left = Math.min(left, x0);
		top = Math.min(top, y0);
		right = Math.max(right, x1);
		bottom = Math.max(bottom, y1);
	};
	for (const layer of map.terrainLayers ?? []) {
		for (const [column, row] of gridCells(layer.terrainGrid)) {
			if (Number.isFinite(column) && Number.isFinite(row)) take(column * tileSize, row * tileSize, (column + 1) * tileSize, (row + 1) * tileSize);
		}
	}
	for (const placement of map.mapObjects ?? []) {
		const point = placement.position;
		if (isPoint(point)) take(point.x, point.y, point.x, point.y);
	}
	return left === Infinity ? null : { x: (left + right) / 2, y: (top + bottom) / 2 };
}

/** The world point the view is centred on when the map opens in the editor. */
export function openingViewCentre(map: MapRecord): Point {
	const player = positionsAfterActions(map.initialActions ?? [], map.storyEvents ?? []).player;
	if (isPoint(player)) return { x: player.x, y: player.y };
	return mapMiddle(map) ?? { x: 0, y: 0 };
}
