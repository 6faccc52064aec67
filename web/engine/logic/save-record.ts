// A saved game: the shown map, the player's position there, the run's variables, the music and
// one snapshot per visited map. Records come back from files and storage written by anyone, so
// they are checked here before anything trusts them.
import { UnsafeNameError } from '../../story/storage/names';

export const SAVE_RECORD_VERSION = 2;

export interface SpawnedNpcSnapshot {
	inGameCharacterId: string;
	characterId: string;
	x: number;
	y: number;
}

export interface StoryEventSnapshot {
	instanceId: string;
	actionParams: Record<string, unknown>;
	playCount: number;
}

export interface MapSnapshot {
	mapId: string;
	spawnedNPCs: SpawnedNpcSnapshot[];
	activeStoryEvents: StoryEventSnapshot[];
	removedStoryEventInstanceIds: string[];
}

export interface SavedVariable {
	id: string;
	value?: string | number | boolean | null;
}

export interface SaveRecord {
	version: number;
	storyId: string;
	timestamp: number;
	slotId: string;
	label: string;
	activeMapId: string;
	playerPosition: { x: number; y: number };
	variables: SavedVariable[];
	activeBgMusicId: string | null;
	mapSnapshots: Record<string, MapSnapshot>;
}

export interface SaveSlotSummary {
	slotId: string;
	label: string;
	timestamp: number;
	activeMapId: string;
}

const SLOT_ID = /^slot-[A-Za-z0-9_-]{1,64}$/;

export const isSaveSlotId = (slotId: unknown): slotId is string => typeof slotId === 'string' && SLOT_ID.test(slotId);

/** Refuses a slot id that could name anything but one slot, before any path or key is made from it. */
export function assertSaveSlotId(slotId: unknown): asserts slotId is string {
	if (!isSaveSlotId(slotId)) throw new UnsafeNameError('save slot id', String(slotId));
}

/** The file name of a slot in a project's "saves" folder. */
export const slotFileName = (slotId: string) => `slot-${slotId}.json`;
/** The slot id a file of the "saves" folder holds, or null for any other file. */
export function slotIdOfFile(fileName: string): string | null {
	const match = /^slot-(.+)\.json$/.exec(fileName);
	return match && isSaveSlotId(match[1]) ? match[1] : null;
}

/** Stored as compact JSON, one line. */
export const saveRecordText = (record: SaveRecord) => JSON.stringify(record);

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose => typeof value === 'object' && value !== null && !Array.isArray(value);
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const isText = (value: unknown): value is string => typeof value === 'string';
const isVariableValue = (value: unknown) => value === null || ['string', 'number', 'boolean'].includes(typeof value);

/** A listing's view of any stored record (of any version), or null when it lacks the fields shown. */
export function slotSummary(value: unknown): SaveSlotSummary | null {
	if (!isObject(value)) return null;
	const { slotId, label, timestamp, activeMapId } = value;
	if (!isText(slotId) || !isText(label) || !isNumber(timestamp) || !isText(activeMapId)) return null;
	return { slotId, label, timestamp, activeMapId };
}

function snapshotOf(mapId: string, value: unknown): MapSnapshot | null {
	if (!isObject(value)) return null;
	const npcs = Array.isArray(value.spawnedNPCs) ? value.spawnedNPCs : [];
	const events = Array.isArray(value.activeStoryEvents) ? value.activeStoryEvents : [];
	return {
		mapId,
		spawnedNPCs: npcs
			.filter((n): n is Loose => isObject(n) && isText(n.inGameCharacterId) && isText(n.characterId) && isNumber(n.x) && isNumber(n.y))
			.map((n) => ({ inGameCharacterId: n.inGameCharacterId as string, characterId: n.characterId as string, x: n.x as number, y: n.y as number })),
		activeStoryEvents: events
			.filter((e): e is Loose => isObject(e) && isText(e.instanceId) && isObject(e.actionParams))
			.map((e) => ({ instanceId: e.instanceId as string, actionParams: { ...(e.actionParams as Loose) }, playCount: isNumber(e.playCount) ? e.playCount : 0 })),
		removedStoryEventInstanceIds: []
	};
}

