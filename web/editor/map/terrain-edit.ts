// Edits of a terrain layer's sparse grid (column -> row -> cell value) and the shapes the painters
// fill. None of them needs a scene.
import type { Point, TerrainGrid } from '../../story/types';

export type CellValue = string | null;

export const boolGrid = (w: number, h: number): boolean[][] => Array.from({ length: w + 1 }, () => Array<boolean>(h + 1).fill(false));
export const indexGrid = (w: number, h: number): number[][] => Array.from({ length: w + 1 }, () => Array<number>(h + 1).fill(-1));

export function copyGrid(grid: TerrainGrid | null | undefined): TerrainGrid {
	const copy: TerrainGrid = {};
	for (const [column, rows] of Object.entries(grid ?? {})) copy[column] = rows ? { ...rows } : rows;
	return copy;
}

export function setTerrainCell(x: number, y: number, grid: TerrainGrid | null | undefined, value: CellValue): TerrainGrid {
	const target = grid ?? {};
	const column = (target[x] ??= {});
	if (value === null) delete column[y];
	else column[y] = value;
	return target;
}

/** One cell a command changed: what it held, what it holds after, and whether its column was made for it. */
export interface CellEdit {
	x: number;
	y: number;
	before: CellValue;
	after: CellValue;
	newColumn: boolean;
}

/** Sets each target cell of the grid that does not hold its value yet; gives the edits made, in order. */
export function editCells(grid: TerrainGrid, targets: Iterable<readonly [number, number, CellValue]>): CellEdit[] {
	const edits: CellEdit[] = [];
	for (const [x, y, after] of targets) {
		const before = getTerrainCell(x, y, grid);
		if (before === after) continue;
		edits.push({ x, y, before, after, newColumn: grid[x] === undefined });
		setTerrainCell(x, y, grid, after);
	}
	return edits;
}

export function redoEdits(grid: TerrainGrid, edits: readonly CellEdit[]): void {
	for (const edit of edits) setTerrainCell(edit.x, edit.y, grid, edit.after);
}

/** Puts the cells back as they were, and drops the columns the edits made once they are empty again. */
export function undoEdits(grid: TerrainGrid, edits: readonly CellEdit[]): void {
	for (let i = edits.length - 1; i >= 0; i--) {
		const { x, y, before, newColumn } = edits[i];
		setTerrainCell(x, y, grid, before);
		if (newColumn && Object.keys(grid[x] ?? {}).length === 0) delete grid[x];
	}
}

/**
 * One step of a dragged shape: the target cells take their values, and the cells the last step
 * covered that this one does not go back to their start-grid values. Gives the edits made.
 */
export function reshape(
	grid: TerrainGrid,
	startGrid: TerrainGrid,
	lastCovered: readonly (readonly [number, number])[],
	targets: readonly (readonly [number, number, CellValue])[]
): CellEdit[] {
	const covered = new Set(targets.map(([x, y]) => `${x},${y}`));
	const left = lastCovered.filter(([x, y]) => !covered.has(`${x},${y}`)).map(([x, y]) => [x, y, getTerrainCell(x, y, startGrid)] as const);
	return editCells(grid, [...targets, ...left]);
}

export const editedCells = (edits: readonly CellEdit[]): Point[] => edits.map(({ x, y }) => ({ x, y }));

/** The cells of a filled rectangle between two tiles, corners included, column by column. */
export function* rectCells(x0: number, y0: number, x1: number, y1: number): Generator<[number, number]> {
	for (let x = Math.min(x0, x1); x <= Math.max(x0, x1); x++) for (let y = Math.min(y0, y1); y <= Math.max(y0, y1); y++) yield [x, y];
}

export const getTerrainCell = (x: number, y: number, grid: TerrainGrid | null | undefined): CellValue => grid?.[x]?.[y] ?? null;

export function fillTerrainRect(x0: number, y0: number, x1: number, y1: number, grid: TerrainGrid | null | undefined, value: CellValue): TerrainGrid {
	const copy = copyGrid(grid);
	for (const [x, y] of rectCells(x0, y0, x1, y1)) setTerrainCell(x, y, copy, value);
	return copy;
}

/** Halves go toward positive infinity: 2.5 gives 3, -0.5 gives 0. */
const roundHalfUp = (v: number) => Math.floor(v + 0.5);

/** The midpoint walk of a filled ellipse; `span` receives each (x, y) half-width step. */
function walkEllipse(a: number, b: number, span: (x: number, y: number) => void): void {
	let x = 0;
	let y = b;
	const a2 = a * a;
	const b2 = b * b;
	let d1 = b2 - a2 * b + a2 / 4;
	let dx = 0;
	let dy = 2 * a2 * y;
	while (dx < dy) {
		span(x, y);
		if (d1 < 0) {
			x += 1;
			dx += 2 * b2;
			d1 += dx + b2;
		} else {
			x += 1;
			y -= 1;
			dx += 2 * b2;
			dy -= 2 * a2;
			d1 += dx - dy + b2;
		}
	}
	let d2 = b2 * (x + 0.5) ** 2 + a2 * (y - 1) ** 2 - a2 * b2;
	while (y >= 0) {
		span(x, y);
		if (d2 > 0) {
			y -= 1;
			dy -= 2 * a2;
			d2 += a2 - dy;
		} else {
			y -= 1;
			x += 1;
			dx += 2 * b2;
			dy -= 2 * a2;
			d2 += dx - dy + a2;
		}
	}
}

/** Every cell of the filled ellipse centred at (cx, cy) with radii a, b, as the walk reaches it. */
function ellipseCells(cx: number, cy: number, a: number, b: number, cell: (x: number, y: number) => void): void {
	walkEllipse(a, b, (x, y) => {
		for (let e = cx - x; e <= cx + x; e++) {
			cell(roundHalfUp(e), roundHalfUp(cy + y));
			cell(roundHalfUp(e), roundHalfUp(cy - y));
		}
	});
}

/** The cells of the filled ellipse between two tiles as the walk reaches them, some more than once. */
export function filledEllipseCells(x0: number, y0: number, x1: number, y1: number): [number, number][] {
	const cells: [number, number][] = [];
	if (y0 === y1) return [...rectCells(x0, y0, x1, y1)];
	ellipseCells((x0 + x1) / 2, (y0 + y1) / 2, Math.abs(x1 - x0) / 2, Math.abs(y1 - y0) / 2, (x, y) => void cells.push([x, y]));
	return cells;
}

export function fillTerrainEllipse(x0: number, y0: number, x1: number, y1: number, grid: TerrainGrid | null | undefined, value: CellValue): TerrainGrid {
	const copy = copyGrid(grid);
	for (const [x, y] of filledEllipseCells(x0, y0, x1, y1)) setTerrainCell(x, y, copy, value);
	return copy;
}

/** Rows of booleans: which cells of a w by h box the inscribed filled ellipse covers. */
export function ellipseMask(w: number, h: number): boolean[][] {
	const rows = Math.max(0, h);
	const mask = Array.from({ length: rows }, () => Array<boolean>(Math.max(0, w)).fill(false));
	if (w <= 0 || h <= 0) return mask;
	const a = (w - 1) / 2;
	const b = (h - 1) / 2;
	if (a === 0 || b === 0) {
		for (const row of mask) row.fill(true);
		return mask;
	}
	ellipseCells(a, b, a, b, (x, y) => {
		if (x >= 0 && x < w && y >= 0 && y < h) mask[y][x] = true;
	});
	return mask;
}
