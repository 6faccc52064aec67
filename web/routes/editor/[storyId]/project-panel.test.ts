import { describe, expect, it } from 'vitest';
import type { PluginDefinition } from '$engine/actions/plugins';
import { activeCategory, keptPlugin, panelPaths, panelSection, parameterTypeLabel, withoutSearchParam } from './project-panel';

const paths = panelPaths('qm_1a2b3c4d_my-game');

describe('project side panel', () => {
	it.each([
		['/editor/qm_1a2b3c4d_my-game/settings', 'settings', null],
		['/editor/qm_1a2b3c4d_my-game/plugins', 'plugins', 'Audio'],
		['/editor/qm_1a2b3c4d_my-game/project-assets/tilesets', 'assets', 'Tileset'],
		['/editor/qm_1a2b3c4d_my-game/project-assets/variables', 'assets', null],
		['/editor/qm_1a2b3c4d_my-game/project-assets/unknown', 'assets', 'Audio']
	])('%s is section %s, category %s', (path, section, category) => {
		expect(panelSection(path, paths)).toBe(section);
		expect(activeCategory(path, paths, section === 'settings' ? null : 'Audio')).toBe(category);
	});

	const plugin = (name: string) => ({ name, actions: [] }) as PluginDefinition;
	it.each([
		[['A', 'B'], 'B', 'B'],
		[['A', 'C'], 'B', 'A'],
		[[], 'B', null],
		[['A'], null, 'A']
	])('list %j with %s selected keeps %s', (names, current, kept) => {
		expect(keptPlugin(names.map(plugin), current === null ? null : plugin(current))?.name ?? null).toBe(kept);
	});

	it.each([
		['string-enum', 'Enum'],
		['npc-animation-set-picker', 'NPC animation set'],
		['toString', ''],
		[undefined, '']
	])('type %s is labelled "%s"', (type, label) => {
		expect(parameterTypeLabel(type)).toBe(label);
	});
});

describe('opening the starter assets from a link', () => {
	it.each([
		['http://h/editor/x/project-assets?openStarterAssets=true', '/editor/x/project-assets'],
		['http://h/editor/x/project-assets?a=1&openStarterAssets=true&b=2', '/editor/x/project-assets?a=1&b=2']
	])('%s leads to %s', (href, path) => expect(withoutSearchParam(new URL(href), 'openStarterAssets')).toBe(path));
});
