// Where a pointer lands on the map: snapped to the grid for points and placements, the tile under
// it for the tile tools.
import type { Point } from '../../story/types';
import type { MapToolId } from './editor-state.svelte';

export interface SnapSettings {
	snapToGrid: boolean;
	gridSize: number;
	tileSize: number;
	mapTool: MapToolId;
}

export function snapPoint(p: Point, s: SnapSettings): Point {
	if (!s.snapToGrid) return { x: p.x, y: p.y };
	const g = s.gridSize;
	return { x: Math.floor(p.x / g + 0.5) * g, y: Math.floor(p.y / g + 0.5) * g };
}

export function snapPlacement(p: Point, s: SnapSettings): Point {
	if (!s.snapToGrid || s.mapTool === 'tileDraw' || s.mapTool === 'tileErase') return { x: p.x, y: p.y };
	const g = s.gridSize;
	const half = (s.tileSize || 0) / 2;
	return { x: Math.floor(p.x / g) * g + half, y: Math.floor(p.y / g) * g + half };
}

export function pointerTile(p: Point, s: SnapSettings): Point {
	const q = snapPlacement(p, s);
	return { x: Math.floor(q.x / s.tileSize), y: Math.floor(q.y / s.tileSize) };
}

let lastPoint: Point | null = null;

/** Whether the point differs from the last one asked about; remembers it when it does. */
export function tileChanged(point: Point): boolean {
	if (lastPoint && lastPoint.x === point.x && lastPoint.y === point.y) return false;
	lastPoint = { x: point.x, y: point.y };
	return true;
}
