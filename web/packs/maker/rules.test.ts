import { describe, expect, it } from 'vitest';
import { fileRefusal, licenseSuggestions, packFileNameOf, parseMakerPath, portraitRenameKey, profileRenameKey } from './rules';

describe('the offered file name', () => {
	it.each([
		['My Pack!', 'my-pack.qmpack'],
		['  Forest -- Tiles v1.2_b ', 'forest-tiles-v1.2_b.qmpack'],
		['', 'asset-pack.qmpack'],
		['!!!', 'asset-pack.qmpack'],
		['Ünïcode', 'n-code.qmpack']
	])('of %j is %j', (name, file) => expect(packFileNameOf(name)).toBe(file));
});

describe('maker paths', () => {
	it.each([
		[undefined, { page: 'asset-pack-settings', id: null }],
		['', { page: 'asset-pack-settings', id: null }],
		['player', { page: 'asset-pack-settings', id: null }],
		['dialogue-layouts/x', { page: 'asset-pack-settings', id: null }],
		['images', { page: 'images', id: null }],
		['map-objects/map-object-1a2b3c4d', { page: 'map-objects', id: 'map-object-1a2b3c4d' }],
		['audio/a%2Fb%20c', { page: 'audio', id: 'a/b c' }],
		['audio/%E0%A4%A', { page: 'audio', id: null }]
	])('%j reads as %j', (path, expected) => expect(parseMakerPath(path)).toEqual(expected));
});

describe('files a page takes', () => {
	it.each([
		['audio', 'Theme.OGG', '', null],
		['audio', 'blob', 'audio/mpeg', null],
		['audio', 'face.png', 'image/png', 'This category accepts audio file only.'],
		['images', 'song.mp3', 'audio/mpeg', 'This category accepts image file only.'],
		['tilesets', 'Tiles.JPEG', '', null],
		['npcs', 'sheet', 'image/webp', null],
		['animations', 'pack.qmpack', 'application/zip', 'This category accepts image file only.']
	] as const)('%s with %j (%j) → %j', (page, name, type, refusal) => expect(fileRefusal(page, { name, type })).toBe(refusal));
});

describe('licence suggestions', () => {
	it('list everything for nothing typed, and what contains the text but is not it', () => {
		expect(licenseSuggestions('  ')).toHaveLength(9);
		expect(licenseSuggestions('cc')).toEqual(['CC0', 'CC-BY 3.0', 'CC-BY 4.0', 'CC-BY-SA 4.0', 'CC-BY-NC 4.0', 'CC-BY-NC-SA 4.0']);
		expect(licenseSuggestions('MIT')).toEqual([]);
		expect(licenseSuggestions(' by-n')).toEqual(['CC-BY-NC 4.0', 'CC-BY-NC-SA 4.0']);
	});
});

describe('renaming', () => {
	const portraits = [
		{ id: 'p1', key: 'happy' },
		{ id: 'p2', key: 'sad' }
	];
	it.each([
		['!!!', null],
		['None', null],
		['Sad', null],
		['Happy', 'happy'],
		['Very Happy!', 'very_happy']
	])('portrait p1 to %j gives key %j', (name, key) => expect(portraitRenameKey(portraits, 'p1', name)).toBe(key));

	it.each([
		['...', null],
		['None', 'none'],
		['sad', null],
		['Low voice', 'low_voice']
	])('sound profile p1 to %j gives key %j', (name, key) => expect(profileRenameKey(portraits, 'p1', name)).toBe(key));
});
