// A dragged area filled with a repeated stamp, recomputed from the stroke's start grid.
import type { TerrainGrid } from '../../../story/types';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import type { StampArea } from '../stamp-area';
import { copyGrid, setTerrainCell } from '../terrain-edit';

/** The start grid with every non-null area cell set. */
export function gridWithArea(startGrid: TerrainGrid, area: StampArea): TerrainGrid {
	const grid = copyGrid(startGrid);
	area.cells.forEach((row, a) =>
		row.forEach((value, c) => {
			if (value !== null) setTerrainCell(area.left + c, area.top + a, grid, value);
		})
	);
	return grid;
}

export class AreaStampCommand implements Command {
	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		private readonly area: StampArea,
		private readonly startGrid: TerrainGrid
	) {}

	execute(): void {
		this.show(gridWithArea(this.startGrid, this.area));
	}

	undo(): void {
		this.show(copyGrid(this.startGrid));
	}

	private show(grid: TerrainGrid): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		layer.terrainGrid = grid;
		this.port.rebuildLayer(layer);
		this.port.writeBack();
	}
}
