// Copies a pack's records into the open project: files first under fresh keys, then the record
// under its pack id, an NPC after the animations, images and sounds it uses.
import { get } from 'svelte/store';
import { makeId } from '$story/ids';
import { writeAsset, writeAssets } from '$story/storage/facade';
import type { AssetContent } from '$story/storage/backend';
import { isSafeAssetKey } from '$story/storage/names';
import { storyStore } from '$story/store';
import type {
	AnimationRecord,
	AssetPackInfo,
	CharacterRecord,
	ImageRecord,
	PortraitRecord,
	StoryDocument,
} from '$story/types';
import { KIND_WORD, normalizePackPath, type PackCategory, type QmpackManifest } from './format';
import type { PackFile } from './archive';
import { entryKey, listPackEntries, type OpenPack, type PackEntry, type PackRecord } from './open-pack';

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

type Listed = { id: string; hidden?: boolean };
type Additions = Partial<Record<StoryListKey, Listed[]>>;
type HidableList = 'images' | 'animations' | 'audio';

/**
 * The records one import adds, put into the story in a single update at its end: every update
 * wakes each view of the story, which for a whole pack cost far more than writing its files.
 * Records keep the order in which their entries began.
 */
class PendingRecords {
	private readonly slots: Additions[] = [];
	private readonly hidden: Record<HidableList, Set<string>> = { images: new Set(), animations: new Set(), audio: new Set() };
	/** The ids of a story's list, made once per list: an edit makes a new list. */
	private readonly storedIds = new WeakMap<Listed[], Set<string>>();

	/** Where the records of one entry go. */
	slot(): Additions {
		const slot: Additions = {};
		this.slots.push(slot);
		return slot;
	}

	ids(list: StoryListKey): string[] {
		const story = get(storyStore);
		const stored = ((story[list] ?? []) as Listed[]).map((record) => record.id);
		return [...stored, ...this.slots.flatMap((slot) => (slot[list] ?? []).map((record) => record.id))];
	}

	/** Whether the story or a record still to be added holds `id`; asked once or twice per entry of a whole pack. */
	has(list: StoryListKey, id: string): boolean {
		const records = (get(storyStore)[list] ?? []) as Listed[];
		let stored = this.storedIds.get(records);
		if (!stored || stored.size !== records.length) {
			stored = new Set(records.map((record) => record.id));
			this.storedIds.set(records, stored);
		}
		return stored.has(id) || this.slots.some((slot) => slot[list]?.some((record) => record.id === id));
	}

	hide(list: HidableList, ids: string[]): void {
		for (const id of ids) this.hidden[list].add(id);
	}

