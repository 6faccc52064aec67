import { describe, expect, it } from 'vitest';
import { cloneDeep, defaultStory } from '../../story/defaults';
import type { StoryDocument } from '../../story/types';
import { assetKindOf, assetOptions, assetPickerTexts, assetTypeLabel, canCreateKind, movedIndex, scrollToRow, searchAssetOptions, virtualWindow } from './asset-picker-options';

describe('asset types', () => {
	it.each([
		[' Image ', 'sprite', 'Image'],
		['sprite', 'sprite', 'Sprite'],
		['map_object', 'map-object', 'Map Object'],
		[' Map_Object ', 'map-object', 'Map Object'],
		['image', 'sprite', 'Image'],
		['foo', null, 'Foo'],
		['', null, 'Asset'],
		['map object', 'map-object', 'Map Object'],
		['NPC', 'npc', 'NPC'],
		['player', 'player', 'Player'],
		['widget', null, 'Widget'],
		['  ', null, 'Asset']
	])('%j is %s, labelled %s', (given, kind, label) => {
		expect(assetKindOf(given)).toBe(kind);
		expect(assetTypeLabel(given)).toBe(label);
	});

	it('derives the texts and whether it can create', () => {
		expect(assetPickerTexts('audio')).toEqual({
			placeholder: 'Select audio...',
			searchPlaceholder: 'Search audio assets...',
			emptyMessage: 'No audio assets found.',
			createLabel: '+ Create new Audio'
		});
		expect(assetPickerTexts('foo')).toEqual({
			placeholder: 'Select foo...',
			searchPlaceholder: 'Search foo assets...',
			emptyMessage: 'No foo assets found.',
			createLabel: '+ Create new Foo'
		});
		expect(assetPickerTexts('')).toMatchObject({ placeholder: 'Select asset...', emptyMessage: 'No asset assets found.' });
		expect(assetPickerTexts('image', 'No image selected').placeholder).toBe('No image selected');
		expect([canCreateKind('player'), canCreateKind(null), canCreateKind('npc')]).toEqual([false, false, true]);
	});
});

function story(): StoryDocument {
	const s = cloneDeep(defaultStory) as StoryDocument;
	const anim = (id: string, name: string, extra = {}) => ({ id, name, url: `${id}.png`, frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0, ...extra });
	s.animations = [anim('a1', 'Walk'), anim('a2', '', { hidden: true }), anim('a3', 'Torch', { metadata: { packName: 'Dungeon', author: 'Kim' } })];
	s.characters = [{ id: 'c1', name: 'Guard', key: 'guard', description: '', animations: ['a1'], animationSet: s.player.animationSet }];
	s.player = { ...s.player, animations: ['a3'] };
	return s;
}

describe('asset options', () => {
	it('drops hidden ones unless asked, and keeps only the given ids in story order', () => {
		const s = story();
		expect(assetOptions('animation', s).map((o) => o.id)).toEqual(['a1', 'a3']);
		expect(assetOptions('animation', s, { includeHidden: true }).map((o) => [o.id, o.name])).toEqual([
			['a1', 'Walk'],
			['a2', 'Untitled animation'],
			['a3', 'Torch']
		]);
		expect(assetOptions('animation', s, { includeHidden: true, filterIds: ['a3', 'a2'] }).map((o) => o.id)).toEqual(['a2', 'a3']);
		expect(assetOptions('player', s).map((o) => o.name)).toEqual(['Player']);
		expect(assetOptions('nonsense', s)).toEqual([]);
	});

	it.each([
		['walk', ['a1']],
		['GUARD', ['a1']],
		['play', ['a3']],
		['dungeon', ['a3']],
		['kim', ['a3']],
		['   ', ['a1', 'a3']],
		['trch', []]
	])('a search for %j finds %j', (query, ids) => {
		const s = story();
		expect(searchAssetOptions(assetOptions('animation', s), query, s, 'animation').map((o) => o.id)).toEqual(ids);
	});
});

describe('virtual list', () => {
	it('draws a screenful plus four rows each side', () => {
		expect(virtualWindow(150, 0, 320)).toEqual({ start: 0, end: 14 });
		expect(virtualWindow(150, 560, 320)).toEqual({ start: 6, end: 20 });
		expect(virtualWindow(150, 56 * 100, 320)).toEqual({ start: 96, end: 110 });
		expect(virtualWindow(150, 56 * 149, 320)).toEqual({ start: 145, end: 150 });
	});

	it('scrolls just enough to show a row', () => {
		expect(scrollToRow(149, 0, 320)).toBe(150 * 56 - 320);
		expect(scrollToRow(0, 500, 320)).toBe(0);
		expect(scrollToRow(3, 0, 320)).toBe(0);
	});
});

describe('active option moves', () => {
	it.each([
		[0, 1, 5, 1],
		[4, 1, 5, 0],
		[0, -1, 5, 4],
		[-1, 1, 5, 0],
		[-1, -1, 5, 0],
		[-1, 1, 0, -1],
		[2, -1, 0, -1]
	] as const)('from %i by %i in %i options: %i', (active, step, count, next) => {
		expect(movedIndex(active, step, count)).toBe(next);
	});
});
