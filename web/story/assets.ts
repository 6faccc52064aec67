// Asset files of a project: their keys, URLs, the keys a story references, and the asset
// library's list/update/remove by category.
import { writable } from 'svelte/store';
import { packMakerStorage, storageSegments } from './storage/maker-storage';
import * as storage from './storage/facade';
import { portraitSource } from './portraits';
export { portraitSource, resolvePortrait, type ResolvedPortrait } from './portraits';
import {
	characters,
	storyAnimations,
	storyAudio,
	storyImages,
	storyMapObjects,
	storyStore,
	storyTerrains,
	storyTilesets
} from './store';
import type {
	AnimationRecord,
	AudioRecord,
	AutotileRecord,
	CharacterRecord,
	ChoicesLayout,
	DialogueLayout,
	ImageRecord,
	MapObjectRecord,
	PlayerRecord,
	StoryDocument,
	TilesetRecord
} from './types';

export type AssetPrefix = 'asset' | 'anim' | 'mapobj' | 'autotile';

/** The pseudo folder that sends asset files to the pack maker's private storage instead of a project. */
export const PACK_MAKER_FOLDER = '__qm_asset_pack_maker_opfs__';

const isMakerFolder = (folderName: string) => folderName === PACK_MAKER_FOLDER;

/**
 * A fresh key: prefix, random base-36 text and the file name, spaces as dashes, percent-encoded. The
 * pack maker's keys are storage paths, so there the prefix stays a folder of its own.
 */
export function makeAssetKey(fileName: string, prefix: string = 'asset', folderName?: string): string {
	const random = Math.random().toString(36).slice(2);
	if (folderName !== undefined && isMakerFolder(folderName)) return `${prefix}/${encodeURIComponent(`${random}-${fileName}`.replace(/ /g, '-'))}`;
	return encodeURIComponent(`${prefix}-${random}-${fileName}`.replace(/ /g, '-'));
}

export async function writeLocalAsset(folderName: string, file: Blob | Uint8Array, prefix: string = 'asset'): Promise<string> {
	const name = typeof File !== 'undefined' && file instanceof File && file.name ? file.name : 'blob';
	const key = makeAssetKey(name, prefix, folderName);
	try {
		if (isMakerFolder(folderName)) await packMakerStorage.writeAsset(key, file);
		else await storage.writeAsset(folderName, key, file);
	} catch (error) {
		throw new Error(`Could not write asset locally ${error instanceof Error ? error.message : String(error)}`, { cause: error });
	}
	return key;
}

async function makerAssetUrl(key: string): Promise<string | null> {
	try {
		storageSegments(key);
	} catch {
		// A reference that is no storage path (a URL, a stray "..") names no file of the maker.
		return null;
	}
	return packMakerStorage.getAssetObjectUrl(key);
}

export const resolveAssetUrl = (key: string, folderName: string): Promise<string | null> =>
	isMakerFolder(folderName) ? makerAssetUrl(key) : storage.getAssetUrl(folderName, key);
export const listAssetKeys = (folderName: string): Promise<string[]> =>
	isMakerFolder(folderName) ? packMakerStorage.listAssets() : storage.listAssets(folderName);

/** Asset key -> URL the webview can load; the game's loaders use the key itself when it is missing. */
export const assetUrlMap = writable<Record<string, string>>({});

const portraitOwners = (story: StoryDocument) => [story.player, ...(story.characters ?? [])].filter(Boolean);

export function isAssetUsedByPortrait(story: StoryDocument, assetId: string): boolean {
	if (!assetId) return false;
	return portraitOwners(story).some((owner) => (owner.portraits ?? []).some((p) => p.assetId === assetId));
}

export function collectStoryAssetKeys(story: StoryDocument): string[] {
	const keys: unknown[] = [];
	for (const o of story.mapObjects ?? []) keys.push(o.src);
	for (const t of story.terrains ?? []) keys.push(t.terrainSrc);
	for (const t of story.terrains ?? []) keys.push(t.autoTilesetSrc);
	for (const t of story.terrainTilesets ?? []) keys.push(t.src);
	for (const a of story.animations ?? []) keys.push(a.url);
	for (const a of story.audio ?? []) keys.push(a.key);
	for (const i of story.images ?? []) keys.push(i.url);
	for (const owner of portraitOwners(story)) for (const p of owner.portraits ?? []) keys.push(portraitSource(story, p));
	const nineSlice = (bg: unknown) =>
		(bg as { type?: string; src?: unknown } | undefined)?.type === 'nine-slice' ? (bg as { src: unknown }).src : undefined;
	for (const layout of story.gameUI?.dialogLayouts ?? []) {
		keys.push(nineSlice(layout.textBox?.background));
		keys.push(nineSlice(layout.nameBox?.background));
	}
	for (const layout of story.gameUI?.choiceLayouts ?? []) keys.push(nineSlice(layout.background));
	for (const plugin of story.plugins ?? []) if (plugin.enabled) keys.push(...(plugin.assetKeys ?? []));
	return keys.filter((key): key is string => typeof key === 'string');
}

