// One cell of a stroke, or one step of a dragged shape recomputed from the stroke's start grid.
// Each keeps only the cells it changed, so undo and redo cost what the step changed.
import type { Point, TerrainGrid } from '../../../story/types';
import type { DrawMode } from '../editor-state.svelte';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import { editCells, editedCells, filledEllipseCells, rectCells, redoEdits, reshape, undoEdits, type CellEdit, type CellValue } from '../terrain-edit';

/** Shared by every command of one shape stroke; only `covered` changes, as the steps run. */
export interface ShapeStart {
	readonly startGrid: TerrainGrid;
	readonly startTile: Point;
	/** The cells the latest step's shape covers. */
	covered?: [number, number][];
}

export class TerrainPaintCommand implements Command {
	private edits: CellEdit[] | null = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		private readonly tile: Point,
		private readonly value: CellValue,
		private readonly drawMode: DrawMode,
		private start: ShapeStart | null
	) {}

	execute(): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		const grid = (layer.terrainGrid ??= {});
		if (this.edits) redoEdits(grid, this.edits);
		else this.edits = this.firstRun(grid);
		this.port.refreshCells(layer, editedCells(this.edits));
		this.port.writeBack();
	}

	undo(): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer || !this.edits) return;
		undoEdits((layer.terrainGrid ??= {}), this.edits);
		this.port.refreshCells(layer, editedCells(this.edits));
		this.port.writeBack();
	}

	private firstRun(grid: TerrainGrid): CellEdit[] {
		const { x, y } = this.tile;
		if (this.drawMode === 'point') return editCells(grid, [[x, y, this.value]]);
		const start = this.start;
		if (!start) return [];
		// The history keeps what changed, not the stroke's start grid.
		this.start = null;
		const { startTile, startGrid } = start;
		const shape = this.drawMode === 'rectangle' ? [...rectCells(startTile.x, startTile.y, x, y)] : filledEllipseCells(startTile.x, startTile.y, x, y);
		const edits = reshape(grid, startGrid, start.covered ?? [], shape.map(([cx, cy]) => [cx, cy, this.value] as const));
		start.covered = shape;
		return edits;
	}
}
