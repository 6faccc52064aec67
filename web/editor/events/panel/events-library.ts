// Which story events the library lists for a search text, and in what order.
import { isConditional } from '../../../story/defaults';
import type { ActionListEntry, StoryEventRecord } from '../../../story/types';
import { entryParameters, formatParameterPreview, type PreviewLookup } from '../list/preview';

/** Lower-cased previews of every marked parameter of the built-in entries of a list, conditionals' contents included. */
function previewTexts(list: readonly ActionListEntry[], lookup: PreviewLookup): string[] {
	return list.flatMap((entry) => {
		if (isConditional(entry)) return previewTexts(entry.actions ?? [], lookup);
		if (entry.type.startsWith('plugin:')) return [];
		const found = entryParameters(entry);
		if (!found) return [];
		return Object.entries(found.defs)
			.filter(([, param]) => param.previewInActionsList)
			.map(([key, param]) => formatParameterPreview(param, found.values[key], lookup)?.toLowerCase() ?? '')
			.filter((text) => text !== '');
	});
}

/** Visible events whose name or previews hold the search; name matches first, otherwise in map order. */
export function filterStoryEvents(events: readonly StoryEventRecord[], search: string, lookup: PreviewLookup): StoryEventRecord[] {
	const visible = events.filter((event) => !event.hidden);
	const text = search.trim().toLowerCase();
	if (text === '') return visible;
	const byName = visible.filter((event) => (event.name ?? '').toLowerCase().includes(text));
	const byPreview = visible.filter((event) => !byName.includes(event) && previewTexts(event.actions ?? [], lookup).some((preview) => preview.includes(text)));
	return [...byName, ...byPreview];
}
