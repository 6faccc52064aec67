import { describe, expect, it } from 'vitest';
import { commitDimension, commitZoom, currentPreset, pageGameSettings, withPageSettings } from './project-settings';

describe('canvas preset', () => {
	it.each([
		[1280, 960, 'classic'],
		[720, 1280, 'mobile'],
		[1280, 720, 'desktop'],
		[721, 1280, 'custom'],
		[null, 1280, 'custom']
	])('%s x %s is %s', (width, height, preset) => {
		expect(currentPreset(width, height)).toBe(preset);
	});
});

describe('width commit', () => {
	it.each([
		['720', { write: true, value: 720 }],
		['1', { write: true, value: 1 }],
		['0', { write: false }],
		['-5', { write: false }],
		['0.5', { write: false }],
		['', { write: true, value: null }],
		['abc', { write: false }]
	])('"%s" commits %j', (typed, commit) => {
		expect(commitDimension(typed)).toEqual(commit);
	});

	it('takes zoom 0 and fractions but not negatives', () => {
		expect(commitZoom('0')).toEqual({ write: true, value: 0 });
		expect(commitZoom('2.5')).toEqual({ write: true, value: 2.5 });
		expect(commitZoom('-1')).toEqual({ write: false });
	});
});

describe('game settings', () => {
	it('shows defaults for missing or zero values', () => {
		expect(pageGameSettings({ width: 0, height: 720, mode: 'envelope' } as never)).toEqual({
			width: 1280,
			height: 720,
			zoom: 5,
			mode: 'envelope',
			showSplashScreen: false
		});
	});

	it('writes all five values and keeps the other fields', () => {
		const stored = { width: 1, height: 2, zoom: 3, mode: 'fit', showSplashScreen: false, extra: 'kept' };
		const page = { width: 1280, height: 720, zoom: 4, mode: 'envelope', showSplashScreen: true };
		expect(withPageSettings(stored, page)).toEqual({ ...page, extra: 'kept' });
	});
});