/**
 * A key whose file cannot be looked up is left out as a missing one is, and handed to `onFailed`
 * with its cause, so one bad file never keeps the rest from loading.
 */
export async function buildAssetUrlMap(
	folderName: string,
	story: StoryDocument,
	onFailed: (key: string, cause: unknown) => void = (key, cause) => console.warn('Could not look up asset file', key, cause)
): Promise<Record<string, string>> {
	const keys = [...new Set([...(await listAssetKeys(folderName)), ...collectStoryAssetKeys(story)])];
	const urls = await Promise.allSettled(keys.map((key) => resolveAssetUrl(key, folderName)));
	const map: Record<string, string> = {};
	keys.forEach((key, i) => {
		const url = urls[i];
		if (url.status === 'rejected') onFailed(key, url.reason);
		else if (url.value) map[key] = url.value;
	});
	return map;
}

/** The story without these audio records, and no sound pool of any owner still naming them. */
export function withoutAudio(story: StoryDocument, ids: readonly string[]): StoryDocument {
	if (ids.length === 0) return story;
	const gone = new Set(ids);
	const strip = <T extends { dialogueSoundProfiles?: { audioIds: string[] }[] }>(owner: T): T =>
		owner?.dialogueSoundProfiles
			? {
					...owner,
					dialogueSoundProfiles: owner.dialogueSoundProfiles.map((p) => ({
						...p,
						audioIds: (p.audioIds ?? []).filter((id) => !gone.has(id))
					}))
				}
			: owner;
	return {
		...story,
		player: strip(story.player),
		characters: (story.characters ?? []).map(strip),
		gameUI: story.gameUI ? { ...story.gameUI, dialogLayouts: (story.gameUI.dialogLayouts ?? []).map(strip) } : story.gameUI,
		audio: (story.audio ?? []).filter((a) => !gone.has(a.id))
	};
}

export function removeAudioAssets(ids: readonly string[]): void {
	if (ids.length > 0) storyStore.update((story) => withoutAudio(story, ids));
}

export const removeAudioAsset = (id: string) => removeAudioAssets([id]);

// The asset library -------------------------------------------------------------------------------

export type AssetCategory =
	| 'Animation'
	| 'Image'
	| 'Audio'
	| 'Tileset'
	| 'Autotile'
	| 'Map object'
	| 'Player'
	| 'NPC'
	| 'Dialogue layout'
	| 'Choices layout';

export const assetCategorySlugs: Readonly<Record<AssetCategory, string>> = Object.freeze({
	Animation: 'animations',
	Image: 'images',
	Audio: 'audio',
	Tileset: 'tilesets',
	Autotile: 'autotiles',
	'Map object': 'map-objects',
	Player: 'player',
	NPC: 'npcs',
	'Dialogue layout': 'dialogue-layouts',
	'Choices layout': 'choices-layouts'
});

export const slugOfCategory = (category: AssetCategory) => assetCategorySlugs[category];

export function categoryOfSlug(slug: string | undefined | null): AssetCategory | undefined {
	return (Object.keys(assetCategorySlugs) as AssetCategory[]).find((c) => assetCategorySlugs[c] === slug);
}

/** The records the asset library lists, of every category. */
export type AssetRecord =
	| AudioRecord
	| ImageRecord
	| AnimationRecord
	| TilesetRecord
	| AutotileRecord
	| MapObjectRecord
	| PlayerRecord
	| CharacterRecord
	| DialogueLayout
	| ChoicesLayout;

export interface AssetEntry {
	category: AssetCategory;
	id: string;
	name: string;
	data: AssetRecord;
	hidden: boolean;
}

