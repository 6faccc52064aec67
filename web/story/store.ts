// The open project's document and its per-collection views. Every mutator computes the new list
// inside one update of `storyStore`, so no edit is lost between a read and a write.
import { derived, get, writable, type Readable } from 'svelte/store';
import { cloneDeep, defaultStory } from './defaults';
import { makeId } from './ids';
import type {
	AnimationRecord,
	AudioRecord,
	AutotileRecord,
	CharacterRecord,
	ImageRecord,
	MapObjectRecord,
	MapRecord,
	StoryDocument,
	TilesetRecord,
	VariableRecord
} from './types';
import { emptyAnimationSet } from './defaults';
import { toKey } from './ids';

export const storyStore = writable<StoryDocument>(cloneDeep(defaultStory) as StoryDocument);

type ListKey = 'maps' | 'mapObjects' | 'terrains' | 'terrainTilesets' | 'animations' | 'audio' | 'images' | 'characters' | 'variables';
type Item<K extends ListKey> = NonNullable<StoryDocument[K]> extends (infer T)[] ? T : never;
type WithId = { id: string };

function listOf<K extends ListKey>(story: StoryDocument, key: K): Item<K>[] {
	return ((story[key] as Item<K>[] | undefined) ?? []) as Item<K>[];
}

function updateList<K extends ListKey>(key: K, change: (list: Item<K>[], story: StoryDocument) => Item<K>[] | null) {
	storyStore.update((story) => {
		const next = change(listOf(story, key), story);
		return next === null ? story : { ...story, [key]: next };
	});
}

/** The four operations every asset list offers. */
function listOperations<K extends ListKey>(key: K) {
	return {
		add(item: Item<K>) {
			updateList(key, (list) => [...list, { ...(item as object) } as Item<K>]);
		},
		remove(id: string) {
			updateList(key, (list) => list.filter((item) => (item as WithId).id !== id));
		},
		update(item: Item<K>) {
			storyStore.update((story) => {
				const list = story[key] as Item<K>[] | undefined;
				const index = list?.findIndex((existing) => (existing as WithId).id === (item as WithId).id) ?? -1;
				if (!list || index < 0) return story;
				const next = [...list];
				next[index] = item;
				return { ...story, [key]: next };
			});
		},
		find(id: string): Item<K> | undefined {
			return listOf(get(storyStore), key).find((item) => (item as WithId).id === id);
		}
	};
}

function view<K extends ListKey>(key: K): Readable<Item<K>[]> {
	return derived(storyStore, (story) => listOf(story, key));
}

// Maps ------------------------------------------------------------------------------------------

const mapOps = listOperations('maps');

export const storyMaps = {
	subscribe: view('maps').subscribe,
	addMap(map: MapRecord) {
		storyStore.update((story) => {
			const maps = [...(story.maps ?? []), { ...map }];
			const player = story.player;
			const resetStart = !player?.startingMap || maps.length === 1;
			return {
				...story,
				maps,
				player: resetStart ? { ...player, startingMap: maps[0].id } : player
			};
		});
	},
	removeMap(id: string) {
		storyStore.update((story) => {
			const maps = (story.maps ?? []).filter((map) => map.id !== id);
			const player = story.player;
			const startingMap = player?.startingMap === id ? (maps[0]?.id ?? '') : player?.startingMap;
			return { ...story, maps, player: { ...player, startingMap: startingMap ?? '' } };
		});
	},
	updateMap: mapOps.update,
	findMap(id: string): MapRecord | undefined {
		return id === '' ? undefined : mapOps.find(id);
	}
};

export const storyMapIds = derived(storyMaps, (maps) => maps.map((map) => map.id));

/** The id of the map the game shows, or null; the engine's `activeMap` store writes it. */
export const activeMapId = writable<string | null>(null);

export const activeMapObj = derived([storyMaps, activeMapId], ([maps, id]) => maps.find((map) => map.id === id));

// Asset lists -----------------------------------------------------------------------------------

