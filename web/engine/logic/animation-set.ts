// Which animations an actor plays: the set it was given, normalised, with the built-in
// placeholders standing in for a set that names nothing.
import { fallbackAnimationSet } from '../../story/defaults';
import type { AnimationSet } from '../../story/types';
import type { Facing } from './movement';

export interface ActorAnimations {
	up: string | null;
	down: string | null;
	left: string | null;
	right: string | null;
	idleUp: string | null;
	idleDown: string | null;
	idleLeft: string | null;
	idleRight: string | null;
}

const walking = ['up', 'down', 'left', 'right'] as const;
const id = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

export function normaliseAnimationSet(given: Partial<AnimationSet> | null | undefined): ActorAnimations {
	const set = given ?? fallbackAnimationSet;
	const usesFallbackWalks = walking.every((d) => set[d] === fallbackAnimationSet[d]);
	const idle = (value: unknown) => id(value) ?? (usesFallbackWalks ? 'actor-fallback-idle' : null);
	return {
		up: id(set.up),
		down: id(set.down),
		left: id(set.left),
		right: id(set.right),
		idleUp: idle(set.idleUp),
		idleDown: idle(set.idleDown),
		idleLeft: idle(set.idleLeft),
		idleRight: idle(set.idleRight)
	};
}

/** Drawn see-through while the actor still shows only the built-in placeholders. */
export function actorOpacity(set: ActorAnimations): number {
	const ids = Object.values(set).filter((v): v is string => v !== null);
	return ids.length > 0 && ids.every((v) => v.includes('actor-fallback')) ? 0.7 : 1;
}

export const idleOf = (facing: Facing): keyof ActorAnimations =>
	(`idle${facing[0].toUpperCase()}${facing.slice(1)}`) as keyof ActorAnimations;

/** The first animation to show, and the facing it implies; null when none exists. */
export function initialAnimation(set: ActorAnimations, exists: (id: string) => boolean): { facing: Facing; animation: string } | null {
	const order: Facing[] = ['down', 'left', 'right', 'up'];
	for (const facing of order) {
		const animation = set[facing];
		if (animation && exists(animation)) return { facing, animation };
	}
	for (const facing of order) {
		const animation = set[idleOf(facing)];
		if (animation && exists(animation)) return { facing, animation };
	}
	return null;
}
