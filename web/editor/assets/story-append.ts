// A wizard's success is one update of the story: all its new records land together or not at all.
import { storyStore } from '$story/store';
import type { StoryDocument } from '$story/types';

type AppendableList = 'animations' | 'characters' | 'images' | 'audio' | 'terrainTilesets' | 'terrains' | 'mapObjects';

export function appendToStory(additions: { [K in AppendableList]?: NonNullable<StoryDocument[K]> }): void {
	storyStore.update((story) => {
		const next = { ...story } as Record<string, unknown>;
		for (const [key, records] of Object.entries(additions)) {
			const list = (story as unknown as Record<string, unknown[] | undefined>)[key];
			next[key] = [...(Array.isArray(list) ? list : []), ...(records as unknown[])];
		}
		return next as unknown as StoryDocument;
	});
}

/** Ids already in a list of the story, for making new unique ones. */
export const idsOf = (list: readonly { id: string }[] | undefined) => (list ?? []).map((item) => item.id);
