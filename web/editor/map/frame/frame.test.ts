import { describe, expect, it } from 'vitest';
import { gridSizeFromField, quickGridSizes } from './grid-sizes';
import { undoKeyAction, undoTooltips, type UndoKeyPress } from './undo-keys';
import { parseZoomText, zoomPercentText } from './zoom-text';

describe('zoom field text', () => {
	it.each([
		['150', 1.5],
		['150%', 1.5],
		[' 25 % ', 0.25],
		['12.5', 0.125],
		['.5', 0.005],
		['abc', null],
		['', null],
		['%', null],
		['0', null],
		['-50', null],
		['1e3', null],
		['15 0', null],
		['Infinity', null]
	])('%j asks for %j', (text, zoom) => {
		expect(parseZoomText(text)).toBe(zoom);
	});

	it.each([
		[0.25, '25%'],
		[1.5, '150%'],
		[0.30000000000000004, '30%'],
		[1.006, '101%']
	])('%d shows as %s', (zoom, text) => {
		expect(zoomPercentText(zoom)).toBe(text);
	});
});

describe('quick grid sizes', () => {
	it.each([
		[8, [8, 16, 4, 2]],
		[16, [16, 8, 4, 2]],
		[32, [32, 16, 8, 4, 2]],
		[2, [2, 16, 8, 4]],
		[undefined, [16, 8, 4, 2]],
		[0, [16, 8, 4, 2]],
		['8', [16, 8, 4, 2]]
	])('tile size %j offers %j', (tile, sizes) => {
		expect(quickGridSizes(tile)).toEqual(sizes);
	});

	it.each([
		['6', 4, 6],
		['1', 4, 1],
		['2.5', 4, 2.5],
		['0', 4, 4],
		['0.5', 4, 4],
		['-3', 8, 8],
		['', 8, 8],
		['  ', 8, 8],
		['e', 8, 8]
	])('typed %j with the size at %d sets %d', (typed, current, size) => {
		expect(gridSizeFromField(typed, current)).toBe(size);
	});
});

describe('undo keys', () => {
	const press = (key: string, mods: Partial<UndoKeyPress> = {}): UndoKeyPress => ({
		key,
		ctrlKey: false,
		metaKey: false,
		shiftKey: false,
		altKey: false,
		...mods
	});

	it.each([
		[press('z', { ctrlKey: true }), 'undo'],
		[press('Z', { ctrlKey: true }), 'undo'],
		[press('z', { metaKey: true }), 'undo'],
		[press('Z', { ctrlKey: true, shiftKey: true }), 'redo'],
		[press('z', { metaKey: true, shiftKey: true }), 'redo'],
		[press('y', { ctrlKey: true }), 'redo'],
		[press('Y', { ctrlKey: true }), 'redo'],
		[press('y', { metaKey: true }), null],
		[press('z'), null],
		[press('z', { shiftKey: true }), null],
		[press('z', { ctrlKey: true, altKey: true }), null],
		[press('x', { ctrlKey: true }), null],
		[press('Control', { ctrlKey: true }), null]
	])('%j is %j', (event, action) => {
		expect(undoKeyAction(event)).toBe(action);
	});

	it.each([
		['MacIntel', 'Undo (⌘Z)', 'Redo (⌘⇧Z)'],
		['iPhone', 'Undo (⌘Z)', 'Redo (⌘⇧Z)'],
		['iPad', 'Undo (⌘Z)', 'Redo (⌘⇧Z)'],
		['Linux x86_64', 'Undo (Ctrl+Z)', 'Redo (Ctrl+Y)'],
		['Win32', 'Undo (Ctrl+Z)', 'Redo (Ctrl+Y)'],
		['', 'Undo (Ctrl+Z)', 'Redo (Ctrl+Y)']
	])('on %j the buttons read %j and %j', (platform, undo, redo) => {
		expect(undoTooltips(platform)).toEqual({ undo, redo });
	});
});
