// Placed story events: their parameters with defaults, the zone shapes, range tests and when an
// instance is removed.

export type TriggerType = 'no-trigger' | 'touch' | 'interact';
export type RemoveCondition = { type: 'after-finish' } | { type: 'after-plays'; count: number } | { type: 'none' };

export interface StaticArea {
	x: number;
	y: number;
	width: number;
	height: number;
}

export interface NpcArea {
	inMapNpcId?: string;
	xOffset?: number;
	yOffset?: number;
	radius?: number;
}

/** The placing entry's parameters as an event instance records them. */
export interface PlacingParams {
	name?: string;
	id?: string;
	type: 'addStoryEventAction';
	storyEventId?: string;
	instanceId?: string;
	triggerType?: string;
	positionType: string;
	staticArea?: StaticArea;
	npcArea?: NpcArea;
	removeConditionType: string;
	removeConditionCount: number;
}

export function placingParams(entry: Record<string, unknown>): PlacingParams {
	return {
		name: entry.name as string | undefined,
		id: entry.id as string | undefined,
		type: 'addStoryEventAction',
		storyEventId: entry.storyEventId as string | undefined,
		instanceId: entry.instanceId as string | undefined,
		triggerType: entry.triggerType as string | undefined,
		positionType: (entry.positionType as string | undefined) ?? 'static',
		staticArea: entry.staticArea as StaticArea | undefined,
		npcArea: entry.npcArea as NpcArea | undefined,
		removeConditionType: (entry.removeConditionType as string | undefined) ?? 'none',
		removeConditionCount: (entry.removeConditionCount as number | undefined) ?? 1
	};
}

export function removeCondition(type: string, count: number): RemoveCondition {
	if (type === 'after-finish') return { type };
	if (type === 'after-plays') return { type, count };
	return { type: 'none' };
}

/** Whether an instance goes away after it has been played `playCount` times. */
export function removedAfterPlay(condition: RemoveCondition, playCount: number): boolean {
	if (condition.type === 'after-finish') return true;
	if (condition.type === 'after-plays') return playCount >= condition.count;
	return false;
}

/** Where an NPC zone waits until its NPC exists: outside every map. */
export const FAR_AWAY = 100000;
export const DEFAULT_NPC_RADIUS = 16;

export interface ZoneShape {
	x: number;
	y: number;
	width: number;
	height: number;
	radius: number;
	useCircleRange: boolean;
}

export function zoneShape(params: PlacingParams): ZoneShape | null {
	if (params.positionType === 'npc') {
		const r = Math.max(Math.abs(params.npcArea?.radius ?? DEFAULT_NPC_RADIUS), 1);
		return { x: FAR_AWAY, y: FAR_AWAY, width: 2 * r, height: 2 * r, radius: r, useCircleRange: true };
	}
	const area = params.staticArea;
	if (!area) return null;
	const width = Math.max(Math.abs(area.width), 1);
	const height = Math.max(Math.abs(area.height), 1);
	return { x: area.x, y: area.y, width, height, radius: Math.max(width, height) / 2, useCircleRange: false };
}

export interface Bounds {
	x: number;
	y: number;
	width: number;
	height: number;
}

/** Touching edges count as overlapping. */
export function boundsOverlap(a: Bounds, b: Bounds): boolean {
	return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

/** The point of `bounds` nearest to the centre lies within the radius. */
export function circleReaches(cx: number, cy: number, radius: number, bounds: Bounds): boolean {
	const nx = Math.min(Math.max(cx, bounds.x), bounds.x + bounds.width);
	const ny = Math.min(Math.max(cy, bounds.y), bounds.y + bounds.height);
	return (nx - cx) ** 2 + (ny - cy) ** 2 <= radius ** 2;
}

export interface TouchState {
	isColliding: boolean;
	playingActions: boolean;
}

/** One frame of a touch zone: whether a touch starts now. It plays once per entry into the zone. */
export function touchFrame(state: TouchState, inRange: boolean): boolean {
	if (inRange && !state.isColliding && !state.playingActions) {
		state.isColliding = true;
		return true;
	}
	if (!inRange && state.isColliding && !state.playingActions) state.isColliding = false;
	return false;
}
