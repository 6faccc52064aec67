import { get } from 'svelte/store';
import { beforeEach, describe, expect, it } from 'vitest';
import { cloneDeep, defaultStory, getAllActions } from './defaults';
import { makeId, toKey } from './ids';
import {
	characters,
	storyAnimations,
	storyAudio,
	storyImages,
	storyMapIds,
	storyMapObjects,
	storyMaps,
	storyStore,
	storyTerrains,
	storyTilesets,
	storyVariables
} from './store';
import type { MapRecord, StoryDocument } from './types';

const extra = { fromNewerEditor: { nested: [1, 2] } };

/** A document that uses every list and carries unknown fields everywhere. */
function kitchenSink(): StoryDocument {
	const map = (id: string): MapRecord => ({
		id,
		name: id,
		tileSize: 16,
		...extra,
		mapObjects: [{ id: `p-${id}`, mapObjectId: 'obj', position: { x: 1, y: 2, ...extra }, ...extra }],
		terrainLayers: [{ id: 'l', name: 'L', terrainGrid: { '-1': { '-2': 'terrain' } }, ...extra }],
		initialActions: [{ id: 'a', type: 'pluginThing', name: 'Unknown', custom: true }],
		storyEvents: [],
		// Older files carry a rotation nothing reads; it stays as stored.
		mapCollisions: [{ inGameId: 'c', x: 0, y: 0, width: 1, height: 1, ...{ rotation: 45 } }]
	});
	return {
		...(cloneDeep(defaultStory) as StoryDocument),
		...extra,
		maps: [map('m1'), map('m2')],
		mapObjects: [{ id: 'obj', name: 'Obj', src: 'k', collisionBox: null, ...extra }],
		terrains: [{ id: 'terrain', name: 'T', terrainMode: 'wang', tileSize: 16, terrainSrc: 's', autoTilesetSrc: 'a', ...extra }],
		terrainTilesets: [{ id: 'ts', name: 'TS', tileSize: 16, src: 't', ...extra }],
		animations: [{ id: 'an', name: 'A', url: 'u', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0, ...extra }],
		audio: [{ id: 'au', name: 'Au', key: 'k', ...extra }],
		images: [{ id: 'im', name: 'Im', url: 'u', ...extra }],
		characters: [
			{ id: 'ch', name: 'Ch', key: 'ch', description: '', animations: [], animationSet: { ...defaultStory.player.animationSet }, ...extra }
		],
		variables: [{ id: 'v', name: 'V', type: 'number', defaultValue: 0, ...extra }]
	};
}

beforeEach(() => storyStore.set(kitchenSink()));

