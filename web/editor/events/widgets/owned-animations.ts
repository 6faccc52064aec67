// Which animations belong to an NPC's character or to the player, and how animations created from
// an animation picker join their owner.
import type { AnimationSet } from '../../../story/types';

export const ANIMATION_ROLES: readonly { role: keyof AnimationSet; label: string }[] = [
	{ role: 'up', label: 'Up animation' },
	{ role: 'down', label: 'Down animation' },
	{ role: 'left', label: 'Left animation' },
	{ role: 'right', label: 'Right animation' },
	{ role: 'idleUp', label: 'Idle up animation' },
	{ role: 'idleDown', label: 'Idle down animation' },
	{ role: 'idleLeft', label: 'Idle left animation' },
	{ role: 'idleRight', label: 'Idle right animation' }
];

export interface AnimationOwner {
	animations?: string[];
	animationSet?: Partial<AnimationSet>;
}

/** The owner's `animations`, then its set's ids, then the chosen id: no repeats, no empty ids. */
export function ownedAnimations(owner: AnimationOwner | null | undefined, chosen?: string | null): string[] {
	const ids = [...(owner?.animations ?? []), ...Object.values(owner?.animationSet ?? {}), chosen];
	return [...new Set(ids.filter((id): id is string => typeof id === 'string' && id !== ''))];
}

/**
 * The owner with created animations added: ids its list lacks appended and, when asked, the created
 * set merged into its own; null when nothing changes.
 */
export function withCreatedAnimations<O extends AnimationOwner>(
	owner: O,
	createdIds: readonly string[],
	createdSet: Partial<AnimationSet> | null,
	applySet: boolean
): O | null {
	const list = owner.animations ?? [];
	const missing = [...new Set(createdIds.filter((id) => id && !list.includes(id)))];
	const setChanges = applySet && createdSet ? Object.entries(createdSet).filter(([role, id]) => id && owner.animationSet?.[role as keyof AnimationSet] !== id) : [];
	if (missing.length === 0 && setChanges.length === 0) return null;
	const next: O = { ...owner, animations: [...list, ...missing] };
	if (setChanges.length > 0) next.animationSet = { ...owner.animationSet, ...Object.fromEntries(setChanges) } as AnimationSet;
	return next;
}

/** A set created from one role's picker written into the role map; that role keeps a value it already has. */
export function mergeCreatedSet(
	current: Partial<Record<keyof AnimationSet, string>>,
	created: Partial<AnimationSet>,
	fromRole: keyof AnimationSet
): Partial<Record<keyof AnimationSet, string>> {
	const next = { ...current };
	for (const { role } of ANIMATION_ROLES) {
		const id = created[role];
		if (!id) continue;
		if (role === fromRole && current[role]) continue;
		next[role] = id;
	}
	return next;
}
