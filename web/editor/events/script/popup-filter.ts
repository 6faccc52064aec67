// The "@" list's filtering and highlighting: a subsequence match, case ignored, its matched
// letters drawn bold.

/** Indexes of the label's characters that match the filter in order, or null when it does not match. */
export function matchIndexes(label: string, filter: string): number[] | null {
	const lower = label.toLowerCase();
	const wanted = filter.toLowerCase();
	const found: number[] = [];
	let from = 0;
	for (const c of wanted) {
		const at = lower.indexOf(c, from);
		if (at < 0) return null;
		found.push(at);
		from = at + 1;
	}
	return found;
}

export function filterOptions<T extends { label: string }>(options: readonly T[], filter: string): T[] {
	return options.filter((option) => matchIndexes(option.label, filter) !== null);
}

/** The label in runs of matched (bold) and unmatched characters, drawn as text. */
export function highlightParts(label: string, filter: string): { text: string; bold: boolean }[] {
	const marks = new Set(matchIndexes(label, filter) ?? []);
	const parts: { text: string; bold: boolean }[] = [];
	for (let i = 0; i < label.length; i++) {
		const bold = marks.has(i);
		const last = parts[parts.length - 1];
		if (last && last.bold === bold) last.text += label[i];
		else parts.push({ text: label[i], bold });
	}
	return parts;
}

/** The row to highlight after the filter changed: the same value when it is still listed, else the first. */
export function keptHighlight(rows: readonly { value: string }[], previousValue: string | null): number {
	if (rows.length === 0) return -1;
	const at = previousValue === null ? -1 : rows.findIndex((row) => row.value === previousValue);
	return at >= 0 ? at : 0;
}

/** The next highlighted row for Arrow Down (+1) or Arrow Up (−1), wrapping around. */
export const moveHighlight = (index: number, step: 1 | -1, count: number): number =>
	count === 0 ? -1 : index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
