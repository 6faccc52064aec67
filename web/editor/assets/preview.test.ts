import { describe, expect, test } from 'vitest';
import type { AssetCategory, AssetEntry } from '$story/assets';
import type { AnimationRecord } from '$story/types';
import { cssUrl, filledStripBox, firstAnimationOf, getAssetPreview, getCharacterPreview, stripFrameCount, tilePreviewBox } from './preview';

const anim = (id: string, url: string, extra: Partial<AnimationRecord> = {}): AnimationRecord => ({
	id,
	name: id,
	url,
	frameWidth: 32,
	frameHeight: 32,
	frameRate: 8,
	margin: 0,
	spacing: 0,
	...extra
});
const entry = (category: AssetCategory, data: unknown): AssetEntry => ({ category, id: 'x', name: 'x', data: data as AssetEntry['data'], hidden: false });
const story = { animations: [anim('down', ''), anim('left', 'anim-left.png'), anim('walk', 'anim-walk.png')] };

describe('getAssetPreview', () => {
	test.each([
		['Audio', { key: 'song.wav' }, { type: 'audio', icon: 'graphic_eq', audioKey: 'song.wav' }],
		['Audio', {}, { type: 'audio', icon: 'graphic_eq', audioKey: null }],
		[
			'Animation',
			{ url: 'a.png', frameWidth: 0, frameHeight: 24 },
			{ type: 'animation', icon: 'animation', animation: { src: 'a.png', frameWidth: 16, frameHeight: 24, frameRate: 4 } }
		],
		['Animation', { url: 'a.png', frameWidth: -3, frameHeight: 'x', frameRate: 0 }, { type: 'animation', icon: 'animation', animation: { src: 'a.png', frameWidth: 16, frameHeight: 16, frameRate: 0 } }],
		['Animation', { url: '', frameWidth: 16 }, { type: 'animation', icon: 'animation', animation: null }],
		['Image', { url: '' }, { type: 'image', icon: 'image', src: null }],
		['Image', { url: 'pic.png' }, { type: 'image', icon: 'image', src: 'pic.png' }],
		['Tileset', { src: 'tiles.png' }, { type: 'image', icon: 'grid_view', src: 'tiles.png' }],
		['Autotile', { terrainSrc: 't.png', tileSize: 32 }, { type: 'autotile', icon: 'terrain', src: 't.png', tileSize: 32, terrainMode: 'wang' }],
		['Autotile', { terrainSrc: 't.png', tileSize: 'x', terrainMode: 'rpgmaker' }, { type: 'autotile', icon: 'terrain', src: 't.png', tileSize: 16, terrainMode: 'rpgmaker' }],
		['Map object', { src: 'rock.png' }, { type: 'image', icon: 'deployed_code', src: 'rock.png' }],
		[
			'Map object',
			{ src: 'fire.png', type: 'animated', animationConfig: { frameWidth: 8, frameHeight: 12, frameRate: 6 } },
			{ type: 'animation', icon: 'deployed_code', animation: { src: 'fire.png', frameWidth: 8, frameHeight: 12, frameRate: 6 } }
		],
		[
			'Map object',
			{ src: 'fire.png', type: 'animated' },
			{ type: 'animation', icon: 'deployed_code', animation: { src: 'fire.png', frameWidth: 16, frameHeight: 16, frameRate: 4 } }
		],
		['Dialogue layout', { textBox: {} }, { type: 'icon', icon: 'web' }],
		['Choices layout', {}, { type: 'icon', icon: 'list_alt' }]
	] as const)('%s %j', (category, data, expected) => {
		expect(getAssetPreview(entry(category, data), story)).toEqual(expected);
	});

	test('characters preview their first animation with a strip', () => {
		const npc = { animationSet: { down: 'down', left: 'left', right: 'walk' }, animations: ['walk'] };
		expect(getAssetPreview(entry('NPC', npc), story)).toEqual({
			type: 'animation',
			icon: 'group',
			animation: { src: 'anim-left.png', frameWidth: 32, frameHeight: 32, frameRate: 8 }
		});
		expect(getCharacterPreview({ animationSet: { down: 'down' } } as never, story.animations)).toEqual({ type: 'icon', icon: 'group' });
	});
});

describe('first animation of a character', () => {
	test.each([
		['down without a strip, left with one', { down: 'down', left: 'left' }, [], 'left'],
		['the set before the list', { up: 'walk' }, ['left'], 'walk'],
		['the list when the set has none', { down: 'gone' }, ['down', 'walk'], 'walk'],
		['none at all', {}, [], null],
		['a broken set and list', null, 'oops', null]
	])('%s', (_, set, list, expected) => {
		expect(firstAnimationOf(set as never, list as never, story.animations)?.id ?? null).toBe(expected);
	});
});

test.each([
	[64, 16, 4],
	[70, 16, 4],
	[10, 16, 1],
	[0, 16, 1],
	[64, 0, 64],
	[64, -5, 64]
])('a strip %d px wide of %d px frames has %d frames', (width, frame, count) => {
	expect(stripFrameCount(width, frame)).toBe(count);
});

test.each([
	[[200, 500, 16, 16], { width: 200, height: 200 }],
	[[200, 50, 16, 16], { width: 50, height: 50 }],
	[[200, 50, 32, 16], { width: 100, height: 50 }],
	[[0, 0, 16, 16], { width: 1, height: 1 }]
])('a filled strip box from %j is %j', (args, box) => {
	expect(filledStripBox(...(args as [number, number, number, number]))).toEqual(box);
});

test.each([
	[[16, 16, 3, 3, 2], { width: 96, height: 96, scale: 2 }],
	[[16.7, 16, 0, 1, 0], { width: 16, height: 16, scale: 1 }],
	[[0, -1, 1, 1, -2], { width: 1, height: 1, scale: 1 }]
])('a tile preview box from %j is %j', (args, box) => {
	expect(tilePreviewBox(...(args as [number, number, number, number, number]))).toEqual(box);
});

test('a CSS url cannot be ended by the text it holds', () => {
	expect(cssUrl('blob:x')).toBe('url("blob:x")');
	expect(cssUrl('a") , url("evil\\')).toBe('url("a\\22 ) , url(\\22 evil\\5c ")');
});