	/** Adds the records after those the story holds by then, so edits made meanwhile stay. */
	commit(): void {
		const lists = [...new Set(this.slots.flatMap((slot) => Object.keys(slot) as StoryListKey[]))];
		if (lists.length === 0 && Object.values(this.hidden).every((ids) => ids.size === 0)) return;
		storyStore.update((story) => {
			const next: StoryDocument = { ...story };
			for (const list of lists)
				(next as Record<StoryListKey, Listed[]>)[list] = [
					...((story[list] ?? []) as Listed[]),
					...this.slots.flatMap((slot) => slot[list] ?? [])
				];
			for (const [list, ids] of Object.entries(this.hidden) as [HidableList, Set<string>][])
				if (ids.size > 0)
					(next as Record<HidableList, Listed[]>)[list] = ((next[list] ?? []) as Listed[]).map((record) =>
						ids.has(record.id) ? { ...record, hidden: true } : record
					);
			return next;
		});
	}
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

function assertFreeId(pending: PendingRecords, category: PackCategory, id: string): void {
	if (pending.has(STORY_LIST[category], id)) throw new Error(`Asset with ID ${JSON.stringify(id)} already exists`);
}

/** Rewrites references to written keys; one naming no file of the pack stays only when it is a plain asset key. */
function referenceRewriter(written: Map<string, string>) {
	return (reference: unknown): string => {
		if (typeof reference !== 'string' || reference.trim() === '') return '';
		return written.get(normalizePackPath(reference)) ?? (isSafeAssetKey(reference) ? reference : '');
	};
}

/** What a pack file is written from: the span the host copies when it lies on disk, else its bytes. */
const writtenContent = async (file: PackFile): Promise<AssetContent> => file.span ?? (await file.bytes());

/** The files of the entry the pack holds, by the fresh key each is written under. */
async function plannedFiles(entry: PackEntry, pack: OpenPack): Promise<{ keys: Map<string, string>; files: Map<string, AssetContent> }> {
	const keys = new Map<string, string>();
	const files = new Map<string, AssetContent>();
	for (const path of entry.filePaths) {
		const file = pack.files.get(path);
		if (!file) continue;
		const key = newAssetKey(entry.category, path);
		keys.set(path, key);
		files.set(key, await writtenContent(file));
	}
	return { keys, files };
}

/** Writes the files of the entry the pack holds; a reference to any other file is judged by `referenceRewriter`. */
async function writeEntryFiles(entry: PackEntry, pack: OpenPack, folderName: string): Promise<Map<string, string>> {
	const { keys, files } = await plannedFiles(entry, pack);
	for (const [key, content] of files) await writeAsset(folderName, key, content);
	return keys;
}

const mergedMetadata = (record: PackRecord, info: AssetPackInfo): AssetPackInfo => ({
	...((record.metadata as AssetPackInfo | undefined) ?? {}),
	...info
});

/** What adding one entry's records needs: its references rewritten, and where its records go. */
interface RecordTarget {
	session: PackImportSession;
	rewrite: (ref: unknown) => string;
	info: AssetPackInfo;
	pending: PendingRecords;
	slot: Additions;
}

function addNpc(data: PackRecord, { session, rewrite, info, pending, slot }: RecordTarget): void {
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

	const animationIds = pending.ids('animations');
	const imageIds = pending.ids('images');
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
	(slot.images ??= []).push(...newImages);
	(slot.animations ??= []).push(...newAnimations);
	(slot.characters ??= []).push(npc);
	pending.hide('images', uses.images);
	pending.hide('animations', uses.animations);
	pending.hide('audio', uses.audio);
}

function pickAnimationConfig(config: Partial<typeof DEFAULT_PORTRAIT_ANIMATION>) {
	const picked: Partial<typeof DEFAULT_PORTRAIT_ANIMATION> = {};
	for (const field of Object.keys(DEFAULT_PORTRAIT_ANIMATION) as (keyof typeof DEFAULT_PORTRAIT_ANIMATION)[])
		if (typeof config[field] === 'number' && Number.isFinite(config[field])) picked[field] = config[field];
	return picked;
}

/** The story record of a pack entry other than an NPC, its file references rewritten. */
function storyRecord(entry: PackEntry, data: PackRecord, rewrite: (ref: unknown) => string, info: AssetPackInfo): PackRecord {
	switch (entry.category) {
		case 'images':
		case 'animations':
			return { ...data, url: rewrite(data.url), metadata: info };
		case 'audio':
			return { ...data, key: rewrite(data.key), metadata: info };
		case 'tilesets':
		case 'map-objects':
			return { ...data, src: rewrite(data.src), metadata: mergedMetadata(data, info) };
		case 'autotiles':
			return {
				...data,
				terrainSrc: rewrite(data.terrainSrc),
				autoTilesetSrc: rewrite(data.autoTilesetSrc),
				metadata: mergedMetadata(data, info)
			};
		case 'npcs':
			throw new Error('an NPC is added with its dependencies');
	}
}

function addRecord(entry: PackEntry, target: RecordTarget): void {
	const data = structuredClone(entry.data);
	if (entry.category === 'npcs') return addNpc(data, target);
	(target.slot[STORY_LIST[entry.category]] ??= []).push(storyRecord(entry, data, target.rewrite, target.info) as Listed);
}

async function importThroughSession(
	entry: PackEntry,
	pack: OpenPack,
	folderName: string,
	session: PackImportSession,
	pending: PendingRecords
): Promise<string> {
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
					if (dependency && !session.idMapByCategory[category].has(id))
						await importThroughSession(dependency, pack, folderName, session, pending);
				}
		}
		const slot = pending.slot();
		// Checked before any file is written, so a refused entry leaves nothing behind.
		assertFreeId(pending, entry.category, entry.id);
		const written = await writeEntryFiles(entry, pack, folderName);
		assertFreeId(pending, entry.category, entry.id);
		addRecord(entry, { session, rewrite: referenceRewriter(written), info: assetPackInfo(pack.manifest), pending, slot });
		map.set(entry.id, entry.id);
		return entry.id;
	} finally {
		session.inProgress.delete(key);
	}
}