const mapObjectOps = listOperations('mapObjects');
export const storyMapObjects = {
	subscribe: view('mapObjects').subscribe,
	addMapObject: mapObjectOps.add as (item: MapObjectRecord) => void,
	/** Also removes every placement of the definition from every map. */
	removeMapObject(id: string) {
		storyStore.update((story) => ({
			...story,
			mapObjects: (story.mapObjects ?? []).filter((item) => item.id !== id),
			maps: (story.maps ?? []).map((map) =>
				(map.mapObjects ?? []).some((placement) => placement.mapObjectId === id)
					? { ...map, mapObjects: map.mapObjects.filter((placement) => placement.mapObjectId !== id) }
					: map
			)
		}));
	},
	updateMapObject: mapObjectOps.update as (item: MapObjectRecord) => void,
	findMapObject: mapObjectOps.find as (id: string) => MapObjectRecord | undefined
};

const terrainOps = listOperations('terrains');
export const storyTerrains = {
	subscribe: view('terrains').subscribe,
	addTerrain: terrainOps.add as (item: AutotileRecord) => void,
	removeTerrain: terrainOps.remove,
	updateTerrain: terrainOps.update as (item: AutotileRecord) => void,
	findTerrain: terrainOps.find as (id: string) => AutotileRecord | undefined
};

const tilesetOps = listOperations('terrainTilesets');
export const storyTilesets = {
	subscribe: view('terrainTilesets').subscribe,
	add: tilesetOps.add as (item: TilesetRecord) => void,
	remove: tilesetOps.remove,
	update: tilesetOps.update as (item: TilesetRecord) => void,
	findTerrain: tilesetOps.find as (id: string) => TilesetRecord | undefined
};

const animationOps = listOperations('animations');
export const storyAnimations = {
	subscribe: view('animations').subscribe,
	addAnimation: animationOps.add as (item: AnimationRecord) => void,
	removeAnimation: animationOps.remove,
	updateAnimation: animationOps.update as (item: AnimationRecord) => void,
	findAnimation: animationOps.find as (id: string) => AnimationRecord | undefined
};

const audioOps = listOperations('audio');
export const storyAudio = {
	subscribe: view('audio').subscribe,
	addAudio: audioOps.add as (item: AudioRecord) => void,
	removeAudio: audioOps.remove,
	updateAudio: audioOps.update as (item: AudioRecord) => void,
	findAudio: audioOps.find as (id: string) => AudioRecord | undefined
};

const imageOps = listOperations('images');
export const storyImages = {
	subscribe: view('images').subscribe,
	addImage(key: string, options: { hidden?: boolean } = {}): ImageRecord {
		const ids = listOf(get(storyStore), 'images').map((image) => image.id);
		const record: ImageRecord = { id: makeId('', ids), name: 'Untitled image', url: key };
		if (options.hidden) record.hidden = true;
		imageOps.add(record);
		return record;
	},
	removeImage: imageOps.remove,
	updateImage: imageOps.update as (item: ImageRecord) => void,
	findImage: imageOps.find as (id: string) => ImageRecord | undefined,
	replaceImage(id: string, key: string): ImageRecord | undefined {
		const image = imageOps.find(id);
		if (!image) return undefined;
		const replaced = { ...image, url: key };
		imageOps.update(replaced);
		return replaced;
	}
};

const characterOps = listOperations('characters');
export const characters = {
	subscribe: view('characters').subscribe,
	addCharacter: characterOps.add as (item: CharacterRecord) => void,
	/** An unsaved record; the wizard adds it when the user stores it. */
	newCharacter(): CharacterRecord {
		const list = listOf(get(storyStore), 'characters');
		const name = `NPC ${list.length + 1}`;
		return {
			id: makeId('character', list.map((c) => c.id)),
			name,
			key: toKey(name),
			description: '',
			animations: [],
			animationSet: emptyAnimationSet()
		};
	},
	removeCharacter: characterOps.remove,
	updateCharacter: characterOps.update as (item: CharacterRecord) => void
};

const variableOps = listOperations('variables');
export const storyVariables = {
	subscribe: view('variables').subscribe,
	addVariable: variableOps.add as (item: VariableRecord) => void,
	removeVariable: variableOps.remove,
	updateVariable: variableOps.update as (item: VariableRecord) => void,
	findVariable: variableOps.find as (id: string) => VariableRecord | undefined
};
