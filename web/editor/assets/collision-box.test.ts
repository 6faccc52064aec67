import { expect, test } from 'vitest';
import { clampToSource, displayArea, dragBox, type BoxHandle } from './collision-box';

test.each([
	[{ x: 0, y: 0, width: 40, height: 40 }, { x: 0, y: 0, width: 16, height: 16 }],
	[{ x: 20, y: 4, width: 10, height: 30 }, { x: 16, y: 4, width: 0, height: 12 }],
	[{ x: 2, y: 3, width: 4, height: 5 }, { x: 2, y: 3, width: 4, height: 5 }],
	[{ x: 'a', y: null } as never, { x: 0, y: 0, width: 0, height: 0 }],
	[null, { x: 0, y: 0, width: 0, height: 0 }]
])('stored %j is shown over a 16 × 16 source as %j', (stored, shown) => {
	const before = JSON.stringify(stored);
	expect(clampToSource(stored, 16, 16)).toEqual(shown);
	expect(JSON.stringify(stored)).toBe(before);
});

test.each([
	[[300, 300, 300, 16, 16], { scale: 18.75, width: 300, height: 300 }],
	[[120, 300, 300, 16, 32], { scale: 7.5, width: 120, height: 240 }],
	[[500, 300, 100, 64, 64], { scale: 100 / 64, width: 100, height: 100 }]
])('display area for %j', (args, area) => {
	expect(displayArea(...(args as [number, number, number, number, number]))).toEqual(area);
});

const u = { x: 4, y: 4, width: 8, height: 8 };
test.each([
	['move', 3, -2, { x: 7, y: 2, width: 8, height: 8 }],
	['move', 100, 100, { x: 8, y: 8, width: 8, height: 8 }],
	['move', -100, -100, { x: 0, y: 0, width: 8, height: 8 }],
	['n', 0, 100, { x: 4, y: 11, width: 8, height: 1 }],
	['n', 0, -100, { x: 4, y: 0, width: 8, height: 12 }],
	['s', 0, 100, { x: 4, y: 4, width: 8, height: 12 }],
	['s', 0, -100, { x: 4, y: 4, width: 8, height: 1 }],
	['e', -100, 0, { x: 4, y: 4, width: 1, height: 8 }],
	['w', 2.4, 0, { x: 6, y: 4, width: 6, height: 8 }],
	['w', 100, 0, { x: 11, y: 4, width: 1, height: 8 }],
	['se', 100, 100, { x: 4, y: 4, width: 12, height: 12 }],
	['nw', -2, -3, { x: 2, y: 1, width: 10, height: 11 }]
])('%s by (%d, %d) on 16 × 16 gives %j', (handle, dx, dy, box) => {
	expect(dragBox(handle as BoxHandle, u, dx, dy, 16, 16)).toEqual(box);
});
