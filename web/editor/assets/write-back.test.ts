import { describe, expect, it } from 'vitest';
import { cloneDeep } from '../../story/defaults';
import { syncPoint } from './write-back';

describe('asset page write-back', () => {
	it('opening writes nothing; an edit is written once', () => {
		const stored = { id: 'o', name: 'Barrel', depthOrigin: 0 };
		const changed = syncPoint(stored);
		const copy = cloneDeep(stored);
		expect(changed(copy)).toBe(false);
		copy.depthOrigin = 4;
		expect(changed(copy)).toBe(true);
		// The store now holds the written copy: its echo is no change.
		expect(changed(cloneDeep(copy))).toBe(false);
	});

	it('a change made through the store replaces the copy, so the next edit keeps both', () => {
		let stored = { id: 'o', name: 'Barrel', depthOrigin: 0 };
		const changed = syncPoint(stored);
		stored = { ...stored, name: 'Keg' };
		expect(changed(stored)).toBe(true);
		const copy = cloneDeep(stored);
		copy.depthOrigin = 4;
		expect(changed(copy)).toBe(true);
		expect(copy).toEqual({ id: 'o', name: 'Keg', depthOrigin: 4 });
	});
});
