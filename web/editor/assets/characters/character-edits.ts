// Changes the player and NPC editors make that reach past the record they edit, each one step from
// a story to the next, and the rules of what those editors show.
import { emptyAnimationSet } from '../../../story/defaults';
import type { AnimationRecord, CharacterRecord, CollisionBox, PlayerRecord, StoryDocument } from '../../../story/types';
import { withOwner, type OwnerRef } from '../key-rename';
import { animationOf, firstAnimationOf, type StripAnimation } from '../preview';

type EditedFields = Pick<CharacterRecord, 'animations' | 'animationSet' | 'portraits' | 'dialogueSoundProfiles'>;

export type CharacterRef = Exclude<OwnerRef, { kind: 'layout' }>;

export const DEFAULT_COLLISION_BOX: Readonly<CollisionBox> = Object.freeze({ x: 0, y: 0, width: 10, height: 10 });

/**
 * The story without the animation in the character's own list and, when `deleteAsset`, without
 * the animation itself. The movement set keeps naming it.
 */
export function removeOwnedAnimation(story: StoryDocument, owner: CharacterRef, animationId: string, deleteAsset: boolean): StoryDocument {
	const next = withOwner<Partial<EditedFields>>(story, owner, (o) => ({ ...o, animations: (o.animations ?? []).filter((id) => id !== animationId) }));
	return deleteAsset ? { ...next, animations: (next.animations ?? []).filter((a) => a.id !== animationId) } : next;
}

/**
 * The character with the lists and set its editor fills, added empty where an older file lacks
 * them (the game reads a missing one as empty); the same record when none is missing.
 */
export function withEditorFields<T extends Partial<EditedFields>>(character: T): T & EditedFields {
	const complete = (c: T): c is T & EditedFields =>
		Array.isArray(c.animations) && Array.isArray(c.portraits) && Array.isArray(c.dialogueSoundProfiles) && typeof c.animationSet === 'object' && c.animationSet !== null;
	if (complete(character)) return character;
	return {
		...character,
		animations: Array.isArray(character.animations) ? character.animations : [],
		animationSet: typeof character.animationSet === 'object' && character.animationSet !== null ? character.animationSet : emptyAnimationSet(),
		portraits: Array.isArray(character.portraits) ? character.portraits : [],
		dialogueSoundProfiles: Array.isArray(character.dialogueSoundProfiles) ? character.dialogueSoundProfiles : []
	};
}

/** The strip whose first frame the player's collision box is drawn on: the one its preview shows. */
export function collisionStrip(player: PlayerRecord, catalog: readonly AnimationRecord[] | undefined): StripAnimation | null {
	return animationOf(firstAnimationOf(player.animationSet, player.animations, catalog));
}