/** The record a stored value holds, or null: another version, or a shape no save of ours has. */
export function readSaveRecord(value: unknown): SaveRecord | null {
	if (!isObject(value) || value.version !== SAVE_RECORD_VERSION) return null;
	const summary = slotSummary(value);
	const position = value.playerPosition;
	if (!summary || !isObject(position) || !isNumber(position.x) || !isNumber(position.y)) return null;
	if (value.storyId !== undefined && !isText(value.storyId)) return null;
	if (value.activeBgMusicId !== undefined && value.activeBgMusicId !== null && !isText(value.activeBgMusicId)) return null;
	if (!Array.isArray(value.variables) || (value.mapSnapshots !== undefined && !isObject(value.mapSnapshots))) return null;
	const mapSnapshots: Record<string, MapSnapshot> = {};
	for (const [mapId, snapshot] of Object.entries((value.mapSnapshots as Loose | undefined) ?? {})) {
		const checked = snapshotOf(mapId, snapshot);
		if (checked) mapSnapshots[mapId] = checked;
	}
	return {
		version: SAVE_RECORD_VERSION,
		storyId: (value.storyId as string | undefined) ?? '',
		...summary,
		playerPosition: { x: position.x as number, y: position.y as number },
		variables: value.variables
			.filter((v): v is Loose => isObject(v) && isText(v.id) && (!('value' in v) || isVariableValue(v.value)))
			.map((v) => ('value' in v ? { id: v.id as string, value: v.value as SavedVariable['value'] } : { id: v.id as string })),
		activeBgMusicId: (value.activeBgMusicId as string | null | undefined) ?? null,
		mapSnapshots
	};
}

/** Parses stored text into a loadable record, or null. */
export function parseSaveRecord(text: string): SaveRecord | null {
	try {
		return readSaveRecord(JSON.parse(text));
	} catch {
		return null;
	}
}

/** The saved variables a load applies: every one whose value field is there, 0, false, "" and null included. */
export const variablesToApply = (record: SaveRecord) =>
	record.variables.filter((v): v is Required<SavedVariable> => 'value' in v);

/** Whether a record of one story may load into another: either one without an id loads anywhere. */
export const belongsToStory = (record: SaveRecord, storyId: string | undefined) => !record.storyId || !storyId || record.storyId === storyId;

/** A map scene as a snapshot reads it. */
export interface SnapshotScene {
	map: { id: string };
	NPCs: readonly { inGameCharacterId?: string; x: number; y: number }[];
	inMapStoryEvents: readonly { instanceId?: string; actionParams?: object; playCount?: number }[];
}

/** A scene a snapshot is restored into. */
export interface RestoreScene extends SnapshotScene {
	game?: unknown;
	player: { setPosition(x: number, y: number): unknown };
}

/** The NPCs spawned on the scene's map and the event zones placed there. */
export function takeSnapshot(scene: SnapshotScene, spawned: readonly { id: string; character: string }[]): MapSnapshot {
	return {
		mapId: scene.map.id,
		spawnedNPCs: scene.NPCs.map((npc) => {
			const inGameCharacterId = npc.inGameCharacterId ?? '';
			return { inGameCharacterId, characterId: spawned.find((c) => c.id === inGameCharacterId)?.character ?? '', x: npc.x, y: npc.y };
		}),
		activeStoryEvents: scene.inMapStoryEvents
			.filter((event) => event.actionParams)
			.map((event) => ({ instanceId: event.instanceId ?? '', actionParams: { ...event.actionParams }, playCount: event.playCount ?? 0 })),
		removedStoryEventInstanceIds: []
	};
}
