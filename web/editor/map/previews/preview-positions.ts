// Where the player and the NPCs stand at a point of a map's scripts, worked out from the action
// lists alone: spawns, moves and turns, untriggered sub-events, and the path of entered events and
// conditionals. Nothing is run.
import type { ActionEntry, ActionListEntry, ConditionalEntry, StoryEventRecord } from '../../../story/types';

export type Direction = 'up' | 'down' | 'left' | 'right';

export interface PlayerPreview {
	x?: number;
	y?: number;
	faceDirection?: Direction;
}

export interface NpcPreview {
	x?: number;
	y?: number;
	/** "" while no spawn has named the character. */
	characterId: string;
	faceDirection?: Direction;
}

export interface PreviewPositions {
	player?: PlayerPreview;
	/** By in-map NPC id. */
	npcs: Record<string, NpcPreview>;
}

/** The actions entered on the way to the edited list, from the "On start" list or an event's. */
export interface BreadcrumbPath {
	source: { type: 'start' } | { type: 'event'; eventId: string };
	segments: { actionId: string }[];
}

export interface PreviewLevel {
	actions: readonly ActionListEntry[];
	/** "" for a whole list. */
	targetId: string;
	/** The conditional holding the target directly, or null at the top. */
	conditionalId: string | null;
}

type Lists = { onStart: readonly ActionListEntry[]; events: readonly StoryEventRecord[] };

const DIRECTIONS: readonly string[] = ['up', 'down', 'left', 'right'];

export const isDirection = (value: unknown): value is Direction => typeof value === 'string' && DIRECTIONS.includes(value);

export const isConditional = (entry: ActionListEntry): entry is ConditionalEntry => (entry as ConditionalEntry).isConditional === true;

/** An entry found in an action list and the conditionals around it, outermost first. */
export interface FoundEntry {
	entry: ActionListEntry;
	conditionals: ConditionalEntry[];
}

/** Depth-first through nested conditionals. */
export function findEntry(list: readonly ActionListEntry[], id: string): FoundEntry | null {
	for (const entry of list) {
		if (entry.id === id) return { entry, conditionals: [] };
		if (isConditional(entry) && Array.isArray(entry.actions)) {
			const inner = findEntry(entry.actions, id);
			if (inner) return { entry: inner.entry, conditionals: [entry, ...inner.conditionals] };
		}
	}
	return null;
}

const emptyPositions = (): PreviewPositions => ({ npcs: {} });

const npcIdOf = (entry: ActionEntry): string | null =>
	typeof entry.inGameCharacterId === 'string' && entry.inGameCharacterId ? entry.inGameCharacterId : null;

/** A position field's coordinates, each only when it is a finite number; null for no position. */
function positionOf(value: unknown): { x?: number; y?: number } | null {
	if (typeof value !== 'object' || value === null) return null;
	const { x, y } = value as Record<string, unknown>;
	const finite = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);
	return { x: finite(x), y: finite(y) };
}

/** Drops undefined fields so results compare and merge by presence. */
function defined<T extends object>(record: T): T {
	return Object.fromEntries(Object.entries(record).filter(([, v]) => v !== undefined)) as T;
}

/** The change one entry makes to the positions; entries of other types make none. */
export function applyEffect(positions: PreviewPositions, entry: ActionListEntry): void {
	if (isConditional(entry)) return;
	const id = npcIdOf(entry);
	const position = positionOf(entry.position);
	switch (entry.type) {
		case 'spawnNPCAction':
			if (id && position)
				positions.npcs[id] = defined({
					...position,
					characterId: typeof entry.characterId === 'string' ? entry.characterId : '',
					faceDirection: isDirection(entry.faceDirection) ? entry.faceDirection : undefined
				});
			return;
		case 'moveNpcAction':
			if (id && position) {
				const earlier = positions.npcs[id];
				positions.npcs[id] = defined({
					...position,
					characterId: earlier?.characterId ?? '',
					faceDirection: isDirection(entry.faceDirection) ? entry.faceDirection : earlier?.faceDirection
				});
			}
			return;
		case 'setNpcDirectionAction':
			if (id && isDirection(entry.direction)) {
				const earlier = positions.npcs[id];
				positions.npcs[id] = earlier ? { ...earlier, faceDirection: entry.direction } : { characterId: '', faceDirection: entry.direction };
			}
			return;
		case 'movePlayerAction': {
			const direction = isDirection(entry.faceDirection) ? entry.faceDirection : undefined;
			if (!position && !direction) return;
			const earlier = positions.player;
			positions.player = defined({
				x: position?.x ?? earlier?.x,
				y: position?.y ?? earlier?.y,
				faceDirection: direction ?? earlier?.faceDirection
			});
			return;
		}
		case 'setPlayerDirectionAction':
			if (isDirection(entry.direction)) positions.player = { ...positions.player, faceDirection: entry.direction };
			return;
	}
}

/** One walk of a level: its positions, the story's events and the events followed so far. */
class Walk {
	readonly positions = emptyPositions();
	private readonly visited = new Set<string>();

	constructor(
		private readonly events: readonly StoryEventRecord[],
		private readonly includeTarget: boolean
	) {}

	/** Follows a story event's whole list, once per walk. */
	private follow(eventId: unknown): void {
		if (typeof eventId !== 'string' || !eventId || this.visited.has(eventId)) return;
		this.visited.add(eventId);
		const event = this.events.find((e) => e.id === eventId);
		if (event && Array.isArray(event.actions)) this.list(event.actions, '', []);
	}

