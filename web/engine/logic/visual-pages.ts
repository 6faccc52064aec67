// Splitting a dialogue page that does not fit its box into boxes ("visual pages"). Each box end is
// found by a galloping binary search over word ends, and over characters only for a word longer
// than a box, so a box costs a number of measurements that grows with the logarithm of its length,
// and no measured piece is much longer than a box.

/** A box of the text: UTF-16 offsets, end exclusive. */
export interface VisualPage {
	start: number;
	end: number;
}

interface Word {
	start: number;
	end: number;
}

function wordsOf(text: string): Word[] {
	const words: Word[] = [];
	for (const match of text.matchAll(/\S+/g)) words.push({ start: match.index, end: match.index + match[0].length });
	return words;
}

/** The largest index in [low, high] for which `holds` is true, given it holds at `low - 1` or nowhere; low - 1 when none. */
function lastHolding(low: number, high: number, holds: (index: number) => boolean): number {
	let found = low - 1;
	while (low <= high) {
		const middle = (low + high) >> 1;
		if (holds(middle)) {
			found = middle;
			low = middle + 1;
		} else high = middle - 1;
	}
	return found;
}

/** The largest index from `first` below `count` for which `holds` is true (first - 1 when none), probing 1, 2, 4... ahead first. */
function lastHoldingFrom(first: number, count: number, holds: (index: number) => boolean): number {
	let good = first - 1;
	let probe = first;
	for (let step = 1; probe < count && holds(probe); step *= 2) {
		good = probe;
		probe = first + step;
	}
	return lastHolding(good + 1, Math.min(probe, count) - 1, holds);
}

/** Offsets of the code point boundaries after `from`, up to `to`. */
function boundaries(text: string, from: number, to: number): number[] {
	const ends: number[] = [];
	let at = from;
	for (const character of text.slice(from, to)) {
		at += character.length;
		ends.push(at);
	}
	return ends;
}

/** The boxes of `text`, given whether a piece of text fits one box. */
export function splitVisualPages(text: string, fits: (piece: string) => boolean): VisualPage[] {
	if (!text || fits(text)) return [{ start: 0, end: text.length }];
	const words = wordsOf(text);
	const pages: VisualPage[] = [];
	let start = 0;
	let first = 0;
	while (first < words.length) {
		const last = lastHoldingFrom(first, words.length, (i) => fits(text.slice(start, words[i].end)));
		let end: number;
		if (last === words.length - 1) end = text.length;
		else if (last >= first) end = words[last].end;
		else {
			// Not even the first word fits: as many of its characters as do, at least one.
			const ends = boundaries(text, start, words[first].end);
			end = ends[Math.max(0, lastHoldingFrom(0, ends.length, (i) => fits(text.slice(start, ends[i]))))];
		}
		pages.push({ start, end });
		while (first < words.length && words[first].end <= end) first++;
		if (first < words.length) start = Math.max(words[first].start, end);
	}
	return pages.length > 0 ? pages : [{ start: 0, end: text.length }];
}

/** The part of the typed text that falls in a box: empty while typing has not reached it. */
export function typedPart(typed: string, page: VisualPage): string {
	return typed.length <= page.start ? '' : typed.slice(page.start, Math.min(typed.length, page.end));
}
