// Copies a pack's records into the open project: files first under fresh keys, then the record
// under its pack id, an NPC after the animations, images and sounds it uses.
import { get } from 'svelte/store';
import { makeId } from '$story/ids';
import { writeAsset } from '$story/storage/facade';
import { isSafeAssetKey } from '$story/storage/names';
import {
	storyAnimations,
	storyAudio,
	storyMapObjects,
	storyStore,
	storyTerrains,
	storyTilesets
} from '$story/store';
import type {
	AnimationRecord,
	AssetPackInfo,
	AudioRecord,
	AutotileRecord,
	CharacterRecord,
	ImageRecord,
	MapObjectRecord,
	PortraitRecord,
	StoryDocument,
	TilesetRecord
} from '$story/types';
import { normalizePackPath, type PackCategory, type QmpackManifest } from './format';
import { entryKey, listPackEntries, type OpenPack, type PackEntry, type PackRecord } from './open-pack';

const KIND_WORD: Record<PackCategory, string> = {
	images: 'image',
	animations: 'animation',
	audio: 'audio',
	tilesets: 'tileset',
	autotiles: 'autotile',
	'map-objects': 'map-object',
	npcs: 'npc'
};

export const IMPORT_ORDER: readonly PackCategory[] = ['animations', 'images', 'audio', 'tilesets', 'autotiles', 'map-objects', 'npcs'];

type StoryListKey = 'images' | 'animations' | 'audio' | 'terrainTilesets' | 'terrains' | 'mapObjects' | 'characters';

const STORY_LIST: Record<PackCategory, StoryListKey> = {
	images: 'images',
	animations: 'animations',
	audio: 'audio',
	tilesets: 'terrainTilesets',
	autotiles: 'terrains',
	'map-objects': 'mapObjects',
	npcs: 'characters'
};

const DEFAULT_PORTRAIT_ANIMATION = { frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 };

/** Longest file name kept in a written key; a data: URL's last segment can run far past what file systems take. */
export const MAX_WRITTEN_NAME = 100;

interface PackImportSession {
	idMapByCategory: Record<PackCategory, Map<string, string>>;
	entriesByKey: Map<string, PackEntry>;
	inProgress: Set<string>;
}

const sessions = new WeakMap<OpenPack, PackImportSession>();

function sessionOf(pack: OpenPack): PackImportSession {
	let session = sessions.get(pack);
	if (!session) {
		session = {
			idMapByCategory: Object.fromEntries(IMPORT_ORDER.map((c) => [c, new Map()])) as PackImportSession['idMapByCategory'],
			entriesByKey: new Map(listPackEntries(pack.manifest).map((entry) => [entryKey(entry), entry])),
			inProgress: new Set()
		};
		sessions.set(pack, session);
	}
	return session;
}

export function assetPackInfo(manifest: QmpackManifest): AssetPackInfo {
	const info: AssetPackInfo = { packName: manifest.name };
	if (manifest.author) info.author = manifest.author;
	if (manifest.license) info.license = manifest.license;
	return info;
}

function randomPart(): string {
	const digits = crypto.getRandomValues(new Uint8Array(8));
	return Array.from(digits, (d) => (d % 36).toString(36)).join('');
}

/** A file name every file system takes: ASCII letters, digits, ".", "_" and "-", at most 100 characters. */
export function writtenFileName(path: string): string {
	const name = (path.split('/').filter(Boolean).at(-1) ?? 'asset').replace(/[^A-Za-z0-9._-]/g, '-');
	if (name.length <= MAX_WRITTEN_NAME) return name;
	const dot = name.lastIndexOf('.');
	const extension = dot > 0 && name.length - dot <= 16 ? name.slice(dot) : '';
	return name.slice(0, MAX_WRITTEN_NAME - extension.length) + extension;
}

export const newAssetKey = (category: PackCategory, path: string) =>
	encodeURIComponent(`${KIND_WORD[category]}-${randomPart()}-${writtenFileName(path)}`);

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);
const slotsOf = (set: unknown): string[] =>
	set && typeof set === 'object' ? Object.values(set).filter((v): v is string => typeof v === 'string' && v !== '') : [];

interface NpcUses {
	animations: string[];
	images: string[];
	audio: string[];
}

