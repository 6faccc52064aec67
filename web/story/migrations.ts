// Brings older "story.json" documents to the current schema, one version at a time, in memory;
// the stored file is backed up before anything is written back. Steps never touch storage.
import { latestStorySchemaVersion } from './defaults';
import { assertStoryObject, checkStoryShape } from './shape';
import type { AnimationRecord, ImageRecord, PortraitRecord, StoryDocument } from './types';

type Doc = StoryDocument & Record<string, unknown>;
type Obj = Record<string, unknown>;

export function getStorySchemaVersion(story: unknown): number {
	const version = (story as { metadata?: { schemaVersion?: unknown } } | null)?.metadata?.schemaVersion;
	return typeof version === 'number' && Number.isInteger(version) && version >= 0 ? version : 0;
}

export const isStorySchemaSupported = (story: unknown) => getStorySchemaVersion(story) <= latestStorySchemaVersion;

export class UnsupportedStorySchemaVersionError extends Error {
	constructor(
		readonly schemaVersion: number,
		readonly latestSchemaVersion = latestStorySchemaVersion
	) {
		super(
			`This project uses story schema version ${schemaVersion}, but this version of QM Maker only supports up to ${latestSchemaVersion}.`
		);
		this.name = 'UnsupportedStorySchemaVersionError';
	}
}

export interface MigrationResult {
	story: StoryDocument;
	migrated: boolean;
	fromSchemaVersion: number;
	toSchemaVersion: number;
}

const isObject = (value: unknown): value is Obj => typeof value === 'object' && value !== null && !Array.isArray(value);
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const withVersion = (story: Doc, version: number): Doc => ({
	...story,
	metadata: { ...(isObject(story.metadata) ? story.metadata : {}), schemaVersion: version }
});

/** An id from `base` that is not in `taken`; the chosen id is added to `taken`. */
export function idFromBase(base: string, taken: Set<string>): string {
	let id = base
		.trim()
		.toLowerCase()
		.replace(/[^a-z0-9]+/g, '-')
		.replace(/^-/, '')
		.replace(/-$/, '');
	if (id === '') id = 'asset';
	let candidate = id;
	for (let n = 2; taken.has(candidate); n++) candidate = `${id}-${n}`;
	taken.add(candidate);
	return candidate;
}

const positive = (value: unknown, fallback: number) =>
	typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback;
const nonNegative = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : 0);

// Works on copies of what it changes; everything else is shared with the input, never changed.
function migrateToV2(input: Doc): Doc {
	const story = { ...input };
	const hadImages = Array.isArray(story.images);
	const hadAnimations = Array.isArray(story.animations);
	const images: ImageRecord[] = hadImages ? [...(story.images as ImageRecord[])] : [];
	const animations: AnimationRecord[] = hadAnimations ? [...story.animations] : [];
	const imageIds = new Set(images.map((i) => i.id));
	const animationIds = new Set(animations.map((a) => a.id));
	const hideImages = new Set<string>();
	const hideAnimations = new Set<string>();
	const hideAudio = new Set<string>();
	let addedImages = false;
	let addedAnimations = false;

	const profilesOf = (owner: unknown) => (isObject(owner) && Array.isArray(owner.dialogueSoundProfiles) ? owner.dialogueSoundProfiles : []);
	const owners = [story.player, ...(story.characters ?? []), ...(story.gameUI?.dialogLayouts ?? [])];
	for (const owner of owners)
		for (const profile of profilesOf(owner))
			if (isObject(profile) && Array.isArray(profile.audioIds))
				for (const id of profile.audioIds) if (typeof id === 'string') hideAudio.add(id);

	function migratePortrait(portrait: Obj, owner: string): PortraitRecord {
		const sourceType = portrait.sourceType === 'animated' ? 'animated' : 'static';
		let assetId: string | null = text(portrait.assetId) || null;
		const src = text(portrait.src);
		const name = text(portrait.name);
		if (!assetId && src) {
			if (sourceType === 'animated') {
				const config = isObject(portrait.animationConfig) ? portrait.animationConfig : {};
				const frame = {
					frameWidth: positive(config.frameWidth, 16),
					frameHeight: positive(config.frameHeight, 16),
					frameRate: positive(config.frameRate, 4),
					margin: nonNegative(config.margin),
					spacing: nonNegative(config.spacing)
				};
				const existing = animations.find(
					(a) =>
						a.hidden === true &&
						a.url === src &&
						a.frameWidth === frame.frameWidth &&
						a.frameHeight === frame.frameHeight &&
						a.frameRate === frame.frameRate &&
						a.margin === frame.margin &&
						a.spacing === frame.spacing
				);
				if (existing) assetId = existing.id;
				else {
					assetId = idFromBase(`portrait-animation-${owner}-${text(portrait.id)}`, animationIds);
					animations.push({ id: assetId, name: name || 'Dialogue portrait', url: src, ...frame, hidden: true });
					addedAnimations = true;
				}
			} else {
				const existing = images.find((i) => i.hidden === true && i.url === src);
				if (existing) assetId = existing.id;
				else {
					assetId = idFromBase(`portrait-image-${owner}-${text(portrait.id)}`, imageIds);
					images.push({ id: assetId, name: name || 'Dialogue portrait', url: src, hidden: true });
					addedImages = true;
				}
			}
		}
		if (assetId) (sourceType === 'animated' ? hideAnimations : hideImages).add(assetId);
		return { id: portrait.id as string, name: portrait.name as string, key: portrait.key as string, sourceType, assetId };
	}

	function migrateOwner(owner: Obj, ownerId: string): Obj {
		const next = { ...owner };
		if (Array.isArray(owner.portraits))
			next.portraits = owner.portraits.map((p) => (isObject(p) ? migratePortrait(p, ownerId) : p));
		if (Array.isArray(owner.animations)) for (const id of owner.animations) if (typeof id === 'string') hideAnimations.add(id);
		if (isObject(owner.animationSet))
			for (const value of Object.values(owner.animationSet)) if (typeof value === 'string' && value) hideAnimations.add(value);
		return next;
	}

	if (isObject(story.player)) story.player = migrateOwner(story.player, 'player') as unknown as Doc['player'];
	if (Array.isArray(story.characters))
		story.characters = story.characters.map((c) => (isObject(c) ? migrateOwner(c, text(c.id)) : c)) as Doc['characters'];

	if (hadImages || addedImages) story.images = images.map((i) => (hideImages.has(i.id) ? { ...i, hidden: true } : i));
	if (hadAnimations || addedAnimations)
		story.animations = animations.map((a) => (hideAnimations.has(a.id) ? { ...a, hidden: true } : a));
	if (Array.isArray(story.audio)) story.audio = story.audio.map((a) => (hideAudio.has(a.id) ? { ...a, hidden: true } : a));
	return withVersion(story, 2);
}

