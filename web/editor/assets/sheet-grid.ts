// Geometry of the grid drawn over a sprite sheet: its size and scale, the cell under the pointer,
// and the straight runs of frames that become animation strips.

export interface Cell {
	col: number;
	row: number;
}

/** A straight run of frames; start and end are not ordered. */
export interface Run {
	startCol: number;
	startRow: number;
	endCol: number;
	endRow: number;
}

export function gridSize(naturalWidth: number, naturalHeight: number, frameWidth: number, frameHeight: number): { cols: number; rows: number } {
	if (!(frameWidth > 0) || !(frameHeight > 0)) return { cols: 0, rows: 0 };
	return { cols: Math.floor(naturalWidth / frameWidth), rows: Math.floor(naturalHeight / frameHeight) };
}

/** Sheets narrower than 400 px are enlarged, up to twice. */
export const gridScale = (cols: number, frameWidth: number) => Math.min(2, Math.max(1, 400 / (cols * frameWidth)));

/** The cell at an offset inside the grid; null outside it. */
export function cellAt(x: number, y: number, cellWidth: number, cellHeight: number, cols: number, rows: number): Cell | null {
	const col = Math.floor(x / cellWidth);
	const row = Math.floor(y / cellHeight);
	if (!(x >= 0 && y >= 0) || col >= cols || row >= rows) return null;
	return { col, row };
}

export const isVertical = (run: Run) => run.startRow !== run.endRow;

export function runBounds(run: Run) {
	return {
		col0: Math.min(run.startCol, run.endCol),
		col1: Math.max(run.startCol, run.endCol),
		row0: Math.min(run.startRow, run.endRow),
		row1: Math.max(run.startRow, run.endRow)
	};
}

/** The run's cells in playing order: left to right, or top to bottom. */
export function runCells(run: Run): Cell[] {
	const { col0, col1, row0, row1 } = runBounds(run);
	if (isVertical(run)) return Array.from({ length: row1 - row0 + 1 }, (_, i) => ({ col: col0, row: row0 + i }));
	return Array.from({ length: col1 - col0 + 1 }, (_, i) => ({ col: col0 + i, row: row0 }));
}

/** The two end points of a run: first and last cell in playing order. */
function endPoints(run: Run): [Cell, Cell] {
	const { col0, col1, row0, row1 } = runBounds(run);
	return isVertical(run) ? [{ col: col0, row: row0 }, { col: col0, row: row1 }] : [{ col: col0, row: row0 }, { col: col1, row: row0 }];
}

const same = (a: Cell, b: Cell) => a.col === b.col && a.row === b.row;

/** The run whose end point is the cell, with the other end as the anchor of a new drag; rows in order, starts first. */
export function endPointAt(runs: readonly Run[], cell: Cell): { index: number; anchor: Cell } | null {
	for (let index = 0; index < runs.length; index++) {
		const [start, end] = endPoints(runs[index]);
		if (same(start, cell)) return { index, anchor: end };
		if (same(end, cell)) return { index, anchor: start };
	}
	return null;
}

/** The cell a drag reaches: straight from the anchor along the longer distance, ties going horizontal. */
export function snapToRun(anchor: Cell, cell: Cell): Cell {
	const dc = Math.abs(cell.col - anchor.col);
	const dr = Math.abs(cell.row - anchor.row);
	return dc >= dr ? { col: cell.col, row: anchor.row } : { col: anchor.col, row: cell.row };
}

/** The first run covering the cell, or -1. */
export function runAt(runs: readonly Run[], cell: Cell): number {
	return runs.findIndex((run) => {
		const { col0, col1, row0, row1 } = runBounds(run);
		return cell.col >= col0 && cell.col <= col1 && cell.row >= row0 && cell.row <= row1;
	});
}

export function cursorAt(runs: readonly Run[], cell: Cell | null): 'col-resize' | 'row-resize' | 'crosshair' {
	const hit = cell ? endPointAt(runs, cell) : null;
	if (!hit) return 'crosshair';
	return isVertical(runs[hit.index]) ? 'row-resize' : 'col-resize';
}

/** A sheet exactly one frame high holds one run over all its whole frames. */
export function oneRowRun(naturalWidth: number, naturalHeight: number, frameWidth: number, frameHeight: number): Run | null {
	const { cols } = gridSize(naturalWidth, naturalHeight, frameWidth, frameHeight);
	if (naturalHeight !== frameHeight || cols < 1) return null;
	return { startCol: 0, startRow: 0, endCol: cols - 1, endRow: 0 };
}