function npcUses(npc: Partial<CharacterRecord>): NpcUses {
	const portraits = (npc.portraits ?? []) as Partial<PortraitRecord>[];
	const portraitIds = (animated: boolean) =>
		portraits
			.filter((p) => (p.sourceType === 'animated') === animated && typeof p.assetId === 'string' && p.assetId !== '')
			.map((p) => p.assetId as string);
	return {
		animations: [...texts(npc.animations), ...slotsOf(npc.animationSet), ...portraitIds(true)],
		images: portraitIds(false),
		audio: (npc.dialogueSoundProfiles ?? []).flatMap((profile) => texts(profile?.audioIds))
	};
}

const idsIn = (story: StoryDocument, category: PackCategory) =>
	((story[STORY_LIST[category]] ?? []) as { id: string }[]).map((record) => record.id);

function assertFreeId(category: PackCategory, id: string): void {
	if (idsIn(get(storyStore), category).includes(id)) throw new Error(`Asset with ID ${JSON.stringify(id)} already exists`);
}

/** Rewrites references to written keys; one naming no file of the pack stays only when it is a plain asset key. */
function referenceRewriter(written: Map<string, string>) {
	return (reference: unknown): string => {
		if (typeof reference !== 'string' || reference.trim() === '') return '';
		return written.get(normalizePackPath(reference)) ?? (isSafeAssetKey(reference) ? reference : '');
	};
}

/** Writes the files of the entry the pack holds; a reference to any other file is judged by `referenceRewriter`. */
async function writeEntryFiles(entry: PackEntry, pack: OpenPack, folderName: string): Promise<Map<string, string>> {
	const written = new Map<string, string>();
	for (const path of entry.filePaths) {
		const bytes = pack.files.get(path);
		if (!bytes) continue;
		const key = newAssetKey(entry.category, path);
		await writeAsset(folderName, key, bytes);
		written.set(path, key);
	}
	return written;
}

const mergedMetadata = (record: PackRecord, info: AssetPackInfo): AssetPackInfo => ({
	...((record.metadata as AssetPackInfo | undefined) ?? {}),
	...info
});

function addNpc(data: PackRecord, session: PackImportSession, rewrite: (ref: unknown) => string, info: AssetPackInfo): void {
	const maps = session.idMapByCategory;
	const through = (map: Map<string, string>) => (id: string) => map.get(id) ?? id;
	const animationId = through(maps.animations);
	const npc = structuredClone(data) as unknown as CharacterRecord;
	npc.animations = texts(npc.animations).map(animationId);
	if (npc.animationSet)
		npc.animationSet = Object.fromEntries(
			Object.entries(npc.animationSet).map(([slot, id]) => [slot, typeof id === 'string' && id !== '' ? animationId(id) : id])
		) as unknown as CharacterRecord['animationSet'];
	if (npc.dialogueSoundProfiles)
		npc.dialogueSoundProfiles = npc.dialogueSoundProfiles.map((profile) => ({
			...profile,
			audioIds: texts(profile.audioIds).map(through(maps.audio))
		}));

	const story = get(storyStore);
	const animationIds = idsIn(story, 'animations');
	const imageIds = idsIn(story, 'images');
	const newAnimations: AnimationRecord[] = [];
	const newImages: ImageRecord[] = [];
	if (npc.portraits)
		npc.portraits = npc.portraits.map((portrait) => {
			const { src, animationConfig, ...rest } = portrait;
			const animated = portrait.sourceType === 'animated';
			if (typeof portrait.assetId === 'string' && portrait.assetId !== '')
				return { ...rest, assetId: through(animated ? maps.animations : maps.images)(portrait.assetId) };
			if (typeof src !== 'string' || src.trim() === '') return { ...rest, assetId: null };
			const name = (typeof portrait.name === 'string' && portrait.name) || 'Dialogue portrait';
			if (animated) {
				const id = makeId('animation', [...animationIds, ...newAnimations.map((a) => a.id)]);
				const config = { ...DEFAULT_PORTRAIT_ANIMATION, ...(animationConfig ? pickAnimationConfig(animationConfig) : {}) };
				newAnimations.push({ id, name, url: rewrite(src), ...config, hidden: true, metadata: info });
				return { ...rest, assetId: id };
			}
			const id = makeId('image', [...imageIds, ...newImages.map((i) => i.id)]);
			newImages.push({ id, name, url: rewrite(src), hidden: true, metadata: info });
			return { ...rest, assetId: id };
		});
	npc.metadata = info;

	const uses = npcUses(npc);
	const hide = <T extends { id: string; hidden?: boolean }>(records: T[] | undefined, ids: string[]) =>
		(records ?? []).map((record) => (ids.includes(record.id) ? { ...record, hidden: true } : record));
	storyStore.update((current) => ({
		...current,
		images: hide([...(current.images ?? []), ...newImages], uses.images),
		animations: hide([...(current.animations ?? []), ...newAnimations], uses.animations),
		audio: hide(current.audio, uses.audio),
		characters: [...(current.characters ?? []), npc]
	}));
}

