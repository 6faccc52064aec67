import { describe, expect, it } from 'vitest';
import { cloneDeep, defaultStory } from '../../../story/defaults';
import type { StoryDocument } from '../../../story/types';
import { applyChoice, optionsFor, phaseAt } from './autocomplete';
import { filterOptions, highlightParts, keptHighlight, moveHighlight } from './popup-filter';
import { decorateLine } from './script-display';
import { intentForInput, TextEditHistory } from './text-edit-history';

function typer() {
	let now = 1000;
	const history = new TextEditHistory(() => now);
	history.resetHistory('', 0);
	let text = '';
	const type = (chars: string, gapMs = 50) => {
		for (const c of chars) {
			now += gapMs;
			history.prepareIntentFromBeforeInput({ inputType: 'insertText', data: c }, false);
			text += c;
			history.pushHistorySnapshot(text, text.length, history.consumeIntentForInput({ inputType: 'insertText', data: c }));
		}
	};
	return { history, type, wait: (ms: number) => (now += ms), get text() {
		return text;
	} };
}

describe('TextEditHistory', () => {
	it('merges typing into one step per word', () => {
		const t = typer();
		t.type('hello ');
		t.type('world');
		expect(t.history.undoStack.map((e) => e.text)).toEqual(['', 'hello ', 'hello world']);
		expect(t.history.undo()?.text).toBe('hello ');
		expect(t.history.undo()?.text).toBe('');
		expect(t.history.undo()).toBeNull();
	});

	it('splits a word at a pause longer than 750 ms', () => {
		const t = typer();
		t.type('hel');
		t.wait(800);
		t.type('lo');
		expect(t.history.undoStack.map((e) => e.text)).toEqual(['', 'hel', 'hello']);
	});

	it('keeps the newest 200 steps', () => {
		const history = new TextEditHistory(() => 0);
		history.resetHistory('', 0);
		for (let i = 1; i <= 201; i++) history.pushHistorySnapshot(`t${i}`, 0, history.intent('paste'));
		expect(history.undoStack).toHaveLength(200);
		expect(history.undoStack[0].text).toBe('t2');
	});

	it('does nothing for redo after a new edit or undo right after a reset', () => {
		const t = typer();
		expect(t.history.undo()).toBeNull();
		t.type('ab ');
		t.history.undo();
		t.type('c');
		expect(t.history.redo()).toBeNull();
		t.history.resetHistory('fresh', 2);
		expect(t.history.undo()).toBeNull();
	});

	it('only moves the cursor when the text is unchanged, and a forced intent always starts a step', () => {
		const history = new TextEditHistory(() => 0);
		history.resetHistory('abc', 0);
		history.pushHistorySnapshot('abc', 99, history.intent('typing', false));
		expect(history.undoStack).toEqual([{ text: 'abc', cursorOffset: 3 }]);
		history.pushHistorySnapshot('abcd', 4, history.intent('typing', false));
		history.pushHistorySnapshot('abcde', 5, history.intent('enter'));
		expect(history.undoStack).toHaveLength(3);
	});

	it('turns the browser history inputs into undo and redo', () => {
		const history = new TextEditHistory();
		expect(history.prepareIntentFromBeforeInput({ inputType: 'historyUndo' }, false)).toBe('undo');
		expect(history.prepareIntentFromBeforeInput({ inputType: 'historyRedo' }, false)).toBe('redo');
	});
});

describe('input type to intent', () => {
	it.each([
		['insertFromPaste', null, false, 'paste', true, true],
		['deleteByCut', null, false, 'cut', true, true],
		['insertFromDrop', null, false, 'drag-drop', true, true],
		['deleteByDrag', null, false, 'drag-drop', true, true],
		['formatBold', null, false, 'format', true, true],
		['insertReplacementText', null, false, 'bulk', true, true],
		['insertText', 'a', false, 'typing', false, false],
		['insertText', '.', false, 'typing', false, true],
		['insertCompositionText', 'x y', false, 'typing', false, true],
		['insertParagraph', null, false, 'enter', true, true],
		['insertLineBreak', null, false, 'enter', true, true],
		['deleteContentBackward', null, true, 'selection-delete', true, true],
		['deleteContentBackward', null, false, 'deleting', false, false],
		['insertOrderedList', null, false, 'bulk', true, true],
		['historyUndo', null, false, 'other', false, false]
	])('%s %s (selection %s) is %s', (inputType, data, selection, kind, force, end) => {
		const intent = intentForInput({ inputType, data }, selection, 7);
		expect(intent).toEqual({ kind, forceNewChunk: force, endChunk: end, timestamp: 7 });
	});
});

describe('line decoration', () => {
	it.each([
		['  @wait 500', { kind: 'command' }],
		['Bob: hi', { kind: 'speaker', nameEnd: 4 }],
		[': hi', { kind: 'plain' }],
		['no colon here', { kind: 'plain' }],
		['<b>x</b> & "q"', { kind: 'plain' }],
		['<i>A</i>: <img src=x>', { kind: 'speaker', nameEnd: 9 }]
	])('%s', (line, decoration) => expect(decorateLine(line)).toEqual(decoration));
});

