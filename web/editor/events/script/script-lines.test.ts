import { describe, expect, it } from 'vitest';
import { diffLines, lineAt, LineCollector } from './script-lines';

describe('diffLines', () => {
	it.each([
		['a letter typed inside a line', 'a\nbc\nd', 'a\nbxc\nd', { start: 1, deleteCount: 1, insert: ['bxc'] }],
		['a letter deleted inside a line', 'a\nbxc\nd', 'a\nbc\nd', { start: 1, deleteCount: 1, insert: ['bc'] }],
		['a line split by Enter', 'a\nbc\nd', 'a\nb\nc\nd', { start: 1, deleteCount: 1, insert: ['b', 'c'] }],
		['two lines joined by Backspace', 'a\nb\nc\nd', 'a\nbc\nd', { start: 1, deleteCount: 2, insert: ['bc'] }],
		['a line feed at the end', 'a', 'a\n', { start: 1, deleteCount: 0, insert: [''] }],
		['lines pasted at the start of a line', 'a\nb', 'a\nxy\nz\nb', { start: 1, deleteCount: 0, insert: ['xy', 'z'] }],
		['a selection deleted across lines', 'one\ntwo\nthree\nfour', 'onree\nfour', { start: 0, deleteCount: 3, insert: ['onree'] }],
		['everything replaced', 'a\nb', 'x\ny\nz', { start: 0, deleteCount: 2, insert: ['x', 'y', 'z'] }],
		['a line like its neighbours added', 'a\na', 'a\na\na', { start: 2, deleteCount: 0, insert: ['a'] }],
		['nothing changed', 'a\nb', 'a\nb', { start: 2, deleteCount: 0, insert: [] }]
	])('%s', (_, before, after, splice) => {
		const shown = before.split('\n');
		const next = after.split('\n');
		const found = diffLines(shown, next);
		expect(found).toEqual(splice);
		shown.splice(found.start, found.deleteCount, ...found.insert);
		expect(shown).toEqual(next);
	});

	it('never keeps a line changed since it was drawn, even when its text is the same', () => {
		expect(diffLines(['a', null, 'c'], ['a', 'b', 'c'])).toEqual({ start: 1, deleteCount: 1, insert: ['b'] });
		expect(diffLines([null, 'b'], ['a', 'b'])).toEqual({ start: 0, deleteCount: 1, insert: ['a'] });
		expect(diffLines(['a', null], ['a'])).toEqual({ start: 1, deleteCount: 1, insert: [] });
	});
});

describe('lineAt', () => {
	const lines = ['ab', '', 'c'];
	it.each([
		[0, { line: 0, column: 0 }],
		[2, { line: 0, column: 2 }],
		[3, { line: 1, column: 0 }],
		[4, { line: 2, column: 0 }],
		[5, { line: 2, column: 1 }],
		[99, { line: 2, column: 1 }],
		[-1, { line: 0, column: 0 }]
	])('offset %i', (offset, at) => expect(lineAt(lines, offset)).toEqual(at));
});

/** Markup for the collector: a string is text, BR a line break, an array a block. */
type Markup = string | typeof BR | Markup[];
const BR = Symbol('br');

function read(markup: Markup[]): string {
	const out = new LineCollector();
	const walk = (node: Markup) => {
		if (node === BR) out.lineBreak();
		else if (typeof node === 'string') out.text(node);
		else {
			out.blockEdge();
			node.forEach(walk);
			out.blockEdge();
		}
	};
	markup.forEach(walk);
	return out.finish().join('\n');
}

describe('LineCollector reads markup as it is drawn', () => {
	it.each<[string, Markup[], string]>([
		['one block per line', [['a'], ['b']], 'a\nb'],
		['an empty line holding a break', [['a'], [BR], ['b']], 'a\n\nb'],
		['an empty last line', [['a'], [BR]], 'a\n'],
		['a break closing its block adds no line', [['a', BR], ['b']], 'a\nb'],
		['two breaks closing a block add one empty line', [['a', BR, BR]], 'a\n'],
		['breaks between loose text', ['a', BR, 'b'], 'a\nb'],
		['loose text around a block', ['a', ['b'], 'c'], 'a\nb\nc'],
		['blocks inside blocks', [[['a'], ['b']], [['c']]], 'a\nb\nc'],
		['an empty block draws nothing', [['a'], [], ['b']], 'a\nb'],
		['a lone break', [BR], ''],
		['nothing at all', [], ''],
		['text split over nodes', [['Bob:', ' hi']], 'Bob: hi']
	])('%s', (_, markup, text) => expect(read(markup)).toBe(text));

	it('counts positions as offsets of the joined text, known lines included', () => {
		const out = new LineCollector();
		out.line('a\nbc');
		expect(out.position()).toBe(5);
		out.blockEdge();
		out.text('xy');
		expect(out.position()).toBe(7);
		out.lineBreak();
		expect(out.position()).toBe(8);
		expect(out.finish().join('\n')).toBe('a\nbc\nxy');
	});
});