/**
 * Entries other than NPCs need nothing of each other (ids are unique within a pack's list), so the
 * files of all of them are written in one batch; an entry refused before it leaves no file behind.
 * Resolves with the error of each entry that failed; the others are added.
 */
async function importSideBySide(
	entries: PackEntry[],
	pack: OpenPack,
	folderName: string,
	session: PackImportSession,
	pending: PendingRecords
): Promise<Map<PackEntry, unknown>> {
	const failures = new Map<PackEntry, unknown>();
	const planned: { entry: PackEntry; slot: Additions; keys: Map<string, string> }[] = [];
	const batch = new Map<string, AssetContent>();
	for (const entry of entries) {
		if (session.idMapByCategory[entry.category].has(entry.id) || session.inProgress.has(entryKey(entry))) continue;
		const slot = pending.slot();
		try {
			assertFreeId(pending, entry.category, entry.id);
		} catch (error) {
			failures.set(entry, error);
			continue;
		}
		const { keys, files } = await plannedFiles(entry, pack);
		for (const [key, content] of files) batch.set(key, content);
		planned.push({ entry, slot, keys });
	}
	let writeFailure: { error: unknown } | null = null;
	try {
		await writeAssets(folderName, batch);
	} catch (error) {
		writeFailure = { error };
	}
	const info = assetPackInfo(pack.manifest);
	for (const { entry, slot, keys } of planned) {
		try {
			if (writeFailure && keys.size > 0) throw writeFailure.error;
			assertFreeId(pending, entry.category, entry.id);
			addRecord(entry, { session, rewrite: referenceRewriter(keys), info, pending, slot });
			session.idMapByCategory[entry.category].set(entry.id, entry.id);
		} catch (error) {
			failures.set(entry, error);
		}
	}
	return failures;
}

export async function importPackEntry(entry: PackEntry, pack: OpenPack, folderName: string): Promise<string> {
	const pending = new PendingRecords();
	try {
		return await importThroughSession(entry, pack, folderName, sessionOf(pack), pending);
	} finally {
		// Dependencies added before a failure keep their records, as their files are written.
		pending.commit();
	}
}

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
	const session = sessionOf(pack);
	const pending = new PendingRecords();
	const fail = (entry: PackEntry, error: unknown) =>
		result.errors.push(`[${entryKey(entry)}] ${entry.name}: ${error instanceof Error ? error.message : String(error)}`);
	try {
		const independent = ordered.filter((entry) => entry.category !== 'npcs');
		const failures = await importSideBySide(independent, pack, folderName, session, pending);
		for (const entry of independent) {
			if (failures.has(entry)) fail(entry, failures.get(entry));
			else result.added++;
		}
		// NPCs follow one by one, after what they use.
		for (const entry of ordered.filter((e) => e.category === 'npcs')) {
			try {
				await importThroughSession(entry, pack, folderName, session, pending);
				result.added++;
			} catch (error) {
				fail(entry, error);
			}
		}
	} finally {
		pending.commit();
	}
	return result;
}
