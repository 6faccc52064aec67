// A rectangle of tileset tiles put down at one spot of a stroke.
import type { Point } from '../../../story/types';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import { getTerrainCell, setTerrainCell, type CellValue } from '../terrain-edit';

export class StampCommand implements Command {
	private previous: CellValue[][] | null = null;

	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		private readonly topLeft: Point,
		private readonly stamp: readonly (readonly CellValue[])[]
	) {}

	execute(): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		const { x, y } = this.topLeft;
		this.previous = this.stamp.map((row, r) => row.map((_, c) => getTerrainCell(x + c, y + r, layer.terrainGrid)));
		this.write(this.stamp);
		this.port.writeBack();
	}

	undo(): void {
		if (!findLayer(this.port.map, this.layerId) || !this.previous) return;
		this.write(this.previous);
		this.port.writeBack();
	}

	private write(cells: readonly (readonly CellValue[])[]): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		const { x, y } = this.topLeft;
		cells.forEach((row, r) => row.forEach((value, c) => (layer.terrainGrid = setTerrainCell(x + c, y + r, layer.terrainGrid, value))));
		this.port.rebuildLayer(layer);
	}
}
