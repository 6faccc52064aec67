import { expect, test } from 'vitest';
import { createChoicesLayout, createDialogueLayout } from '../../../story/defaults';
import type { ChoicesLayout, DialogueLayout, StoryDocument } from '../../../story/types';
import { textStyleProperties } from '../../../engine/ui/layout-style';
import {
	backgroundOfType,
	completeChoicesLayout,
	completeDialogueLayout,
	joinChoicesText,
	previewChoiceLines,
	previewChoices,
	samplePortrait,
	samplePortraits,
	selectedIndexOfRow,
	splitChoicesText
} from './layout-fields';

test.each([
	['plain', { type: 'plain', backgroundColor: '#000000', borderColor: '#FFFFFF', borderWidth: 2, borderRadius: 6 }],
	['nine-slice', { type: 'nine-slice', src: '', slice: { top: 8, right: 8, bottom: 8, left: 8 }, repeat: 'stretch' }]
])('a %s background starts from its defaults, fresh each time', (type, expected) => {
	const first = backgroundOfType(type);
	expect(first).toEqual(expected);
	(first as { type: string }).type = 'changed';
	expect(backgroundOfType(type)).toEqual(expected);
});

test.each([
	['A\n\nB', ['A', '', 'B'], ['A', 'B']],
	['  A \r\nB', ['  A ', 'B'], ['A', 'B']],
	['', [''], ['Choice 1', 'Choice 2', 'Choice 3']],
	['\n  \n', ['', '  ', ''], ['Choice 1', 'Choice 2', 'Choice 3']]
])('choices typed as %j are stored as %j and previewed as %j', (text, stored, rows) => {
	expect(splitChoicesText(text)).toEqual(stored);
	expect(previewChoiceLines(stored)).toEqual(rows);
	expect(joinChoicesText(stored)).toBe(stored.join('\n'));
});

test('stored choices that are not text preview as the defaults, and rows carry their place in ids', () => {
	expect(previewChoiceLines(null)).toEqual(['Choice 1', 'Choice 2', 'Choice 3']);
	expect(previewChoiceLines([3, null] as never)).toEqual(['Choice 1', 'Choice 2', 'Choice 3']);
	expect(previewChoices(['A', 'B'])).toEqual([
		{ choiceId: 'preview-choice-0', text: 'A', storyEventId: 'preview-story-event-0' },
		{ choiceId: 'preview-choice-1', text: 'B', storyEventId: 'preview-story-event-1' }
	]);
});

test.each([
	[7, 3, 2],
	[1, 3, 0],
	[2, 3, 1],
	[0, 3, 0],
	[-4, 3, 0],
	[null, 3, 0],
	[2.9, 3, 1],
	[3, 1, 0]
])('"Selected row" %j among %d rows keeps index %d', (row, count, index) => {
	expect(selectedIndexOfRow(row, count)).toBe(index);
});

const portrait = (id: string, name: string, assetId: string | null = null) => ({ id, name, key: name.toLowerCase(), sourceType: 'static', assetId });

test("sample portraits list the player's first, then each character's; an unknown id shows none", () => {
	const story = {
		player: { portraits: [portrait('p1', 'Smile', 'img')] },
		characters: [{ portraits: [portrait('n1', 'Frown')] }, { name: 'No portraits' }, { portraits: [portrait('n2', 'Wink')] }],
		images: [{ id: 'img', name: 'Smile', url: 'smile.png' }]
	} as unknown as StoryDocument;
	expect(samplePortraits(story).map((p) => p.id)).toEqual(['p1', 'n1', 'n2']);
	expect(samplePortrait(story, 'p1')?.src).toBe('smile.png');
	expect(samplePortrait(story, 'n2')?.name).toBe('Wink');
	expect(samplePortrait(story, 'zz')).toBeNull();
	expect(samplePortrait(story, null)).toBeNull();
});

test('complete layouts are left as they are', () => {
	const dialogue = createDialogueLayout('d1', 'Talk');
	const choices = { ...createChoicesLayout('c1', 'Pick'), background: backgroundOfType('nine-slice') };
	expect(completeDialogueLayout(structuredClone(dialogue))).toEqual(dialogue);
	expect(completeChoicesLayout(structuredClone(choices))).toEqual(choices);
});

test('missing parts are filled with what the game draws for them, stored parts kept', () => {
	const bare = { id: 'd1', name: 'Bare', key: 'bare', textBox: { width: 50, textStyles: { color: '#FF0000' } }, nameBox: { background: { type: 'nine-slice', src: 'f.png' } } };
	const full = completeDialogueLayout(bare as unknown as DialogueLayout);
	expect(full.textBox.width).toBe(50);
	expect(textStyleProperties(full.textBox.textStyles)).toEqual(textStyleProperties({ color: '#FF0000' }));
	expect(full.textBox.background).toEqual(backgroundOfType('plain'));
	expect(full.nameBox).toMatchObject({ enabled: false, background: { type: 'nine-slice', src: 'f.png', slice: { top: 8, right: 8, bottom: 8, left: 8 }, repeat: 'stretch' } });
	expect(full.portrait.enabled).toBe(false);
	expect(full.preview.samplePortraitId).toBeNull();
	expect(full.dialogueSoundProfiles).toEqual([]);

	const choices = completeChoicesLayout({ id: 'c1', name: 'Bare', preview: { selectedIndex: 2 } } as unknown as ChoicesLayout);
	expect(choices.hoverColor).toBe('#2F2F2F');
	expect(choices.preview).toMatchObject({ selectedIndex: 2, sampleChoices: createChoicesLayout('').preview.sampleChoices });
	expect(choices.background).toEqual(backgroundOfType('plain'));
});
