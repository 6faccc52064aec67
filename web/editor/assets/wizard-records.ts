// The records the creation wizards append: names, defaults and field order.
import { defaultAnimationConfig, emptyAnimationSet } from '$story/defaults';
import { makeId, toKey } from '$story/ids';
import type {
	AnimationConfig,
	AnimationRecord,
	AnimationSet,
	AssetPackInfo,
	AudioRecord,
	AutotileRecord,
	CharacterRecord,
	CollisionBox,
	ImageRecord,
	MapObjectRecord,
	TilesetRecord
} from '$story/types';
import type { AnimationRole } from './animation-rows';

export const DEFAULT_FRAME_RATE = 4;

const positiveNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value > 0;

/** The trimmed name, or the fallback when it is blank. */
export const nameOr = (name: unknown, fallback: string) => (typeof name === 'string' && name.trim() !== '' ? name.trim() : fallback);

/** The active map's tile size, else 16. */
export const defaultTileSize = (map: { tileSize?: unknown } | null | undefined) => (positiveNumber(map?.tileSize) ? map.tileSize : 16);

export const tileSizeOr = (value: unknown, fallback: number) => (positiveNumber(value) ? value : fallback);

export const rateOr4 = (rate: unknown) => (positiveNumber(rate) ? rate : DEFAULT_FRAME_RATE);

export const freshAnimationConfig = (): AnimationConfig => ({ ...defaultAnimationConfig });

const copyOf = <T>(value: T): T => structuredClone(value);

export interface PendingTileset {
	name: string;
	tileSize: number | null;
	src: string;
	metadata?: AssetPackInfo;
}

export function buildTileset(pending: PendingTileset, takenIds: readonly string[], fallbackTileSize: number): TilesetRecord {
	const record: TilesetRecord = {
		id: makeId('tileset', takenIds),
		name: nameOr(pending.name, 'Untitled tileset'),
		tileSize: tileSizeOr(pending.tileSize, fallbackTileSize),
		src: pending.src
	};
	if (pending.metadata) record.metadata = copyOf(pending.metadata);
	return record;
}

export interface PendingAutotile {
	name: string;
	tileSize: number | null;
	terrainMode: string;
	terrainSrc: string;
	autoTilesetSrc: string;
	metadata?: AssetPackInfo;
}

/** The bytes of a generated tileset's data URL; the texts are the ones the user reads. */
export function generatedTilesetBytes(dataUrl: string): Uint8Array {
	const at = dataUrl.indexOf('base64,');
	if (at < 0) throw new Error('Generate an autotile preview before creating this asset.');
	const text = dataUrl.slice(at + 'base64,'.length);
	if (text === '') throw new Error('Autotile generation output is invalid.');
	return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

export function buildAutotile(pending: PendingAutotile, tilesetKey: string, takenIds: readonly string[], fallbackTileSize: number): AutotileRecord {
	const record: AutotileRecord = {
		id: makeId('autotile', takenIds),
		name: nameOr(pending.name, 'Untitled autotile'),
		tileSize: tileSizeOr(pending.tileSize, fallbackTileSize),
		terrainSrc: pending.terrainSrc,
		autoTilesetSrc: tilesetKey,
		terrainMode: pending.terrainMode
	};
	if (pending.metadata) record.metadata = copyOf(pending.metadata);
	return record;
}

export interface PendingMapObject {
	name: string;
	src: string;
	type: 'static' | 'animated' | string;
	depthOrigin?: number | null;
	collisionBox?: CollisionBox | null;
	animationConfig?: AnimationConfig;
	metadata?: AssetPackInfo;
}

/** A map object; an animated one takes the written strip as `src` and the first row's rate. */
export function buildMapObject(pending: PendingMapObject, takenIds: readonly string[], strip?: { key: string; frameRate: unknown }): MapObjectRecord {
	const record: MapObjectRecord = { id: makeId('mapobject', takenIds), name: nameOr(pending.name, 'Untitled map object'), src: strip?.key ?? pending.src };
	if (typeof pending.depthOrigin === 'number' && Number.isFinite(pending.depthOrigin)) record.depthOrigin = pending.depthOrigin;
	record.type = pending.type;
	record.collisionBox = pending.collisionBox ? copyOf(pending.collisionBox) : null;
	if (pending.animationConfig) {
		record.animationConfig = { ...pending.animationConfig, ...(strip ? { frameRate: rateOr4(strip.frameRate) } : {}) };
	}
	if (pending.metadata) record.metadata = copyOf(pending.metadata);
	return record;
}

export const buildImage = (name: string, url: string, takenIds: readonly string[]): ImageRecord => ({
	id: makeId('image', takenIds),
	name: nameOr(name, 'Untitled image'),
	url
});

export const buildAudio = (name: string, key: string, takenIds: readonly string[], hidden: boolean): AudioRecord => ({
	id: makeId('audio', takenIds),
	name: nameOr(name, 'Untitled audio'),
	key,
	hidden
});

function animationRecord(id: string, name: string, url: string, frameWidth: number, frameHeight: number, frameRate: number, hidden: boolean): AnimationRecord {
	const record: AnimationRecord = { id, name, url, frameWidth, frameHeight, frameRate, margin: 0, spacing: 0 };
	if (hidden) record.hidden = true;
	return record;
}

export interface WrittenRun {
	name: string;
	frameRate: unknown;
	role?: AnimationRole;
	/** Key of the run's written strip. */
	key: string;
}

/** One record per written run, ids unique over the story's and each other's, and the role mapping. */
export function buildRunAnimations(
	runs: readonly WrittenRun[],
	frame: { width: number; height: number },
	takenIds: readonly string[],
	hidden: boolean
): { records: AnimationRecord[]; roles: Partial<Record<keyof AnimationSet, string>> } {
	const taken = [...takenIds];
	const roles: Partial<Record<keyof AnimationSet, string>> = {};
	const records = runs.map((run) => {
		const id = makeId('animation', taken);
		taken.push(id);
		if (run.role) roles[run.role] = id;
		return animationRecord(id, run.name.trim(), run.key, frame.width, frame.height, rateOr4(run.frameRate), hidden);
	});
	return { records, roles };
}

/** A single image as a one-frame animation of the image's own size. */
export const buildStaticAnimation = (name: string, key: string, size: { width: number; height: number }, takenIds: readonly string[], hidden: boolean) =>
	animationRecord(makeId('animation', takenIds), name, key, size.width, size.height, 1, hidden);

/** The set of an animated NPC: each role's animation, the empty text where no row took it. */
export const setFromRoles = (roles: Partial<Record<keyof AnimationSet, string>>): AnimationSet => ({ ...emptyAnimationSet(), ...roles });

/** A static NPC walks every way with its one animation. */
export const staticWalkSet = (id: string): AnimationSet => ({ ...emptyAnimationSet(), up: id, down: id, left: id, right: id });

export function buildNpc(fresh: CharacterRecord, npcName: string, animationIds: string[], animationSet: AnimationSet): CharacterRecord {
	const name = nameOr(npcName, 'Untitled NPC');
	return { ...fresh, name, key: toKey(name), animations: animationIds, animationSet };
}
