import { describe, expect, it } from 'vitest';
import { splitVisualPages, typedPart } from './visual-pages';

/** A box of `width` characters per line and `lines` lines, wrapping at spaces like a text column. */
function measurer(width: number, lines: number) {
	let calls = 0;
	const fits = (piece: string) => {
		calls++;
		let used = 1;
		let line = 0;
		for (const word of piece.trim().split(/\s+/)) {
			const length = [...word].length;
			if (line > 0 && line + 1 + length <= width) line += 1 + length;
			else if (line === 0 && length <= width) line = length;
			else {
				if (length > width) return false;
				used++;
				line = length;
			}
		}
		return used <= lines;
	};
	return { fits, calls: () => calls };
}

const pieces = (text: string, fits: (piece: string) => boolean) => splitVisualPages(text, fits).map((p) => text.slice(p.start, p.end));

describe('visual pages', () => {
	it.each([
		['text that fits is one page', 'a few words', ['a few words']],
		['a page ends after the last word that fits', 'one two three four five six', ['one two three', 'four five six']],
		['white space between pages is skipped', 'alpha beta   gamma delta', ['alpha beta', 'gamma delta']],
		['an over-long word is split inside', 'tiny abcdefghijklmnopqrstuvwxyz end', ['tiny', 'abcdefghijklm', 'nopqrstuvwxyz', 'end']],
		['emoji are never cut in half', '😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀', ['😀😀😀😀😀😀😀😀😀😀😀😀😀', '😀😀😀']],
		['an empty text is one page', '', ['']]
	])('%s', (_label, text, expected) => {
		expect(pieces(text, measurer(13, 1).fits)).toEqual(expected);
	});

	it('measures a number of times that grows with the logarithm of the length', () => {
		const words = (count: number) => Array.from({ length: count }, (_, i) => `w${i % 10}`).join(' ');
		const perPage = (count: number) => {
			const box = measurer(40, 2);
			const pages = splitVisualPages(words(count), box.fits);
			return box.calls() / pages.length;
		};
		const small = perPage(200);
		const large = perPage(200 * 64);
		expect(large).toBeLessThan(small + 2);
		expect(large).toBeLessThan(15);
	});

	it('shows the typed part of a box, empty before typing reaches it', () => {
		const page = { start: 5, end: 10 };
		expect(typedPart('abc', page)).toBe('');
		expect(typedPart('abcdefg', page)).toBe('fg');
		expect(typedPart('abcdefghijklmn', page)).toBe('fghij');
	});
});
