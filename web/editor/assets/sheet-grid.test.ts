import { expect, test } from 'vitest';
import { rowNamer, roleTakenElsewhere, rowsComplete, type AnimationRowDraft } from './animation-rows';
import { cellAt, cursorAt, endPointAt, gridScale, gridSize, oneRowRun, runAt, runCells, snapToRun, type Run } from './sheet-grid';

test.each([
	[[64, 32, 16, 16], { cols: 4, rows: 2 }],
	[[70, 20, 16, 16], { cols: 4, rows: 1 }],
	[[64, 32, 0, 16], { cols: 0, rows: 0 }],
	[[64, 32, 16, -1], { cols: 0, rows: 0 }]
])('grid of %j is %j', (args, size) => {
	expect(gridSize(...(args as [number, number, number, number]))).toEqual(size);
});

test.each([
	[500, 1, 1],
	[100, 1, 2],
	[250, 1, 1.6],
	[256, 16, 1.5625]
])('a sheet %d px wide of %d-px-wide columns shows at scale %d', (width, frameWidth, scale) => {
	// Columns times frame width is the grid's width in source pixels.
	expect(gridScale(width / frameWidth, frameWidth)).toBeCloseTo(scale);
});

test.each([
	[0, 0, { col: 0, row: 0 }],
	[63.9, 31.9, { col: 1, row: 0 }],
	[64, 32, { col: 2, row: 1 }],
	[127.9, 63.9, { col: 3, row: 1 }],
	[128, 10, null],
	[10, 64, null],
	[-0.5, 10, null]
])('the cell at (%d, %d) of a 4 × 2 grid of 32 px cells is %j', (x, y, cell) => {
	expect(cellAt(x, y, 32, 32, 4, 2)).toEqual(cell);
});

test.each([
	[{ col: 3, row: 1 }, { col: 3, row: 0 }, 4],
	[{ col: 1, row: 3 }, { col: 0, row: 3 }, 4],
	[{ col: 2, row: 2 }, { col: 2, row: 0 }, 3],
	[{ col: 0, row: 0 }, { col: 0, row: 0 }, 1]
])('dragging from (0, 0) to %j reaches %j, a run of %d frames', (pointer, reached, frames) => {
	const end = snapToRun({ col: 0, row: 0 }, pointer);
	expect(end).toEqual(reached);
	expect(runCells({ startCol: 0, startRow: 0, endCol: end.col, endRow: end.row })).toHaveLength(frames);
});

test('runs play left to right or top to bottom whatever way they were drawn', () => {
	expect(runCells({ startCol: 3, startRow: 1, endCol: 0, endRow: 1 }).map((c) => c.col)).toEqual([0, 1, 2, 3]);
	expect(runCells({ startCol: 1, startRow: 2, endCol: 1, endRow: 0 })).toEqual([
		{ col: 1, row: 0 },
		{ col: 1, row: 1 },
		{ col: 1, row: 2 }
	]);
});

const runs: Run[] = [
	{ startCol: 3, startRow: 0, endCol: 0, endRow: 0 },
	{ startCol: 2, startRow: 1, endCol: 2, endRow: 3 },
	{ startCol: 3, startRow: 0, endCol: 3, endRow: 2 }
];

test.each([
	['the last cell of a row re-drags it from its first', { col: 3, row: 0 }, { index: 0, anchor: { col: 0, row: 0 } }],
	['the first cell re-drags it from its last', { col: 0, row: 0 }, { index: 0, anchor: { col: 3, row: 0 } }],
	['a vertical run from its top', { col: 2, row: 1 }, { index: 1, anchor: { col: 2, row: 3 } }],
	['a vertical run from its bottom', { col: 2, row: 3 }, { index: 1, anchor: { col: 2, row: 1 } }],
	['a middle cell is no end point', { col: 2, row: 2 }, null]
])('%s', (_, cell, hit) => {
	expect(endPointAt(runs, cell)).toEqual(hit);
});

test('hover and cursor follow the first row at the cell', () => {
	expect(runAt(runs, { col: 2, row: 0 })).toBe(0);
	expect(runAt(runs, { col: 3, row: 2 })).toBe(2);
	expect(runAt(runs, { col: 1, row: 3 })).toBe(-1);
	expect(cursorAt(runs, { col: 0, row: 0 })).toBe('col-resize');
	expect(cursorAt(runs, { col: 2, row: 3 })).toBe('row-resize');
	expect(cursorAt(runs, { col: 1, row: 0 })).toBe('crosshair');
	expect(cursorAt(runs, null)).toBe('crosshair');
});

test.each([
	[[64, 16, 16, 16], { startCol: 0, startRow: 0, endCol: 3, endRow: 0 }],
	[[70, 16, 16, 16], { startCol: 0, startRow: 0, endCol: 3, endRow: 0 }],
	[[64, 32, 16, 16], null],
	[[8, 16, 16, 16], null]
])('a %j sheet starts with the run %j', (args, run) => {
	expect(oneRowRun(...(args as [number, number, number, number]))).toEqual(run);
});

test('rows are named from a counter of their own table that never reuses a number', () => {
	const first = rowNamer();
	expect([first(), first(), first()]).toEqual(['animation_1', 'animation_2', 'animation_3']);
	expect(rowNamer()()).toBe('animation_1');
});

test('two rows cannot hold one role, and blank names keep the rows incomplete', () => {
	const row = (name: string, role = ''): AnimationRowDraft => ({ name, role: role as never, frameRate: 4, startCol: 0, startRow: 0, endCol: 0, endRow: 0 });
	const rows = [row('a', 'left'), row('b')];
	expect(roleTakenElsewhere(rows, 1, 'left')).toBe(true);
	expect(roleTakenElsewhere(rows, 0, 'left')).toBe(false);
	expect(roleTakenElsewhere(rows, 1, '')).toBe(false);
	expect(rowsComplete(rows)).toBe(true);
	expect(rowsComplete([...rows, row('  ')])).toBe(false);
	expect(rowsComplete([])).toBe(false);
});
