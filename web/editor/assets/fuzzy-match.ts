// The matcher behind every asset search box: a substring, else the query's characters in order.

const normalise = (text: string) => text.trim().toLowerCase();

/** Whether the field holds the query as a substring or, failing that, as a subsequence (case-insensitive). */
export function fuzzyMatch(field: string, query: string): boolean {
	const wanted = normalise(query);
	return wanted === '' || matchesNormalised(normalise(field), wanted);
}

/**
 * The match over texts already trimmed and lower-cased, the query not empty: search boxes
 * normalise their fields once per catalogue and call this per keystroke.
 */
export function matchesNormalised(text: string, wanted: string): boolean {
	if (text === '') return false;
	if (text.includes(wanted)) return true;
	let next = 0;
	for (let i = 0; i < text.length && text.length - i >= wanted.length - next; i++) {
		if (text.charCodeAt(i) === wanted.charCodeAt(next) && ++next === wanted.length) return true;
	}
	return false;
}

/** Whether any present, non-empty field matches; callers skip the search for a blank query. */
export function fuzzyMatchAny(query: string, fields: readonly (string | null | undefined)[]): boolean {
	return fields.some((field) => typeof field === 'string' && field !== '' && fuzzyMatch(field, query));
}

/** The fields an asset is searched by: its name and the pack it came from. */
export const assetSearchFields = (record: { name?: string; metadata?: { packName?: string; author?: string } }) => [
	record.name,
	record.metadata?.packName,
	record.metadata?.author
];
