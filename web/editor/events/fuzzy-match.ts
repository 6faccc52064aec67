// The forgiving match of search boxes: a substring, or the query's characters in order.

export function fuzzyMatch(field: string, query: string): boolean {
	const text = field.trim().toLowerCase();
	const wanted = query.trim().toLowerCase();
	if (wanted === '') return true;
	if (text === '') return false;
	if (text.includes(wanted)) return true;
	let next = 0;
	for (const char of text) if (char === wanted[next] && ++next === wanted.length) return true;
	return false;
}

/** True when one present, non-empty field matches. */
export const fuzzyMatchAny = (query: string, fields: readonly (string | null | undefined)[]): boolean =>
	fields.some((field) => typeof field === 'string' && field !== '' && fuzzyMatch(field, query));
