import { describe, expect, it, vi } from 'vitest';
import { createDialogueSoundProfile } from '../../story/defaults';
import { pageText, parseDialogueScript } from './dialogue-script';
import { createTypingSoundPlayer, fnv1a, normalizeSoundProfile } from './typing-sounds';

const texts = (source: string) => parseDialogueScript(source, () => {}).map((page) => pageText(page).text);

describe('dialogue pages', () => {
	it.each([
		['one line', 'Hello', ['Hello']],
		['lines of a page joined by a space', 'Hello\nthere', ['Hello there']],
		['a blank line starts a page', 'One\n\nTwo', ['One', 'Two']],
		['several blank lines start one page', 'One\n\n\n\nTwo', ['One', 'Two']],
		['leading blank lines start nothing', '\n\nOne', ['One']],
		['"@no_page_break" before the blank line', 'One\n@no_page_break\n\nTwo', ['One Two']],
		['"@no_page_break" after the blank line', 'One\n\n@NO_PAGE_BREAK\nTwo', ['One Two']],
		['"@no_page_break" keeps one blank line only', 'One\n@no_page_break\n\nTwo\n\nThree', ['One Two', 'Three']],
		['"@no_page_break" covers the run of blank lines after it', 'One\n@no_page_break\n\n\nTwo', ['One Two']],
		['"@page_break" alone does nothing', 'One\n@page_break\nTwo', ['One Two']],
		['"@line_break" breaks the line without a space', 'One\n@line_break\nTwo', ['One\nTwo']],
		['an empty script is one empty page', '  \n ', ['']]
	])('%s', (_label, source, pages) => {
		expect(texts(source)).toEqual(pages);
	});

	it.each([
		['Ann: Hi\nBob: Hello', 'Ann', 'Hi Hello'],
		[': no name\nAnn: x', 'Ann', ': no name x'],
		['Time 10:30 sharp', '', 'Time 10:30 sharp'],
		['Ann:no space', '', 'Ann:no space'],
		['A note: with colon: twice', 'A note', 'with colon: twice']
	])('%j shows the name %j and the text %j', (source, name, text) => {
		const [page] = parseDialogueScript(source);
		expect(pageText(page)).toMatchObject({ name, text });
	});

	it.each([
		['@shout loud', 'Unknown dialogue command: @shout loud'],
		['@portrait ann', '@portrait requires <npc-key> <portrait-key> or "none": @portrait ann'],
		['@dialogue_sound', '@dialogue_sound requires <owner-key> <profile-key> or "none": @dialogue_sound'],
		['@wait -5', '@wait requires a valid duration in ms: @wait -5'],
		['@wait soon', '@wait requires a valid duration in ms: @wait soon']
	])('%j logs its error and is shown as text', (line, message) => {
		const log = vi.fn();
		const [page] = parseDialogueScript(`Before\n${line}`, log);
		expect(log).toHaveBeenCalledExactlyOnceWith(message);
		expect(pageText(page).text).toBe(`Before ${line}`);
	});

	it('shows "@page_break" with words as text without an error', () => {
		const log = vi.fn();
		expect(parseDialogueScript('@page_break now\n@no_page_break too', log).map((p) => pageText(p).text)).toEqual(['@page_break now @no_page_break too']);
		expect(log).not.toHaveBeenCalled();
	});

	it('reads "@wait" by its leading digits and keeps command keys as written', () => {
		const [page] = parseDialogueScript('@Portrait Ann Happy\nHi\n@WAIT 250ms\n@dialogue_sound none');
		expect(page.commands).toEqual({ portrait: { characterKey: 'Ann', portraitKey: 'Happy' }, dialogueSound: null });
		expect(pageText(page).timelinePoints).toEqual([
			{ position: 2, event: { type: 'wait', durationMs: 250 } },
			{ position: 2, event: { type: 'commands', commands: { dialogueSound: null } } }
		]);
	});

	it('counts timeline positions in code points, emoji as one', () => {
		const [page] = parseDialogueScript('Hi 👋🏽 there\n@portrait player smile\nnow');
		const { text, timelinePoints } = pageText(page);
		expect(text).toBe('Hi 👋🏽 there now');
		expect(timelinePoints).toEqual([
			{ position: [...'Hi 👋🏽 there'].length, event: { type: 'commands', commands: { portrait: { characterKey: 'player', portraitKey: 'smile' } } } }
		]);
		expect(timelinePoints[0].position).toBe(11);
	});

	it('starts each page with the portrait and sound in force at its first line', () => {
		const pages = parseDialogueScript('@portrait ann calm\nOne\n@portrait ann angry\n\nTwo\n@dialogue_sound ann low\n\n@portrait none\nThree');
		expect(pages.map((p) => p.commands)).toEqual([
			{ portrait: { characterKey: 'ann', portraitKey: 'calm' }, dialogueSound: null },
			{ portrait: { characterKey: 'ann', portraitKey: 'angry' }, dialogueSound: null },
			{ portrait: null, dialogueSound: { ownerKey: 'ann', profileKey: 'low' } }
		]);
	});

	it('gives a script of commands only one page without lines', () => {
		expect(parseDialogueScript('@portrait ann calm\n@dialogue_sound none')).toEqual([
			{ commands: { portrait: { characterKey: 'ann', portraitKey: 'calm' }, dialogueSound: null }, lines: [] }
		]);
		expect(parseDialogueScript('')).toEqual([{ commands: {}, lines: [] }]);
	});
});

