import { describe, expect, it } from 'vitest';
import { listStoryAssets, type AssetEntry } from '../../story/assets';
import { cloneDeep, defaultStory } from '../../story/defaults';
import type { StoryDocument } from '../../story/types';
import { addLayout, filterLibrary, indexCatalogue, libraryCreate, parseLibraryPath, syncLibrary } from './library';

const BASE = '/editor/my%20story/project-assets';

describe('library path', () => {
	it.each([
		[BASE, null, null],
		[`${BASE}/`, null, null],
		[`${BASE}/foo`, null, null],
		[`${BASE}/foo/a1`, null, null],
		[`${BASE}/images`, 'Image', null],
		[`${BASE}/map-objects/a%2Fb%20c`, 'Map object', 'a/b c'],
		[`${BASE}/images/%E0%A4%A`, 'Image', null],
		[`${BASE}/images/100%25`, 'Image', '100%'],
		['/editor/other/project-assets/images/x', null, null]
	])('%s names %s and %s', (path, category, id) => {
		expect(parseLibraryPath(path, BASE)).toEqual({ category, id });
	});
});

function story(): StoryDocument {
	const s = cloneDeep(defaultStory) as StoryDocument;
	const image = (id: string, name: string, extra = {}) => ({ id, name, url: `${id}.png`, ...extra });
	s.images = [
		image('i1', 'Torch', { metadata: { packName: 'Dungeon Pack', author: 'Kim Lee' } }),
		image('i2', 'Portrait', { hidden: true }),
		image('i3', 'Door')
	] as StoryDocument['images'];
	s.animations = [{ id: 'a1', name: 'Walk', url: 'w.png', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }] as StoryDocument['animations'];
	return s;
}

describe('syncing with the path', () => {
	const catalogue = listStoryAssets(story());
	const entry = (id: string) => catalogue.find((e) => e.id === id) as AssetEntry;

	it('lands on the animations when the path and the selection name no category', () => {
		expect(syncLibrary({ category: null, id: null }, null, null, catalogue)).toEqual({ category: 'Animation', asset: null, redirect: 'Animation' });
	});

	it('keeps a category already selected', () => {
		expect(syncLibrary({ category: null, id: null }, 'Audio', null, catalogue)).toEqual({ category: 'Audio', asset: null, redirect: null });
	});

	it.each([
		['i1', 'i1'],
		['i2', null],
		['zzz', null],
		['a1', null]
	])('image id %s shows %s', (id, shown) => {
		expect(syncLibrary({ category: 'Image', id }, 'Animation', null, catalogue).asset?.id ?? null).toBe(shown);
	});

	it('keeps the shown entry while the catalogue holds it, and takes the fresh one after a change', () => {
		const current = entry('i1');
		expect(syncLibrary({ category: 'Image', id: 'i1' }, 'Image', current, catalogue).asset).toBe(current);
		const fresh = listStoryAssets(story());
		expect(syncLibrary({ category: 'Image', id: 'i1' }, 'Image', current, fresh).asset).toBe(fresh.find((e) => e.id === 'i1'));
	});
});

describe('library filter', () => {
	const index = indexCatalogue(listStoryAssets(story()));
	it.each([
		['Image', '', ['i1', 'i3']],
		['Image', '   ', ['i1', 'i3']],
		['Image', 'trch', ['i1']],
		['Image', 'TRCH', ['i1']],
		['Image', 'dungeon', ['i1']],
		['Image', 'kim', ['i1']],
		['Image', 'portrait', []],
		['Animation', 'door', []],
		[null, 'w', ['a1']]
	] as const)('%s searched for %j keeps %j', (category, query, ids) => {
		expect(filterLibrary(index, category, query).map((e) => e.id)).toEqual(ids);
	});
});

describe('new layouts', () => {
	it.each([
		['Dialogue layout', 'dialogLayouts', 'defaultDialogLayoutId', 'Dialogue Layout'],
		['Choices layout', 'choiceLayouts', 'defaultChoiceLayoutId', 'Choices Layout']
	] as const)('%s: named from the count, default only when unset', (category, list, key, prefix) => {
		const s = story();
		const existing = s.gameUI[list] as { id: string }[];
		const before = existing.length;
		const kept = s.gameUI[key];
		const { story: next, id } = addLayout(s, category);
		const added = (next.gameUI[list] as { id: string; name: string }[]).at(-1);
		expect(added).toMatchObject({ id, name: `${prefix} ${before + 1}` });
		expect(id.length).toBeGreaterThan(0);
		expect(id.length).toBeLessThanOrEqual(16);
		expect(existing.map((l) => l.id)).not.toContain(id);
		expect(next.gameUI[key]).toBe(kept ?? id);

		const empty = cloneDeep(s);
		empty.gameUI = { ...empty.gameUI, [list]: [], [key]: null };
		const first = addLayout(empty, category);
		expect(first.story.gameUI[key]).toBe(first.id);
		expect((first.story.gameUI[list] as { name: string }[])[0].name).toBe(`${prefix} 1`);
	});
});

describe('"+ Create" by category', () => {
	it.each([
		['Animation', { wizard: 'animation', openCreated: false }],
		['Image', { wizard: 'sprite', openCreated: true }],
		['Audio', { wizard: 'audio', openCreated: false }],
		['NPC', { wizard: 'npc', openCreated: false }],
		['Tileset', { wizard: 'tileset', openCreated: false }],
		['Autotile', { wizard: 'autotile', openCreated: false }],
		['Map object', { wizard: 'map-object', openCreated: false }],
		['Dialogue layout', { layout: 'Dialogue layout' }],
		['Choices layout', { layout: 'Choices layout' }],
		['Player', null],
		[null, null]
	] as const)('%s', (category, action) => {
		expect(libraryCreate(category)).toEqual(action);
	});
});