export function listStoryAssets(story: StoryDocument, options: { includeHidden?: boolean } = {}): AssetEntry[] {
	const entries: AssetEntry[] = [];
	const add = (category: AssetCategory, list: (AssetRecord & { id: string; name: string; hidden?: boolean })[] | undefined, hideable = false) => {
		for (const record of list ?? []) {
			if (hideable && record.hidden === true && !options.includeHidden) continue;
			entries.push({ category, id: record.id, name: record.name, data: record, hidden: record.hidden === true });
		}
	};
	add('Audio', story.audio, true);
	add('Image', story.images, true);
	add('Animation', story.animations, true);
	add('Tileset', story.terrainTilesets);
	add('Autotile', story.terrains);
	add('Map object', story.mapObjects);
	if (story.player) entries.push({ category: 'Player', id: 'player', name: 'Player', data: story.player, hidden: false });
	add('NPC', story.characters);
	add('Dialogue layout', story.gameUI?.dialogLayouts);
	add('Choices layout', story.gameUI?.choiceLayouts);
	return entries;
}

function replaceLayout(list: 'dialogLayouts' | 'choiceLayouts', record: DialogueLayout | ChoicesLayout) {
	storyStore.update((story) => {
		const layouts = (story.gameUI?.[list] ?? []) as (DialogueLayout | ChoicesLayout)[];
		const index = layouts.findIndex((l) => l.id === record.id);
		if (index < 0) return story;
		const next = [...layouts];
		next[index] = record;
		return { ...story, gameUI: { ...story.gameUI, [list]: next } };
	});
}

export function updateAssetByCategory(entry: AssetEntry, record: AssetRecord): void {
	switch (entry.category) {
		case 'Audio':
			return storyAudio.updateAudio(record as AudioRecord);
		case 'Animation':
			return storyAnimations.updateAnimation(record as AnimationRecord);
		case 'Image':
			return storyImages.updateImage(record as ImageRecord);
		case 'Tileset':
			return storyTilesets.update(record as TilesetRecord);
		case 'Autotile':
			return storyTerrains.updateTerrain(record as AutotileRecord);
		case 'Map object':
			return storyMapObjects.updateMapObject(record as MapObjectRecord);
		case 'NPC':
			return characters.updateCharacter(record as CharacterRecord);
		case 'Player':
			return storyStore.update((story) => ({ ...story, player: record as PlayerRecord }));
		case 'Dialogue layout':
			return replaceLayout('dialogLayouts', record as DialogueLayout);
		case 'Choices layout':
			return replaceLayout('choiceLayouts', record as ChoicesLayout);
	}
}

function removeLayout(list: 'dialogLayouts' | 'choiceLayouts', defaultKey: 'defaultDialogLayoutId' | 'defaultChoiceLayoutId', id: string) {
	storyStore.update((story) => {
		const layouts = ((story.gameUI?.[list] ?? []) as { id: string }[]).filter((l) => l.id !== id);
		const wasDefault = story.gameUI?.[defaultKey] === id;
		return {
			...story,
			gameUI: {
				...story.gameUI,
				[list]: layouts,
				[defaultKey]: wasDefault ? (layouts[0]?.id ?? null) : story.gameUI?.[defaultKey]
			}
		};
	});
}

export function removeAssetByCategory(entry: AssetEntry, record: { id: string }): void {
	switch (entry.category) {
		case 'Audio':
			return removeAudioAssets([record.id]);
		case 'Animation':
			return storyAnimations.removeAnimation(record.id);
		case 'Image':
			return storyImages.removeImage(record.id);
		case 'Tileset':
			return storyTilesets.remove(record.id);
		case 'Autotile':
			return storyTerrains.removeTerrain(record.id);
		case 'Map object':
			return storyMapObjects.removeMapObject(record.id);
		case 'NPC':
			return characters.removeCharacter(record.id);
		case 'Player':
			return;
		case 'Dialogue layout':
			return removeLayout('dialogLayouts', 'defaultDialogLayoutId', record.id);
		case 'Choices layout':
			return removeLayout('choiceLayouts', 'defaultChoiceLayoutId', record.id);
	}
}

export function packInfoOf(entry: AssetEntry): { packName: unknown; author: unknown } | undefined {
	const metadata = (entry.data as { metadata?: unknown }).metadata;
	if (typeof metadata !== 'object' || metadata === null) return undefined;
	const { packName, author } = metadata as { packName?: unknown; author?: unknown };
	return { packName, author };
}
