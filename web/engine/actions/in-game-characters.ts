// Which NPCs the actions of the shown map spawn, by their in-game ids.
import { get, writable } from 'svelte/store';
import { getAllActions } from '../../story/defaults';
import { activeMapObj } from '../../story/store';
import type { ActionEntry } from '../../story/types';

export interface InGameCharacter {
	id: string;
	character: string;
	fromActionId: string;
}

const list = writable<InGameCharacter[]>([]);

export const inGameCharacters = {
	subscribe: list.subscribe,
	set: list.set,
	add(entry: InGameCharacter) {
		list.update((all) => [...all.filter((c) => c.id !== entry.id), entry]);
	},
	remove(id: string) {
		list.update((all) => all.filter((c) => c.id !== id));
	},
	getAllIds: () => get(list).map((c) => c.id),
	/** One element per "Spawn NPC" entry of the shown map that names both ids. */
	getAllInMap(): (InGameCharacter & { action: ActionEntry })[] {
		const map = get(activeMapObj);
		if (!map) return [];
		return getAllActions(map)
			.filter((entry): entry is ActionEntry => 'type' in entry && entry.type === 'spawnNPCAction')
			.filter((entry) => typeof entry.inGameCharacterId === 'string' && entry.inGameCharacterId && typeof entry.characterId === 'string' && entry.characterId)
			.map((entry) => ({ id: entry.inGameCharacterId as string, character: entry.characterId as string, fromActionId: entry.id, action: entry }));
	}
};
