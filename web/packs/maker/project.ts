// The maker's working pack as plain data: the empty project, reading a stored manifest, new records,
// removing one with its references, and the manifest written back.
import { emptyAnimationSet } from '$story/defaults';
import { toKey } from '$story/ids';
import type { CharacterRecord } from '$story/types';
import { packManifestOf } from '../builder';
import { KIND_WORD, listOfCategory, PACK_LISTS, type PackAssets, type PackCategory, type PackMakerProject, type QmpackManifest } from '../format';

export type { PackMakerProject };

export type MakerPage = 'asset-pack-settings' | PackCategory;

export const SETTINGS_PAGE = 'asset-pack-settings';

const META_FIELDS = ['name', 'description', 'author', 'license'] as const;

export type MakerMeta = PackMakerProject['meta'];

export interface MakerEntry {
	category: PackCategory;
	id: string;
	name: string;
	data: PackAssets[keyof PackAssets][number];
	hidden: boolean;
}

export function makePackAssetId(category: PackCategory): string {
	const uuid = globalThis.crypto?.randomUUID?.();
	const random = uuid ? uuid.slice(0, 8) : Array.from({ length: 8 }, () => Math.floor(Math.random() * 36).toString(36)).join('');
	return `${KIND_WORD[category]}-${random}`;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
	typeof value === 'object' && value !== null && !Array.isArray(value);

export const emptyProject = (): PackMakerProject => normalizeProject({});

/** A project with every meta text and list present; lists are deep copies holding only records. */
export function normalizeProject(value: { meta?: unknown; assets?: unknown }): PackMakerProject {
	const meta = isObject(value.meta) ? value.meta : {};
	const assets = isObject(value.assets) ? value.assets : {};
	const lists = Object.fromEntries(
		PACK_LISTS.map((list) => {
			const records = Array.isArray(assets[list]) ? (assets[list] as unknown[]) : [];
			return [list, structuredClone(records.filter(isObject))];
		})
	) as unknown as PackAssets;
	return {
		meta: Object.fromEntries(META_FIELDS.map((field) => [field, typeof meta[field] === 'string' ? meta[field] : ''])) as MakerMeta,
		assets: lists
	};
}

export const toManifest = (project: PackMakerProject): QmpackManifest => packManifestOf(project);

/** The project a stored or imported manifest holds; a format other than 2 is refused. */
export function projectOfManifest(manifest: unknown): PackMakerProject {
	if (!isObject(manifest)) throw new Error('Invalid pack.json format.');
	if (manifest.formatVersion !== 2) throw new Error(`Unsupported asset pack format version: ${String(manifest.formatVersion)}`);
	return normalizeProject({ meta: manifest, assets: manifest.assets });
}

export function newRecord(category: PackCategory): PackAssets[keyof PackAssets][number] {
	const id = makePackAssetId(category);
	switch (category) {
		case 'images':
			return { id, name: 'Untitled image', url: '' };
		case 'animations':
			return { id, name: 'Untitled animation', url: '', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 };
		case 'audio':
			return { id, name: 'Untitled audio', key: '' };
		case 'tilesets':
			return { id, name: 'Untitled tileset', tileSize: 16, src: '' };
		case 'autotiles':
			return { id, name: 'Untitled autotile', tileSize: 16, terrainSrc: '', autoTilesetSrc: '', terrainMode: 'wang' };
		case 'map-objects':
			return { id, name: 'Untitled map object', src: '', type: 'static', collisionBox: null };
		case 'npcs': {
			const name = 'Untitled NPC';
			const npc: CharacterRecord = {
				id,
				name,
				key: toKey(name),
				description: '',
				animations: [],
				portraits: [],
				dialogueSoundProfiles: [],
				animationSet: emptyAnimationSet()
			};
			return npc;
		}
	}
}

type AnyList = { id: string }[];

export const collectionOf = (project: PackMakerProject, category: PackCategory) =>
	project.assets[listOfCategory(category)] as unknown as AnyList;

/** Appends the category's new record and returns it (the project's own copy). */
export function addAssetTo<T = PackAssets[keyof PackAssets][number]>(project: PackMakerProject, category: PackCategory): T {
	const list = collectionOf(project, category);
	list.push(newRecord(category));
	return list.at(-1) as T;
}

export function entryOf(category: PackCategory, record: { id: string; name?: unknown; hidden?: unknown }): MakerEntry {
	const name = typeof record.name === 'string' ? record.name.trim() : '';
	return { category, id: record.id, name: name || 'Untitled asset', data: record as MakerEntry['data'], hidden: record.hidden === true };
}

const SLOTS = Object.keys(emptyAnimationSet()) as (keyof CharacterRecord['animationSet'])[];

/** Takes an animation out of one NPC: its list, and every movement slot holding it. */
export function dropAnimationFromNpc(npc: CharacterRecord, animationId: string): void {
	npc.animations = (npc.animations ?? []).filter((id) => id !== animationId);
	if (npc.animationSet) for (const slot of SLOTS) if (npc.animationSet[slot] === animationId) npc.animationSet[slot] = '';
}

/** Drops a record, then every NPC reference to it. */
export function removeAssetFrom(project: PackMakerProject, category: PackCategory, id: string): void {
	const list = collectionOf(project, category);
	const index = list.findIndex((record) => record.id === id);
	if (index >= 0) list.splice(index, 1);
	for (const npc of project.assets.npcs) {
		if (category === 'images') {
			for (const portrait of npc.portraits ?? []) if (portrait.sourceType === 'static' && portrait.assetId === id) portrait.assetId = null;
		} else if (category === 'animations') {
			dropAnimationFromNpc(npc, id);
			for (const portrait of npc.portraits ?? []) if (portrait.sourceType === 'animated' && portrait.assetId === id) portrait.assetId = null;
		} else if (category === 'audio') {
			for (const profile of npc.dialogueSoundProfiles ?? []) profile.audioIds = (profile.audioIds ?? []).filter((audioId) => audioId !== id);
		}
	}
}

/** Animations and audio that NPCs use are theirs; the category pages leave them out. */
export function usedByNpcs(project: PackMakerProject): { animations: Set<string>; audio: Set<string> } {
	const animations = new Set<string>();
	const audio = new Set<string>();
	for (const npc of project.assets.npcs) {
		for (const id of npc.animations ?? []) animations.add(id);
		for (const slot of SLOTS) if (npc.animationSet?.[slot]) animations.add(npc.animationSet[slot]);
		for (const profile of npc.dialogueSoundProfiles ?? []) for (const id of profile.audioIds ?? []) audio.add(id);
	}
	return { animations, audio };
}

/** The records a category page lists and counts: not hidden, and not an NPC's own animation or sound. */
export function visibleRecords(project: PackMakerProject, category: PackCategory): { id: string }[] {
	const used = usedByNpcs(project);
	return collectionOf(project, category).filter((record) => {
		if ((record as { hidden?: unknown }).hidden === true) return false;
		if (category === 'animations') return !used.animations.has(record.id);
		if (category === 'audio') return !used.audio.has(record.id);
		return true;
	});
}

/** Whether importing over the project would lose anything. */
export const hasContent = (project: PackMakerProject) =>
	META_FIELDS.some((field) => project.meta[field] !== '') || PACK_LISTS.some((list) => project.assets[list].length > 0);
