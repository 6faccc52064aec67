import { describe, expect, it } from 'vitest';
import type { StoryDocument } from '$story/types';
import { activeTab, mapRedirect, projectBasePath, routeFlags, targetMapId } from './frame-routes';

const BASE = projectBasePath('qm_1a2b3c4d_my game');

describe('project paths', () => {
	it('encode the folder name once', () => {
		expect(BASE).toBe('/editor/qm_1a2b3c4d_my%20game');
	});
});

describe('route flags', () => {
	const on = (path: string) =>
		Object.entries(routeFlags(path, BASE))
			.filter(([, set]) => set)
			.map(([name]) => name)
			.sort();
	it.each([
		[BASE, ['projectRoot']],
		[`${BASE}/`, ['projectRoot']],
		[`${BASE}/maps`, ['mapRoutes']],
		[`${BASE}/maps/m1/a1`, ['mapRoutes']],
		[`${BASE}/play`, []],
		[`${BASE}/plugins`, ['plugins', 'projectPages']],
		[`${BASE}/settings`, ['projectPages', 'settings']],
		[`${BASE}/project-assets`, ['assets', 'projectPages']],
		[`${BASE}/project-assets/tilesets`, ['assets', 'projectPages']],
		[`${BASE}/project-assets/variables`, ['projectPages', 'variables']]
	])('%s sets %j', (path, expected) => {
		expect(on(path)).toEqual(expected);
	});
});

describe('map redirect', () => {
	const story = (startingMap: string | undefined, mapIds: string[]) =>
		({ player: { startingMap }, maps: mapIds.map((id) => ({ id })) }) as unknown as StoryDocument;
	it.each([
		['the stored id, also when the map is gone', story('start', ['first', 'start']), 'gone', 'gone'],
		['the starting map without a stored id', story('start', ['first', 'start']), null, 'start'],
		['the first map without a starting map', story(undefined, ['first', 'start']), null, 'first'],
		['nothing without maps', story(undefined, []), null, null]
	])('targets %s', (_, doc, stored, expected) => {
		expect(targetMapId(doc, stored)).toBe(expected);
	});

	it.each([
		[BASE, '', `${BASE}/maps/m1`],
		[`${BASE}/`, '', `${BASE}/maps/m1`],
		[`${BASE}/maps`, '?bc=e1.c2', `${BASE}/maps/m1?bc=e1.c2`],
		[`${BASE}/maps/`, '?bc=x', `${BASE}/maps/m1?bc=x`],
		[`${BASE}/maps/m2`, '', null],
		[`${BASE}/settings`, '', null]
	])('from %s%s goes to %s', (path, search, expected) => {
		expect(mapRedirect(path, search, BASE, 'm1')).toBe(expected);
	});

	it('stays put without a target', () => {
		expect(mapRedirect(BASE, '', BASE, null)).toBeNull();
	});
});

describe('editor tabs', () => {
	it.each([
		[`${BASE}/maps/m1`, 'map-editor'],
		[`${BASE}/project-assets/tilesets`, 'project'],
		[`${BASE}/plugins`, 'project'],
		[`${BASE}/settings`, 'project'],
		[`${BASE}/play`, 'play'],
		[`${BASE}/playground`, null],
		[BASE, null]
	])('%s marks %s', (path, expected) => {
		expect(activeTab(path, BASE)).toBe(expected);
	});
});