	private preceding(entry: ActionEntry): void {
		const trigger = entry.triggerType;
		if (entry.type === 'addStoryEventAction' && (trigger === undefined || trigger === 'no-trigger')) this.follow(entry.storyEventId);
		else applyEffect(this.positions, entry);
	}

	private target(entry: ActionListEntry): void {
		if (!this.includeTarget || isConditional(entry)) return;
		if (entry.type === 'addStoryEventAction') this.follow(entry.storyEventId);
		else applyEffect(this.positions, entry);
	}

	/**
	 * Walks a list up to the target. `chain` holds the conditionals entered on the way to it,
	 * outermost first: the first is walked in place of everything after it. True when the walk
	 * is over, which ends every enclosing list's walk too.
	 */
	list(entries: readonly ActionListEntry[], targetId: string, chain: readonly ConditionalEntry[]): boolean {
		for (const entry of entries) {
			if (targetId && entry.id === targetId) {
				this.target(entry);
				return true;
			}
			if (isConditional(entry)) {
				if (chain[0] === entry && entry.actions?.length) {
					this.list(entry.actions ?? [], targetId, chain.slice(1));
					return true;
				}
				continue;
			}
			this.preceding(entry);
		}
		return false;
	}
}

/**
 * The conditionals a level's walk enters: those around its target, else those around (and
 * including) its conditional.
 */
function chainOf(level: PreviewLevel): ConditionalEntry[] {
	const target = level.targetId ? findEntry(level.actions, level.targetId) : null;
	if (target) return target.conditionals;
	if (!level.conditionalId) return [];
	const holder = findEntry(level.actions, level.conditionalId);
	return holder && isConditional(holder.entry) ? [...holder.conditionals, holder.entry] : [];
}

export function positionsOfLevel(level: PreviewLevel, events: readonly StoryEventRecord[], includeTarget: boolean): PreviewPositions {
	const walk = new Walk(events, includeTarget);
	walk.list(level.actions, level.targetId, chainOf(level));
	return walk.positions;
}

/** The levels from the path's source list down to the list holding the target. */
export function resolvePreviewPath(
	path: BreadcrumbPath,
	onStart: readonly ActionListEntry[],
	events: readonly StoryEventRecord[],
	targetId: string,
	conditionalId: string | null
): PreviewLevel[] {
	const source = path.source;
	let current: readonly ActionListEntry[] | undefined;
	if (source?.type === 'start') current = onStart;
	else if (source?.type === 'event') current = events.find((e) => e.id === source.eventId)?.actions;
	if (!Array.isArray(current)) return [];
	const levels: PreviewLevel[] = [];
	for (const { actionId } of path.segments ?? []) {
		const found = findEntry(current, actionId);
		const holder = found?.conditionals.at(-1);
		levels.push({ actions: current, targetId: actionId, conditionalId: holder?.id ?? null });
		const entry = found?.entry;
		if (!entry || isConditional(entry) || entry.type !== 'addStoryEventAction') break;
		const next = events.find((e) => e.id === entry.storyEventId)?.actions;
		if (typeof entry.storyEventId !== 'string' || !entry.storyEventId || !Array.isArray(next)) break;
		current = next;
	}
	levels.push({ actions: current, targetId, conditionalId });
	return levels;
}

/** Adds what `level` knows and `result` lacks: deeper levels are merged first and win. */
function mergeInto(result: PreviewPositions, level: PreviewPositions): void {
	if (level.player) result.player = { ...level.player, ...defined(result.player ?? {}) };
	for (const [id, entry] of Object.entries(level.npcs)) {
		const known = result.npcs[id];
		if (!known) {
			result.npcs[id] = { ...entry };
			continue;
		}
		result.npcs[id] = {
			...entry,
			...defined(known),
			characterId: known.characterId || entry.characterId
		};
	}
}

function positionsOf(lists: Lists, path: BreadcrumbPath | null, targetId: string, conditionalId: string | null, includeTarget: boolean): PreviewPositions {
	if (path) {
		const levels = resolvePreviewPath(path, lists.onStart, lists.events, targetId, conditionalId);
		const result = emptyPositions();
		for (let i = levels.length - 1; i >= 0; i--)
			mergeInto(result, positionsOfLevel(levels[i], lists.events, includeTarget && i === levels.length - 1));
		return result;
	}
	const home = findEntry(lists.onStart, targetId)
		? lists.onStart
		: lists.events.find((e) => Array.isArray(e.actions) && findEntry(e.actions, targetId))?.actions;
	return home ? positionsOfLevel({ actions: home, targetId, conditionalId }, lists.events, includeTarget) : emptyPositions();
}

/** The positions at an action, its own effect included. */
export function positionsAtAction(
	path: BreadcrumbPath | null,
	onStart: readonly ActionListEntry[],
	events: readonly StoryEventRecord[],
	targetId: string,
	conditionalId: string | null
): PreviewPositions {
	return positionsOf({ onStart, events }, path, targetId, conditionalId, true);
}

/** Where one NPC stands just before an action, or undefined. */
export function npcPositionAtAction(
	path: BreadcrumbPath | null,
	onStart: readonly ActionListEntry[],
	events: readonly StoryEventRecord[],
	targetId: string,
	conditionalId: string | null,
	npcId: string
): NpcPreview | undefined {
	return positionsOf({ onStart, events }, path, targetId, conditionalId, false).npcs[npcId];
}

/** The positions after a whole "On start" list. */
export function positionsAfterActions(onStart: readonly ActionListEntry[], events: readonly StoryEventRecord[]): PreviewPositions {
	return positionsOfLevel({ actions: onStart, targetId: '', conditionalId: null }, events, false);
}
