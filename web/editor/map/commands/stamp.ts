// A rectangle of tileset tiles put down at one spot of a stroke; it keeps the cells it changed.
import type { Point } from '../../../story/types';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import { editCells, editedCells, redoEdits, undoEdits, type CellEdit, type CellValue } from '../terrain-edit';

export class StampCommand implements Command {
	private edits: CellEdit[] | null = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		private readonly topLeft: Point,
		private readonly stamp: readonly (readonly CellValue[])[]
	) {}

	execute(): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		const grid = (layer.terrainGrid ??= {});
		const { x, y } = this.topLeft;
		if (this.edits) redoEdits(grid, this.edits);
		else this.edits = editCells(grid, this.stamp.flatMap((row, r) => row.map((value, c) => [x + c, y + r, value] as const)));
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
}
