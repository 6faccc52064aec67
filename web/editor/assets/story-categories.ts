// The categories the story's map objects and autotiles are filed under, for the pickers' filters.
import { derived } from 'svelte/store';
import { storyStore } from '../../story/store';
import type { StoryDocument } from '../../story/types';

/** Distinct non-empty `metadata.category` texts, ordered by character code. */
export function categoriesOf(story: Pick<StoryDocument, 'mapObjects' | 'terrains'>): string[] {
	const found = new Set<string>();
	for (const record of [...(story.mapObjects ?? []), ...(story.terrains ?? [])]) {
		const category: unknown = record?.metadata?.category;
		if (typeof category === 'string' && category !== '') found.add(category);
	}
	return [...found].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

export const storyCategories = derived(storyStore, categoriesOf);
