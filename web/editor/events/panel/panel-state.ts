// What the events panel remembers for the life of the page, across maps.
import { writable } from 'svelte/store';

export type EditActionsTab = 'on-start' | 'events-library' | 'variables';

export const editActionsTab = writable<EditActionsTab>('on-start');
export const storyEventsSearchQuery = writable('');
export const collapsedStoryEventIds = writable<ReadonlySet<string>>(new Set());

export function toggleCollapsed(id: string): void {
	collapsedStoryEventIds.update((ids) => {
		const next = new Set(ids);
		if (!next.delete(id)) next.add(id);
		return next;
	});
}
