import { describe, expect, it } from 'vitest';
import { cameraTour, shakeIntensity } from './camera-tour';

describe('camera tour', () => {
	it.each([
		['one point out and back', [{ x: 300, y: 0 }], 1000, [[300, 0, 500], [0, 0, 500]]],
		['legs of 100 and 200', [{ x: 100, y: 0 }, { x: 100, y: 200 }], 1000, [[100, 0, 167], [100, 200, 333], [100, 0, 333], [0, 0, 167]]],
		['points at the centre', [{ x: 0, y: 0 }, { x: 0, y: 0 }], 1000, []],
		['no path', [], 1000, []]
	])('%s', (_label, path, duration, expected) => {
		expect(cameraTour({ x: 0, y: 0 }, path, duration).map((l) => [l.to.x, l.to.y, l.durationMs])).toEqual(expected);
	});

	it('always adds up to the duration exactly', () => {
		const legs = cameraTour({ x: 0, y: 0 }, [{ x: 1, y: 0 }, { x: 1, y: 1 }, { x: 7, y: 3 }], 999);
		expect(legs.reduce((s, l) => s + l.durationMs, 0)).toBe(999);
		expect(shakeIntensity(5)).toBe(0.001);
	});
});