describe('story store mutators', () => {
	it('keep every unknown field through add, update and remove', () => {
		const doc = () => get(storyStore);
		storyMaps.updateMap({ ...doc().maps[0], name: 'Renamed' });
		storyMaps.addMap({ ...doc().maps[1], id: 'm3' });
		storyMaps.removeMap('m2');
		storyMapObjects.updateMapObject({ ...doc().mapObjects![0], name: 'O2' });
		storyTerrains.updateTerrain({ ...doc().terrains![0], name: 'T2' });
		storyTilesets.update({ ...doc().terrainTilesets![0], name: 'TS2' });
		storyAnimations.updateAnimation({ ...doc().animations[0], name: 'A2' });
		storyAudio.updateAudio({ ...doc().audio![0], name: 'Au2' });
		storyImages.updateImage({ ...doc().images![0], name: 'Im2' });
		characters.updateCharacter({ ...doc().characters[0], name: 'Ch2' });
		storyVariables.updateVariable({ ...doc().variables[0], name: 'V2' });

		const after = JSON.parse(JSON.stringify(doc()));
		expect(after.fromNewerEditor).toEqual(extra.fromNewerEditor);
		for (const list of ['mapObjects', 'terrains', 'terrainTilesets', 'animations', 'audio', 'images', 'characters', 'variables', 'maps'])
			for (const record of after[list]) expect(record.fromNewerEditor, list).toEqual(extra.fromNewerEditor);
		expect(after.maps.map((m: MapRecord) => [m.id, m.name])).toEqual([
			['m1', 'Renamed'],
			['m3', 'm2']
		]);
		const m = after.maps[0];
		expect(m.mapObjects[0].position.fromNewerEditor).toEqual(extra.fromNewerEditor);
		expect(m.terrainLayers[0].terrainGrid).toEqual({ '-1': { '-2': 'terrain' } });
		expect(m.initialActions[0]).toEqual({ id: 'a', type: 'pluginThing', name: 'Unknown', custom: true });
		expect(m.mapCollisions[0].rotation).toBe(45);
	});

	it('type-check field names: a misspelt one is refused, not kept as an unknown field', () => {
		const map = get(storyStore).maps[0];
		// @ts-expect-error "tileSzie" is no field of a map
		storyMaps.updateMap({ ...map, tileSzie: 32 });
		// @ts-expect-error nor "hiden" one of an image
		storyImages.updateImage({ ...get(storyStore).images![0], hiden: true });
		expect(get(storyStore).maps[0].tileSize).toBe(16);
	});

	it('create missing lists on first add and find by id', () => {
		const bare = cloneDeep(defaultStory) as StoryDocument;
		storyStore.set(bare);
		expect(bare.audio).toBeUndefined();
		storyAudio.addAudio({ id: 'x', name: 'X', key: 'k' });
		expect(get(storyStore).audio).toEqual([{ id: 'x', name: 'X', key: 'k' }]);
		expect(storyAudio.findAudio('x')?.name).toBe('X');
		expect(get(storyStore).mapObjects).toBeUndefined();
		const image = storyImages.addImage('key-1', { hidden: true });
		expect(get(storyStore).images).toEqual([{ id: image.id, name: 'Untitled image', url: 'key-1', hidden: true }]);
		expect(storyImages.replaceImage(image.id, 'key-2')?.url).toBe('key-2');
		expect(storyImages.replaceImage('nope', 'key-3')).toBeUndefined();
	});

	it('keep the starting map pointing at an existing map', () => {
		storyStore.update((s) => ({ ...s, maps: [], player: { ...s.player, startingMap: 'deleted' } }));
		const base = get(storyStore);
		storyMaps.addMap({ ...kitchenSink().maps[0], id: 'fresh' });
		expect(get(storyStore).player.startingMap).toBe('fresh');
		storyMaps.addMap({ ...kitchenSink().maps[0], id: 'second' });
		expect(get(storyStore).player.startingMap).toBe('fresh');
		storyMaps.removeMap('fresh');
		expect(get(storyStore).player.startingMap).toBe('second');
		storyMaps.removeMap('second');
		expect(get(storyStore).player.startingMap).toBe('');
		expect(base.maps).toEqual([]);
		expect(get(storyMapIds)).toEqual([]);
	});

	it('remove every placement of a deleted map object definition', () => {
		storyMapObjects.removeMapObject('obj');
		const doc = get(storyStore);
		expect(doc.mapObjects).toEqual([]);
		expect(doc.maps.every((m) => m.mapObjects.length === 0)).toBe(true);
	});

	it('change nothing for unknown ids and empty map ids', () => {
		const before = get(storyStore);
		storyMaps.updateMap({ ...before.maps[0], id: 'nope' });
		characters.updateCharacter({ ...before.characters[0], id: 'nope' });
		expect(get(storyStore)).toBe(before);
		storyStore.update((s) => ({ ...s, maps: [{ ...s.maps[0], id: '' }] }));
		expect(storyMaps.findMap('')).toBeUndefined();
	});

	it('propose new characters without adding them', () => {
		const proposed = characters.newCharacter();
		expect(proposed).toMatchObject({ name: 'NPC 2', key: 'npc_2', description: '' });
		expect(get(storyStore).characters).toHaveLength(1);
	});
});

describe('ids and keys', () => {
	it('makeId avoids taken ids, also ones that share its prefix', () => {
		const random = Math.random;
		const draws = [0.123456789, 0.123456789, 0.987654321];
		Math.random = () => draws.shift() ?? random();
		try {
			const taken = [(0.123456789).toString(36).slice(2, 10)];
			const id = makeId('', taken);
			expect(id).toBe((0.987654321).toString(36).slice(2, 10));
		} finally {
			Math.random = random;
		}
		expect(makeId('dialogue-layout', [], 16).length).toBeLessThanOrEqual(16);
	});

	it.each([
		['  Old Man - Tobias  ', 'old_man_tobias'],
		['-Edge-', 'edge'],
		['!!!', ''],
		['Café', 'caf']
	])('toKey(%j) is %j', (name, key) => {
		expect(toKey(name)).toBe(key);
	});
});

describe('getAllActions', () => {
	it('lists top-level entries first and nested conditionals after them', () => {
		const inner = { isConditional: true as const, id: 'c3', variableId: 'v', comparison: '=', eqaulsTo: { type: 'constant' as const, value: 1 }, actions: [{ id: 'deep', type: 'x', name: '' }] };
		const middle = { ...inner, id: 'c2', actions: [inner] };
		const outer = { ...inner, id: 'c1', actions: [middle] };
		const map = {
			...kitchenSink().maps[0],
			initialActions: [{ id: 'i1', type: 'x', name: '' }, outer],
			storyEvents: [{ id: 'e', name: 'E', actions: [{ id: 'e1', type: 'x', name: '' }] }]
		};
		expect(getAllActions(map).map((a) => a.id)).toEqual(['i1', 'c1', 'e1', 'c2', 'c3', 'deep']);
	});
});
