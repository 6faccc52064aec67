// The trigger circle around an NPC: stored as an offset from the NPC's position and a radius.
import type { ActionEntry, Point } from '../../../story/types';
import { circleRadius, type CircleArea } from './area-geometry';

export interface NpcAreaValue {
	inMapNpcId: string;
	xOffset: number;
	yOffset: number;
	radius: number;
}

export const NPC_AREA_DEFAULT_RADIUS = 16;

const finiteOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** The value after choosing an NPC: offsets kept (0 when absent), the radius kept at least 8 (16 when absent). */
export function chooseNpc(previous: Partial<NpcAreaValue> | null | undefined, inMapNpcId: string): NpcAreaValue {
	return {
		inMapNpcId,
		xOffset: finiteOr(previous?.xOffset, 0),
		yOffset: finiteOr(previous?.yOffset, 0),
		radius: circleRadius(finiteOr(previous?.radius, NPC_AREA_DEFAULT_RADIUS))
	};
}

export const npcAreaRadius = (radius: unknown) => circleRadius(finiteOr(radius, NPC_AREA_DEFAULT_RADIUS));

export function circleOf(value: NpcAreaValue, npc: Point): CircleArea {
	return { x: npc.x + finiteOr(value.xOffset, 0), y: npc.y + finiteOr(value.yOffset, 0), radius: npcAreaRadius(value.radius) };
}

export function fromCircle(value: NpcAreaValue, npc: Point, circle: CircleArea): NpcAreaValue {
	return { ...value, xOffset: circle.x - npc.x, yOffset: circle.y - npc.y, radius: circleRadius(circle.radius) };
}

export type Facing = 'up' | 'down' | 'left' | 'right';
const FACINGS = new Set<string>(['up', 'down', 'left', 'right']);

export interface PreviewPosition {
	x?: number;
	y?: number;
	faceDirection?: string;
}

/** Where the NPC stands: its preview position when that has both coordinates, else its spawn action's (missing ones 0). */
export function npcStand(spawn: ActionEntry, preview: PreviewPosition | null | undefined): { position: Point; facing: Facing | null } {
	const spawnAt = (spawn.position ?? {}) as Partial<Point>;
	const hasPreview = typeof preview?.x === 'number' && typeof preview?.y === 'number';
	const position = hasPreview ? { x: preview!.x!, y: preview!.y! } : { x: finiteOr(spawnAt.x, 0), y: finiteOr(spawnAt.y, 0) };
	const facing = preview?.faceDirection ?? (typeof spawn.faceDirection === 'string' ? spawn.faceDirection : null);
	return { position, facing: facing && FACINGS.has(facing) ? (facing as Facing) : null };
}