function pickAnimationConfig(config: Partial<typeof DEFAULT_PORTRAIT_ANIMATION>) {
	const picked: Partial<typeof DEFAULT_PORTRAIT_ANIMATION> = {};
	for (const field of Object.keys(DEFAULT_PORTRAIT_ANIMATION) as (keyof typeof DEFAULT_PORTRAIT_ANIMATION)[])
		if (typeof config[field] === 'number' && Number.isFinite(config[field])) picked[field] = config[field];
	return picked;
}

function addRecord(entry: PackEntry, session: PackImportSession, rewrite: (ref: unknown) => string, info: AssetPackInfo): void {
	const data = structuredClone(entry.data);
	switch (entry.category) {
		case 'images':
			storyStore.update((story) => ({
				...story,
				images: [...(story.images ?? []), { ...data, url: rewrite(data.url), metadata: info } as unknown as ImageRecord]
			}));
			return;
		case 'animations':
			storyAnimations.addAnimation({ ...data, url: rewrite(data.url), metadata: info } as unknown as AnimationRecord);
			return;
		case 'audio':
			storyAudio.addAudio({ ...data, key: rewrite(data.key), metadata: info } as unknown as AudioRecord);
			return;
		case 'tilesets':
			storyTilesets.add({ ...data, src: rewrite(data.src), metadata: mergedMetadata(data, info) } as unknown as TilesetRecord);
			return;
		case 'autotiles':
			storyTerrains.addTerrain({
				...data,
				terrainSrc: rewrite(data.terrainSrc),
				autoTilesetSrc: rewrite(data.autoTilesetSrc),
				metadata: mergedMetadata(data, info)
			} as unknown as AutotileRecord);
			return;
		case 'map-objects':
			storyMapObjects.addMapObject({ ...data, src: rewrite(data.src), metadata: mergedMetadata(data, info) } as unknown as MapObjectRecord);
			return;
		case 'npcs':
			addNpc(data, session, rewrite, info);
	}
}

async function importThroughSession(entry: PackEntry, pack: OpenPack, folderName: string, session: PackImportSession): Promise<string> {
	const map = session.idMapByCategory[entry.category];
	const done = map.get(entry.id);
	if (done !== undefined) return done;
	const key = entryKey(entry);
	if (session.inProgress.has(key)) return entry.id;
	session.inProgress.add(key);
	try {
		if (entry.category === 'npcs') {
			const uses = npcUses(entry.data as unknown as CharacterRecord);
			const dependencies: [PackCategory, string[]][] = [
				['animations', uses.animations],
				['images', uses.images],
				['audio', uses.audio]
			];
			for (const [category, ids] of dependencies)
				for (const id of ids) {
					const dependency = session.entriesByKey.get(`${category}:${id}`);
					if (dependency && !session.idMapByCategory[category].has(id)) await importThroughSession(dependency, pack, folderName, session);
				}
		}
		// Checked before any file is written, so a refused entry leaves nothing behind.
		assertFreeId(entry.category, entry.id);
		const written = await writeEntryFiles(entry, pack, folderName);
		assertFreeId(entry.category, entry.id);
		addRecord(entry, session, referenceRewriter(written), assetPackInfo(pack.manifest));
		map.set(entry.id, entry.id);
		return entry.id;
	} finally {
		session.inProgress.delete(key);
	}
}

export const importPackEntry = (entry: PackEntry, pack: OpenPack, folderName: string) =>
	importThroughSession(entry, pack, folderName, sessionOf(pack));

export interface PackImportResult {
	added: number;
	errors: string[];
}

export async function importPackEntries(entries: PackEntry[], pack: OpenPack, folderName: string): Promise<PackImportResult> {
	const rank = (entry: PackEntry) => {
		const index = IMPORT_ORDER.indexOf(entry.category);
		return index < 0 ? IMPORT_ORDER.length : index;
	};
	const ordered = [...entries].sort((a, b) => rank(a) - rank(b));
	const result: PackImportResult = { added: 0, errors: [] };
	for (const entry of ordered) {
		try {
			await importPackEntry(entry, pack, folderName);
			result.added++;
		} catch (error) {
			result.errors.push(`[${entryKey(entry)}] ${entry.name}: ${error instanceof Error ? error.message : String(error)}`);
		}
	}
	return result;
}
