import { describe, expect, it } from 'vitest';
import { draggedWidth, parseStoredWidth, shownPanelWidth } from './side-panel';

describe('side panel width', () => {
	it.each([
		['250', 250],
		['900', 900],
		[' 640 ', 640],
		['', null],
		['-5', null],
		['250px', null],
		['1e3', null],
		['abc', null],
		[null, null]
	])('stored %j reads %j', (stored, expected) => {
		expect(parseStoredWidth(stored)).toBe(expected);
	});

	it.each([
		[250, 10, 400],
		[250, 300, 550],
		[600, -500, 400],
		[600, 1000, 1600]
	])('from %i dragged by %i is %i', (start, travel, expected) => {
		expect(draggedWidth(start, travel)).toBe(expected);
	});

	it.each([
		[500, 1024, 400],
		[500, 1280, 500],
		[900, 1280, 656],
		[250, 1024, 250],
		[500, 800, 400]
	])('stored %i in a window %i wide is shown at %i', (width, windowWidth, expected) => {
		expect(shownPanelWidth(width, windowWidth)).toBe(expected);
	});
});