const directionKeys = ['up', 'down', 'left', 'right', 'idleUp', 'idleDown', 'idleLeft', 'idleRight'] as const;

function convertEntry(entry: unknown): unknown {
	if (!isObject(entry)) return entry;
	if (entry.isConditional === true && Array.isArray(entry.actions)) return { ...entry, actions: convertList(entry.actions) };
	const type = text(entry.type);
	if (type.startsWith('plugin:')) return entry;
	if (type === 'playNpcAnimationAction') {
		const a = entry.animation;
		if (isObject(a) && typeof a.inGameCharacterId === 'string' && typeof a.animationId === 'string') return entry;
		const { inGameCharacterId, animationId, ...rest } = entry;
		return { ...rest, animation: { inGameCharacterId: text(inGameCharacterId), animationId: text(animationId) } };
	}
	if (type === 'setNpcMovementAnimationsAction') {
		const s = entry.animationSet;
		if (isObject(s) && typeof s.inGameCharacterId === 'string' && isObject(s.animations)) return entry;
		const rest: Obj = { ...entry };
		const animations: Obj = {};
		for (const key of directionKeys) {
			animations[key] = text(entry[key]);
			delete rest[key];
		}
		delete rest.inGameCharacterId;
		return { ...rest, animationSet: { inGameCharacterId: text(entry.inGameCharacterId), animations } };
	}
	return entry;
}

const convertList = (list: unknown): unknown[] => (Array.isArray(list) ? list.map(convertEntry) : []);

function migrateToV3(story: Doc): Doc {
	const next = { ...story };
	if (Array.isArray(story.maps))
		next.maps = story.maps.map((map) => {
			if (!isObject(map)) return map;
			const out: Obj = { ...map, initialActions: convertList(map.initialActions) };
			if (Array.isArray(map.storyEvents))
				out.storyEvents = map.storyEvents.map((event) => (isObject(event) ? { ...event, actions: convertList(event.actions) } : event));
			return out;
		}) as Doc['maps'];
	return withVersion(next, 3);
}

export const storySchemaMigrations: Record<number, (story: StoryDocument) => StoryDocument> = {
	1: (story) => withVersion(story as Doc, 1),
	2: (story) => migrateToV2(story as Doc),
	3: (story) => migrateToV3(story as Doc)
};

/** Applies the steps after `from` up to the latest version, without any backup. */
export function applyMigrations(story: StoryDocument, from: number): StoryDocument {
	let current = story;
	for (let n = from + 1; n <= latestStorySchemaVersion; n++) {
		const step = storySchemaMigrations[n];
		if (!step) throw new Error(`Missing story schema migration ${n}.`);
		current = step(current);
	}
	return withVersion(current as Doc, latestStorySchemaVersion);
}

/** A step that trips over a malformed document is explained by the document's first bad field. */
function migrateExplained(story: StoryDocument, from: number): StoryDocument {
	try {
		return applyMigrations(story, from);
	} catch (error) {
		checkStoryShape(story);
		throw error;
	}
}

/**
 * Migrates in memory and checks the result's shape; only a document that passes is backed up with
 * `backup`, so a refused one leaves storage untouched. The caller writes the result back.
 */
export async function migrateStoryWith(
	story: StoryDocument,
	backup: (schemaVersion: number) => Promise<void>
): Promise<MigrationResult> {
	assertStoryObject(story);
	const from = getStorySchemaVersion(story);
	if (from > latestStorySchemaVersion) throw new UnsupportedStorySchemaVersionError(from);
	const migrated = from < latestStorySchemaVersion;
	const result = checkStoryShape(migrated ? migrateExplained(story, from) : story);
	if (migrated) await backup(from);
	return { story: result, migrated, fromSchemaVersion: from, toSchemaVersion: latestStorySchemaVersion };
}
