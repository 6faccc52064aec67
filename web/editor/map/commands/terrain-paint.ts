// One cell of a stroke, or one step of a dragged shape recomputed from the stroke's start grid.
import type { Point, TerrainGrid } from '../../../story/types';
import type { DrawMode } from '../editor-state.svelte';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import { changedCells, copyGrid, fillTerrainEllipse, fillTerrainRect, getTerrainCell, setTerrainCell, type CellValue } from '../terrain-edit';

/** Shared, never changed, by every command of one shape stroke. */
export interface ShapeStart {
	readonly startGrid: TerrainGrid;
	readonly startTile: Point;
}

export class TerrainPaintCommand implements Command {
	private previous: CellValue = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		private readonly tile: Point,
		private readonly value: CellValue,
		private readonly drawMode: DrawMode,
		private readonly start: ShapeStart | null
	) {}

	execute(): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		this.previous = getTerrainCell(this.tile.x, this.tile.y, layer.terrainGrid);
		this.apply(this.value);
		this.port.writeBack();
	}

	undo(): void {
		if (!findLayer(this.port.map, this.layerId)) return;
		this.apply(this.previous);
		this.port.writeBack();
	}

	private apply(value: CellValue): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		const { x, y } = this.tile;
		if (this.drawMode === 'point') {
			layer.terrainGrid = setTerrainCell(x, y, layer.terrainGrid, value);
			this.port.refreshCells(layer, [this.tile]);
			return;
		}
		if (!this.start) return;
		const fill = this.drawMode === 'rectangle' ? fillTerrainRect : fillTerrainEllipse;
		const { startTile, startGrid } = this.start;
		// Undoing the stroke's first step gives back the start grid exactly, without the empty
		// column a deleting fill would leave.
		const backToStart = x === startTile.x && y === startTile.y && value === getTerrainCell(x, y, startGrid);
		const before = layer.terrainGrid;
		layer.terrainGrid = backToStart ? copyGrid(startGrid) : fill(startTile.x, startTile.y, x, y, startGrid, value);
		// Each step re-tiles only where its shape differs from the last one.
		this.port.refreshCells(layer, changedCells(before, layer.terrainGrid));
	}
}
