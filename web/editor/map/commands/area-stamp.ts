// A dragged area filled with a repeated stamp. It keeps the cells the area changed from the
// stroke's start grid, not the grid.
import type { TerrainGrid } from '../../../story/types';
import { findLayer, type Command, type MapEditPort } from '../edit-port';
import type { StampArea } from '../stamp-area';
import { editedCells, getTerrainCell, redoEdits, undoEdits, type CellEdit, type CellValue } from '../terrain-edit';

/** Every non-null cell of the area, as (x, y, value). */
export const areaCells = (area: StampArea): (readonly [number, number, CellValue])[] =>
	area.cells.flatMap((row, a) => row.flatMap((value, c) => (value === null ? [] : [[area.left + c, area.top + a, value] as const])));

export class AreaStampCommand implements Command {
	private readonly edits: CellEdit[];

	constructor(
		private readonly port: MapEditPort,
		private readonly layerId: string,
		area: StampArea,
		startGrid: TerrainGrid
	) {
		const start = (x: number, y: number) => [getTerrainCell(x, y, startGrid), startGrid[x] === undefined] as const;
		this.edits = areaCells(area).flatMap(([x, y, after]) => {
			const [before, newColumn] = start(x, y);
			return before === after ? [] : [{ x, y, before, after, newColumn }];
		});
	}

	execute(): void {
		this.show((grid) => redoEdits(grid, this.edits));
	}

	undo(): void {
		this.show((grid) => undoEdits(grid, this.edits));
	}

	private show(apply: (grid: TerrainGrid) => void): void {
		const layer = findLayer(this.port.map, this.layerId);
		if (!layer) return;
		apply((layer.terrainGrid ??= {}));
		this.port.refreshCells(layer, editedCells(this.edits));
		this.port.writeBack();
	}
}