function story(): StoryDocument {
	const s = cloneDeep(defaultStory) as StoryDocument;
	const portrait = (key: string) => ({ id: key, name: key, key, sourceType: 'static', assetId: null });
	const profile = (key: string, name: string) => ({ id: key, name, key, audioIds: [] }) as never;
	s.characters = [
		{ id: 'c1', name: 'Bob', key: 'bob', description: '', animations: [], animationSet: s.player.animationSet, portraits: [portrait('happy'), portrait('sad')] },
		{ id: 'c2', name: 'Ann', key: 'ann', description: '', animations: [], animationSet: s.player.animationSet, dialogueSoundProfiles: [profile('soft', 'Soft')] }
	];
	s.player = { ...s.player, portraits: [], dialogueSoundProfiles: [] };
	s.gameUI = { ...s.gameUI, dialogLayouts: (s.gameUI.dialogLayouts ?? []).map((l) => ({ ...l, dialogueSoundProfiles: [] })) };
	return s;
}

describe('autocomplete phases and options', () => {
	it.each([
		['@por', { phase: 'command', filter: 'por' }],
		['@', { phase: 'command', filter: '' }],
		['@wait ', { phase: 'first', command: 'wait', filter: '' }],
		['@portrait bob ', { phase: 'second', command: 'portrait', first: 'bob', filter: '' }],
		['@portrait bob ha', { phase: 'second', command: 'portrait', first: 'bob', filter: 'ha' }],
		['Hi @portrait', null],
		['@wait 500 ', null],
		['@line_break ', null]
	])('%j', (line, phase) => expect(phaseAt(line)).toEqual(phase));

	it('offers the story owners, portraits, profiles and waits', () => {
		const s = story();
		const labels = (line: string) => optionsFor(phaseAt(line)!, s).options.map((o) => o.label);
		expect(labels('@')).toEqual(['portrait', 'dialogue_sound', 'wait', 'line_break', 'no_page_break']);
		expect(labels('@portrait ')).toEqual(['none', 'bob']);
		expect(labels('@portrait bob ')).toEqual(['happy', 'sad']);
		expect(labels('@dialogue_sound ')).toEqual(['none', 'ann']);
		expect(labels('@dialogue_sound ann ')).toEqual(['soft']);
		expect(optionsFor(phaseAt('@wait ')!, s).options.map((o) => [o.value, o.helperText])).toEqual([
			['250', 'Specify duration in ms'],
			['500', 'Specify duration in ms'],
			['1000', 'Specify duration in ms']
		]);
	});

	it('names what is missing', () => {
		const s = story();
		s.characters[1].dialogueSoundProfiles = [];
		expect(optionsFor(phaseAt('@dialogue_sound ')!, s).emptyMessage).toBe('No dialogue sound profiles');
		expect(optionsFor(phaseAt('@portrait ann ')!, s)).toEqual({ options: [], emptyMessage: 'No portraits for this NPC' });
		expect(optionsFor(phaseAt('@dialogue_sound nobody ')!, s).emptyMessage).toBe('No sound profiles for this owner');
	});

	it('replaces the filter with the choice and opens the next argument when there is one', () => {
		expect(applyChoice('@po', 3, 2, phaseAt('@po')!, 'portrait')).toEqual({ text: '@portrait ', caret: 10, reopen: true });
		expect(applyChoice('@portrait no', 12, 2, phaseAt('@portrait no')!, 'none')).toEqual({ text: '@portrait none', caret: 14, reopen: false });
		expect(applyChoice('@portrait b\nx', 11, 1, phaseAt('@portrait b')!, 'bob')).toEqual({ text: '@portrait bob \nx', caret: 14, reopen: true });
		expect(applyChoice('@wait ', 6, 0, phaseAt('@wait ')!, '500').reopen).toBe(false);
		expect(applyChoice('@li', 3, 2, phaseAt('@li')!, 'line_break').reopen).toBe(false);
	});
});

describe('popup filter', () => {
	const rows = ['portrait', 'dialogue_sound', 'wait', 'line_break', 'no_page_break'].map((v) => ({ label: v, value: v }));

	it('keeps labels holding the filter in order, case ignored', () => {
		expect(filterOptions(rows, 'PRT').map((r) => r.value)).toEqual(['portrait']);
		expect(filterOptions(rows, 'ak').map((r) => r.value)).toEqual(['line_break', 'no_page_break']);
		expect(filterOptions(rows, '')).toHaveLength(5);
		expect(filterOptions(rows, 'zz')).toEqual([]);
	});

	it('splits a label into matched and unmatched runs', () => {
		expect(highlightParts('<a>', 'a')).toEqual([
			{ text: '<', bold: false },
			{ text: 'a', bold: true },
			{ text: '>', bold: false }
		]);
		expect(highlightParts('wait', 'wt').map((p) => (p.bold ? `[${p.text}]` : p.text)).join('')).toBe('[w]ai[t]');
		expect(highlightParts('line_break', 'lin')).toEqual([{ text: 'lin', bold: true }, { text: 'e_break', bold: false }]);
	});

	it('keeps the highlighted value while it is listed, else goes back to the first row', () => {
		const kept = filterOptions(rows, 'a');
		expect(kept[keptHighlight(kept, 'wait')].value).toBe('wait');
		expect(keptHighlight(filterOptions(rows, 'br'), 'wait')).toBe(0);
		expect(keptHighlight([], 'wait')).toBe(-1);
		expect([moveHighlight(4, 1, 5), moveHighlight(0, -1, 5), moveHighlight(-1, 1, 5)]).toEqual([0, 4, 0]);
	});
});
