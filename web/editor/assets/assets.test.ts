import { describe, expect, it } from 'vitest';
import { categoriesOf } from './story-categories';
import { assetSearchFields, fuzzyMatch, fuzzyMatchAny } from './fuzzy-match';

describe('fuzzyMatch', () => {
	it.each([
		['Torch', 'trch', true],
		['Torch', 'TRCH', true],
		['Torch', 'orc', true],
		['Torch', '  torch  ', true],
		['Torch', 'hc', false],
		['Torch', 'torches', false],
		['Torch', '', true],
		['Torch', '   ', true],
		['', 'a', false],
		['   ', 'a', false],
		['', '', true],
		['a🌲b', 'ab', true],
		['🌲x', '🌲x', true],
		['x🌲y', 'xy🌲', false]
	])('%j against %j is %s', (field, query, expected) => {
		expect(fuzzyMatch(field, query)).toBe(expected);
	});
});

describe('fuzzyMatchAny', () => {
	it('matches when any present field does', () => {
		expect(fuzzyMatchAny('forest', ['Stone wall', undefined, 'Forest pack'])).toBe(true);
		expect(fuzzyMatchAny('kenny', ['Stone wall', 'Forest pack', null])).toBe(false);
	});
	it('skips absent and empty fields even for a blank query', () => {
		expect(fuzzyMatchAny('', ['', undefined, null])).toBe(false);
		expect(fuzzyMatchAny('  ', ['Wall'])).toBe(true);
	});
	it('searches a record by name, pack name and author', () => {
		const crate = { name: 'Crate', metadata: { packName: 'Dungeon', author: 'Ada' } };
		expect(['crt', 'dngn', 'ADA'].map((q) => fuzzyMatchAny(q, assetSearchFields(crate)))).toEqual([true, true, true]);
		expect(fuzzyMatchAny('ada', assetSearchFields({ name: 'Crate' }))).toBe(false);
	});
});

describe('categoriesOf', () => {
	it('collects distinct non-empty categories of map objects and autotiles in character-code order', () => {
		const story = {
			mapObjects: [
				{ id: 'a', name: 'a', src: '', metadata: { category: 'trees' } },
				{ id: 'b', name: 'b', src: '', metadata: { category: '' } },
				{ id: 'c', name: 'c', src: '' },
				{ id: 'd', name: 'd', src: '', metadata: { category: 'Walls' } }
			],
			terrains: [
				{ id: 't', name: 't', terrainMode: 'wang', tileSize: 16, terrainSrc: '', autoTilesetSrc: '', metadata: { category: 'trees' } },
				{ id: 'u', name: 'u', terrainMode: 'wang', tileSize: 16, terrainSrc: '', autoTilesetSrc: '', metadata: { category: 'paths' } }
			]
		};
		expect(categoriesOf(story)).toEqual(['Walls', 'paths', 'trees']);
		expect(categoriesOf({})).toEqual([]);
	});
});