describe('typing sounds', () => {
	const profile = (fields: Record<string, unknown>) => ({ ...createDialogueSoundProfile('p1'), audioIds: ['a1', 'a2', 'a3'], ...fields });

	it('hashes whole code points with FNV-1a', () => {
		expect(fnv1a('abc')).toBe(440920331);
		expect(fnv1a('p1:a:audio')).toBe(296664167);
		expect(fnv1a('😀')).toBe(Math.imul(2166136261 ^ 0x1f600, 16777619) >>> 0);
	});

	it('sounds every third sounding character, skipping spaces', () => {
		const player = createTypingSoundPlayer(profile({ characterInterval: 3 }));
		expect([...'ab cd'].map((c) => (player.processCharacter(c) ? c : '-'))).toEqual(['a', '-', '-', '-', 'd']);
		player.reset(2);
		expect(player.processCharacter('x')).toBeNull();
		expect(player.processCharacter('y')).not.toBeNull();
	});

	it('picks the clip and pitch from the hash, the same each time', () => {
		const player = createTypingSoundPlayer(profile({ minPitch: 1, maxPitch: 2 }));
		const clip = player.processCharacter('a');
		expect(clip).toEqual({ audioId: ['a1', 'a2', 'a3'][296664167 % 3], pitch: 1 + fnv1a('p1:a:pitch') / 4294967295 });
		expect(createTypingSoundPlayer(profile({ minPitch: 1, maxPitch: 2 })).processCharacter('a')).toEqual(clip);
	});

	it.each([
		['swapped pitch bounds', { minPitch: 2, maxPitch: 1 }, { minPitch: 1, maxPitch: 2 }],
		['a pitch floor of 0.01', { minPitch: 0, maxPitch: undefined }, { minPitch: 0.01, maxPitch: 0.01 }],
		['a missing maximum', { minPitch: 1.5, maxPitch: Number.NaN }, { minPitch: 1.5, maxPitch: 1.5 }],
		['a fractional interval', { characterInterval: 2.7 }, { characterInterval: 2 }],
		['an interval of 0', { characterInterval: 0 }, { characterInterval: 1 }],
		['a loud volume', { volume: 4 }, { volume: 1 }],
		['empty audio ids', { audioIds: ['', 'x'] }, { audioIds: ['x'] }],
		['missing switches', { skipSilentSpaces: undefined, skipSilentNewLines: undefined, stopPreviousSource: undefined }, { skipSilentSpaces: true, skipSilentNewLines: true, stopPreviousSource: false }]
	])('normalises %s', (_label, fields, expected) => {
		expect(normalizeSoundProfile(profile(fields))).toMatchObject(expected);
	});

	it('plays with swapped bounds between them and never below 0.01', () => {
		const pitches = [...'abcdefgh'].map((c) => createTypingSoundPlayer(profile({ minPitch: 2, maxPitch: 1 })).processCharacter(c)!.pitch);
		for (const pitch of pitches) expect(pitch >= 1 && pitch <= 2).toBe(true);
		expect(createTypingSoundPlayer(profile({ minPitch: 0, maxPitch: 0 })).processCharacter('a')!.pitch).toBe(0.01);
	});

	it('keeps silent characters, line breaks and profiles without clips quiet', () => {
		const player = createTypingSoundPlayer(profile({ silentCharacters: '. !' }));
		expect(['.', '!', '\n', '\r', ''].map((c) => player.processCharacter(c))).toEqual([null, null, null, null, null]);
		expect(createTypingSoundPlayer(profile({ audioIds: [] })).processCharacter('a')).toBeNull();
	});
});
