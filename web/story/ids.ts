/**
 * A short random id not in `taken`. The kind word only documents the caller's purpose. Ids are
 * not secret, so the ordinary random source is enough.
 */
export function makeId(_kind: string, taken: readonly string[] = [], length = 8): string {
	const used = new Set(taken);
	for (;;) {
		let id = Math.random().toString(36).slice(2);
		if (length > 0) id = id.slice(0, length);
		if (id !== '' && !used.has(id)) return id;
	}
}

/** Keys by which dialogue scripts name characters, portraits, sound profiles and layouts. */
export function toKey(name: string): string {
	return name
		.trim()
		.toLowerCase()
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_/, '')
		.replace(/_$/, '');
}
