import { describe, expect, it } from 'vitest';
import { chunksForView, chunksOfRect, maxChunks, rangeSize, unionRect } from './terrain-chunks';

const SIDE = 256;
const view = (x: number, y: number, width = 640, height = 480) => ({ x, y, width, height });

describe('terrain chunks', () => {
	const terrain = { x: -512, y: 0, width: 2048, height: 1024 };

	it.each([
		['a view inside, grown by one chunk', view(300, 300), { left: 0, top: 0, right: 4, bottom: 3 }],
		['a view over the top-left corner, clamped to the terrain', view(-900, -200), { left: -2, top: 0, right: -1, bottom: 2 }],
		['a view on a chunk edge holds no chunk past it', view(512, 256, 512, 256), { left: 1, top: 0, right: 4, bottom: 2 }],
		['a view beside the terrain, within the margin', view(1536 + 100, 0), { left: 5, top: 0, right: 5, bottom: 2 }],
		['a view far from the terrain', view(5000, 5000), null]
	])('%s', (_label, seen, expected) => {
		expect(chunksForView(terrain, seen, SIDE)).toEqual(expected);
	});

	it('needs no chunks without terrain', () => {
		expect(chunksForView(null, view(0, 0), SIDE)).toBeNull();
		expect(chunksForView({ x: 0, y: 0, width: 0, height: 0 }, view(0, 0), SIDE)).toBeNull();
	});

	it.each([
		['one tile inside a chunk', { x: 16, y: 16, width: 16, height: 16 }, { left: 0, top: 0, right: 0, bottom: 0 }],
		['a 3 × 3 patch across a chunk corner', { x: 240, y: 240, width: 48, height: 48 }, { left: 0, top: 0, right: 1, bottom: 1 }],
		['negative cells', { x: -48, y: -16, width: 48, height: 16 }, { left: -1, top: -1, right: -1, bottom: -1 }]
	])('an edit of %s touches its chunks only', (_label, rect, expected) => {
		expect(chunksOfRect(rect, SIDE)).toEqual(expected);
	});

	it('caps the texture area of one view whatever the tile size', () => {
		expect(maxChunks(256) * 256 * 256).toBeLessThanOrEqual(12_000_000);
		expect(maxChunks(512)).toBe(Math.floor(maxChunks(256) / 4));
		expect(maxChunks(1_000_000)).toBe(1);
		// The default game view (1280 × 960) with its margin fits at 16 and 32 px tiles.
		const range = chunksForView({ x: 0, y: 0, width: 1e5, height: 1e5 }, view(1000, 1000, 1280, 960), 512)!;
		expect(rangeSize(range)).toBeLessThanOrEqual(maxChunks(512));
	});

	it('unites rectangles', () => {
		expect(unionRect([])).toBeNull();
		expect(unionRect([view(0, 0, 10, 10), view(-5, 20, 10, 10)])).toEqual({ x: -5, y: 0, width: 15, height: 30 });
	});
});
