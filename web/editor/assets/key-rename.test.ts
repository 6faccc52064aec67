import { writable } from 'svelte/store';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, createDialogueLayout, createDialogueSoundProfile, createPortrait, defaultStory } from '../../story/defaults';
import type { ActionEntry, ConditionalEntry, StoryDocument } from '../../story/types';
import {
	applyRename,
	renameLayout,
	renameLayoutKey,
	renameNpc,
	renamePortrait,
	renameSoundProfile,
	rewriteDialogueKeyTags,
	type RenameResult
} from './key-rename';

const D1 = [
	'@portrait old_man happy',
	'Hello',
	'@dialogue_sound old_man beep',
	'@portrait old_man_2 happy',
	'@Portrait old_man happy',
	'@portrait OLD_MAN happy',
	'@portrait player happy',
	'@dialogue_sound dialogue_layout beep',
	'@portrait old_man happy'
].join('\n');
const D2 = '@portrait  old_man happy\nDeep\n@dialogue_sound old_man beep';

const dialogue = (id: string, dialogueSource: string): ActionEntry => ({ id, type: 'dialogueAction', name: 'Dialogue', dialogueSource });
const conditional = (id: string, actions: ConditionalEntry['actions']): ConditionalEntry => ({
	isConditional: true,
	id,
	variableId: 'v',
	comparison: '=',
	eqaulsTo: { type: 'constant', value: 1 },
	actions
});
const portrait = (id: string, name: string) => ({ ...createPortrait(id, name, name.toLowerCase()) });
const profile = (id: string, name: string) => createDialogueSoundProfile(id, name, name.toLowerCase());
const npc = (id: string, name: string, key: string) => ({
	id,
	name,
	key,
	description: '',
	animations: [],
	animationSet: { up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' },
	portraits: [portrait('p1', 'Happy'), portrait('p2', 'Sad')],
	dialogueSoundProfiles: [profile('s1', 'Beep'), profile('s2', 'Boop')]
});

function deepFreeze<T>(value: T): T {
	if (value && typeof value === 'object') {
		for (const child of Object.values(value)) deepFreeze(child);
		Object.freeze(value);
	}
	return value;
}

// Frozen, so a rewrite that changed anything in place would throw and fail its row.
function fixture(): StoryDocument {
	const story = cloneDeep(defaultStory) as StoryDocument;
	story.characters = [npc('npc1', 'Old Man', 'old_man'), npc('npc2', 'Old Man 2', 'old_man_2'), npc('npc3', '!!!', '')];
	story.player = { ...story.player, portraits: [portrait('pp', 'Happy')], dialogueSoundProfiles: [profile('ps', 'Blip')] };
	story.gameUI.dialogLayouts = [
		{ ...createDialogueLayout('layout-1', 'Dialogue layout'), dialogueSoundProfiles: [profile('ls', 'Beep')] },
		createDialogueLayout('layout-2', 'Other layout')
	];
	story.maps = [
		{ ...story.maps[0], initialActions: [dialogue('d1', D1)] },
		{
			...story.maps[0],
			id: 'map-2',
			storyEvents: [{ id: 'e', name: 'Event', actions: [conditional('c1', [conditional('c2', [dialogue('d2', D2)])])] }]
		}
	];
	return deepFreeze(story);
}

const scripts = (story: StoryDocument) => {
	const d1 = story.maps[0].initialActions[0] as ActionEntry;
	const c1 = story.maps[1].storyEvents[0].actions[0] as ConditionalEntry;
	const d2 = (c1.actions[0] as ConditionalEntry).actions[0] as ActionEntry;
	return [d1.dialogueSource, d2.dialogueSource];
};
const npc1 = (s: StoryDocument) => s.characters!.find((c) => c.id === 'npc1')!;
const layout1 = (s: StoryDocument) => s.gameUI.dialogLayouts[0];
const nameKey = (o: { name: string; key: string }) => [o.name, o.key];

interface Row {
	name: string;
	rename: (story: StoryDocument) => RenameResult;
	/** Expected scripts after the rename; the old ones when left out. */
	d1?: string;
	d2?: string;
	/** What is read back and its expected value; left out for a refused rename. */
	then?: [(story: StoryDocument) => unknown, unknown];
}

const rows: Row[] = [
	{
		name: 'NPC "Old Man" to "Village Elder" rewrites both tags, any case of the command, in every map',
		rename: (s) => renameNpc(s, 'npc1', 'Village Elder'),
		d1: D1.replace(/(@portrait|@Portrait|@dialogue_sound) old_man (happy|beep)/g, '$1 village_elder $2'),
		d2: '@portrait  village_elder happy\nDeep\n@dialogue_sound village_elder beep',
		then: [(s) => nameKey(npc1(s)), ['Village Elder', 'village_elder']]
	},
	{ name: 'NPC to "Old-Man!" keeps the key', rename: (s) => renameNpc(s, 'npc1', 'Old-Man!'), then: [(s) => nameKey(npc1(s)), ['Old-Man!', 'old_man']] },
	{ name: 'NPC to "Player" changes the name only', rename: (s) => renameNpc(s, 'npc1', 'Player'), then: [(s) => nameKey(npc1(s)), ['Player', 'old_man']] },
	{ name: 'NPC to "None" changes the name only', rename: (s) => renameNpc(s, 'npc1', 'None'), then: [(s) => nameKey(npc1(s)), ['None', 'old_man']] },
	{
		name: "NPC to a dialogue layout's key changes the name only",
		rename: (s) => renameNpc(s, 'npc1', 'Dialogue Layout'),
		then: [(s) => nameKey(npc1(s)), ['Dialogue Layout', 'old_man']]
	},
	{
		name: 'NPC with an empty key rewrites nothing and takes its new key',
		rename: (s) => renameNpc(s, 'npc3', 'Bob'),
		then: [(s) => nameKey(s.characters![2]), ['Bob', 'bob']]
	},
	{
		name: 'portrait "Happy" to "Glad" at the end of a script and before a line feed, not the player\'s',
		rename: (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', 'Glad'),
		d1: D1.replace(/(@portrait|@Portrait) old_man happy/g, '$1 old_man glad'),
		d2: '@portrait  old_man glad\nDeep\n@dialogue_sound old_man beep',
		then: [(s) => nameKey(npc1(s).portraits![0]), ['Glad', 'glad']]
	},
	{
		name: 'player portrait "Happy" to "Glad" rewrites only the player tag',
		rename: (s) => renamePortrait(s, { kind: 'player' }, 'pp', 'Glad'),
		d1: D1.replace('@portrait player happy', '@portrait player glad'),
		then: [(s) => nameKey(s.player.portraits[0]), ['Glad', 'glad']]
	},
	{
		name: 'portrait to "HAPPY" keeps its key and renames it',
		rename: (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', 'HAPPY'),
		then: [(s) => nameKey(npc1(s).portraits![0]), ['HAPPY', 'happy']]
	},
	{ name: 'portrait to "None"', rename: (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', 'None') },
	{ name: 'portrait to "!!!"', rename: (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', '!!!') },
	{ name: "portrait to a sibling's key", rename: (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', 'Sad') },
	{ name: "profile to a sibling's key", rename: (s) => renameSoundProfile(s, { kind: 'npc', id: 'npc1' }, 's1', 'Boop') },
	{ name: 'profile to "!!!"', rename: (s) => renameSoundProfile(s, { kind: 'npc', id: 'npc1' }, 's1', '!!!') },
	{
		name: "profile to another owner's key",
		rename: (s) => renameSoundProfile(s, { kind: 'npc', id: 'npc1' }, 's1', 'Blip'),
		d1: D1.replace('@dialogue_sound old_man beep', '@dialogue_sound old_man blip'),
		d2: D2.replace('old_man beep', 'old_man blip'),
		then: [(s) => nameKey(npc1(s).dialogueSoundProfiles![0]), ['Blip', 'blip']]
	},
	{
		name: 'profile to "None" takes the key none',
		rename: (s) => renameSoundProfile(s, { kind: 'npc', id: 'npc1' }, 's1', 'None'),
		d1: D1.replace('@dialogue_sound old_man beep', '@dialogue_sound old_man none'),
		d2: D2.replace('old_man beep', 'old_man none'),
		then: [(s) => nameKey(npc1(s).dialogueSoundProfiles![0]), ['None', 'none']]
	},
	{
		name: 'layout profile renamed under the layout key',
		rename: (s) => renameSoundProfile(s, { kind: 'layout', id: 'layout-1' }, 'ls', 'Ding'),
		d1: D1.replace('@dialogue_sound dialogue_layout beep', '@dialogue_sound dialogue_layout ding'),
		then: [(s) => nameKey(layout1(s).dialogueSoundProfiles[0]), ['Ding', 'ding']]
	},
	{
		name: '"Command key" "Boss Box", then the name "Final"',
		rename: (s) => {
			const boss = renameLayoutKey(s, 'layout-1', 'Boss Box');
			expect(boss && scripts(boss)[0]).toContain('@dialogue_sound boss_box beep');
			return boss && renameLayout(boss, 'layout-1', 'Final');
		},
		d1: D1.replace('@dialogue_sound dialogue_layout beep', '@dialogue_sound final beep'),
		then: [(s) => nameKey(layout1(s)), ['Final', 'final']]
	},
	{
		name: 'an empty "Command key" makes the effective key explicit',
		rename: (s) => renameLayoutKey(s, 'layout-2', '!!!'),
		then: [(s) => nameKey(s.gameUI.dialogLayouts[1]), ['Other layout', 'other_layout']]
	},
	{ name: "layout key equal to an NPC's", rename: (s) => renameLayoutKey(s, 'layout-1', 'Old Man') },
	{ name: 'layout key "Player"', rename: (s) => renameLayoutKey(s, 'layout-1', 'Player') },
	{ name: "layout key of another layout", rename: (s) => renameLayoutKey(s, 'layout-1', 'Other Layout') },
	{
		name: "layout name whose key is an NPC's changes the name only",
		rename: (s) => renameLayout(s, 'layout-1', 'Old Man'),
		then: [(s) => nameKey(layout1(s)), ['Old Man', 'dialogue_layout']]
	}
];

describe('key renames', () => {
	afterEach(() => vi.restoreAllMocks());

	it.each(rows)('$name', ({ rename, d1, d2, then }) => {
		const story = fixture();
		const next = rename(story);
		if (!then) {
			expect(next).toBeNull();
			return;
		}
		expect(next).not.toBeNull();
		expect(scripts(next!)).toEqual([d1 ?? D1, d2 ?? D2]);
		expect(then[0](next!)).toEqual(then[1]);
		expect(scripts(story)).toEqual([D1, D2]);
	});

	it.each([
		['an empty old key', '', 'bob', 'npc', '@portrait  old_man happy'],
		['an empty owner key', 'happy', 'glad', 'portrait', '@portrait  happy x'],
		['keys with "$&" and "."', 'a.b', 'x$&y', 'npc', '@portrait axb happy\n@portrait a.b happy']
	] as const)('rewrite with %s', (_name, oldKey, newKey, kind, text) => {
		const story = fixture();
		const withText = { ...story, maps: [{ ...story.maps[0], initialActions: [dialogue('d', text)] }] };
		const next = rewriteDialogueKeyTags(withText, oldKey, newKey, kind, '');
		const expected = oldKey === 'a.b' ? '@portrait axb happy\n@portrait x$&y happy' : text;
		expect((next.maps[0].initialActions[0] as ActionEntry).dialogueSource).toBe(expected);
		if (expected === text) expect(next).toBe(withText);
	});

	it('a rewrite that throws changes nothing and logs why', () => {
		const error = vi.spyOn(console, 'error').mockImplementation(() => {});
		const story = fixture();
		const broken = { ...story, maps: [...story.maps] };
		Object.defineProperty(broken.maps, 1, {
			get() {
				throw new Error('unreadable map');
			}
		});
		expect(renameNpc(broken, 'npc1', 'Village Elder')).toBeNull();
		expect(renameLayout(broken, 'layout-1', 'Final')).toBeNull();
		expect(error.mock.calls.map((call) => call[0])).toEqual([
			'Failed to migrate dialogue sources for NPC key rename:',
			'Failed to migrate dialogue sources for layout key rename:'
		]);
		expect(scripts(story)).toEqual([D1, D2]);
	});

	it('a rename is one store notification; a refused one none', () => {
		const store = writable(fixture());
		const seen: StoryDocument[] = [];
		const stop = store.subscribe((s) => seen.push(s));
		expect(applyRename(store, (s) => renameNpc(s, 'npc1', 'Village Elder'))).toBe(true);
		expect(applyRename(store, (s) => renamePortrait(s, { kind: 'npc', id: 'npc1' }, 'p1', 'Sad'))).toBe(false);
		stop();
		expect(seen).toHaveLength(2);
		expect(scripts(seen[1])[1]).toContain('@dialogue_sound village_elder beep');
		expect(nameKey(npc1(seen[1]))).toEqual(['Village Elder', 'village_elder']);
	});
});
