// Writes animations created from an animation picker into the character or player that owns them.
import { derived, get, type Readable } from 'svelte/store';
import { inGameCharacters } from '../../../engine/actions/in-game-characters';
import { activeMapObj, characters, storyStore } from '../../../story/store';
import type { AnimationSet } from '../../../story/types';
import type { CreatedAnimations } from '../../assets/asset-creation';
import { withCreatedAnimations } from './owned-animations';

export type AnimationOwnerRef = { kind: 'character'; id: string } | { kind: 'player' };

export function addCreatedToOwner(owner: AnimationOwnerRef, created: CreatedAnimations, applySet: boolean): void {
	const set: Partial<AnimationSet> | null = created.animationSet;
	if (owner.kind === 'player') {
		storyStore.update((story) => {
			const player = withCreatedAnimations(story.player, created.ids, set, applySet);
			return player ? { ...story, player } : story;
		});
		return;
	}
	const character = (get(storyStore).characters ?? []).find((c) => c.id === owner.id);
	const next = character && withCreatedAnimations(character, created.ids, set, applySet);
	if (next) characters.updateCharacter(next);
}

/** The character id of each NPC the active map spawns, by its in-map id. */
export const spawnedCharacters: Readable<Record<string, string>> = derived(activeMapObj, () =>
	Object.fromEntries(inGameCharacters.getAllInMap().map((npc) => [npc.id, npc.character]))
);
