// What the layout editors store and show beside the live preview: backgrounds of a chosen type,
// the preview's choice rows and the selected row kept on one of them.
import { clampChoiceIndex } from '../../../engine/logic/choice-selection';
import type { ChoiceOption } from '../../../engine/overlays/choices';
import { createChoicesLayout, createDialogueLayout, defaultTextStyle, nineSliceBackground, plainBackground } from '../../../story/defaults';
import { resolvePortrait, type ResolvedPortrait } from '../../../story/portraits';
import type { ChoicesLayout, DialogueLayout, LayoutBackground, PortraitRecord, StoryDocument, TextStyle } from '../../../story/types';

export type BackgroundType = LayoutBackground['type'];

/** A fresh background of the type: the previous one is dropped, never converted. */
export function backgroundOfType(type: string): LayoutBackground {
	return type === 'nine-slice' ? nineSliceBackground() : plainBackground();
}

// A layout from an older or hand-written file may lack parts the editors bind to. They are filled
// with what the game already draws for a missing part, so opening a layout changes nothing on screen.

type Partly<T> = Partial<T> | null | undefined;
const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);
const orEmpty = <T>(value: Partly<T>): Partial<T> => (isRecord(value) ? value : {});

const completeTextStyle = (style: Partly<TextStyle>): TextStyle => ({ ...defaultTextStyle(), ...orEmpty(style) });

function completeBackground(background: Partly<LayoutBackground>): LayoutBackground {
	const stored = orEmpty(background) as Partial<LayoutBackground>;
	if (stored.type !== 'nine-slice') return { ...plainBackground(), ...stored } as LayoutBackground;
	const fresh = nineSliceBackground();
	return { ...fresh, ...stored, slice: { ...fresh.slice, ...orEmpty(stored.slice) } };
}

export function completeDialogueLayout(layout: DialogueLayout): DialogueLayout {
	const textBox = orEmpty(layout.textBox);
	const nameBox = orEmpty(layout.nameBox);
	return {
		...layout,
		textBox: { ...textBox, background: completeBackground(textBox.background), textStyles: completeTextStyle(textBox.textStyles) } as DialogueLayout['textBox'],
		nameBox: { enabled: false, position: 'left', ...nameBox, background: completeBackground(nameBox.background), textStyles: completeTextStyle(nameBox.textStyles) },
		portrait: { enabled: false, style: 'box', side: 'left', vertical: 'above', ...orEmpty(layout.portrait) },
		preview: { ...createDialogueLayout('').preview, ...orEmpty(layout.preview) },
		dialogueSoundProfiles: Array.isArray(layout.dialogueSoundProfiles) ? layout.dialogueSoundProfiles : []
	};
}

export function completeChoicesLayout(layout: ChoicesLayout): ChoicesLayout {
	const preview = { ...createChoicesLayout('').preview, ...orEmpty(layout.preview) };
	return {
		...layout,
		hoverColor: typeof layout.hoverColor === 'string' && layout.hoverColor.trim() ? layout.hoverColor : '#2F2F2F',
		background: completeBackground(layout.background),
		textStyles: completeTextStyle(layout.textStyles),
		preview: { ...preview, sampleChoices: Array.isArray(preview.sampleChoices) ? preview.sampleChoices : [] }
	};
}

const DEFAULT_CHOICES = ['Choice 1', 'Choice 2', 'Choice 3'];

/** The rows the preview shows: the sample lines trimmed, blank ones dropped, else three defaults. */
export function previewChoiceLines(sampleChoices: readonly unknown[] | null | undefined): string[] {
	const lines = (sampleChoices ?? []).map((line) => (typeof line === 'string' ? line.trim() : '')).filter((line) => line !== '');
	return lines.length > 0 ? lines : [...DEFAULT_CHOICES];
}

export function previewChoices(lines: readonly string[]): ChoiceOption[] {
	return lines.map((text, index) => ({ choiceId: `preview-choice-${index}`, text, storyEventId: `preview-story-event-${index}` }));
}

/** The choices text area as stored: one entry per line, untrimmed, blank lines kept. */
export const splitChoicesText = (text: string): string[] => text.split(/\r\n|\r|\n/);

export const joinChoicesText = (sampleChoices: readonly unknown[] | null | undefined): string =>
	(sampleChoices ?? []).map((line) => (typeof line === 'string' ? line : '')).join('\n');

/** The index a typed "Selected row" (1-based; empty counts as 1) keeps among `count` rows. */
export function selectedIndexOfRow(row: number | null, count: number): number {
	return clampChoiceIndex(row === null ? 0 : Math.floor(row) - 1, count);
}


/** Every portrait a sample can show: the player's, then each character's, in story order. */
export function samplePortraits(story: StoryDocument): PortraitRecord[] {
	const owners = [story.player, ...(story.characters ?? [])];
	return owners.flatMap((owner) => (Array.isArray(owner?.portraits) ? owner.portraits : []));
}

export function samplePortrait(story: StoryDocument, portraitId: string | null | undefined): ResolvedPortrait | null {
	if (!portraitId) return null;
	return resolvePortrait(story, samplePortraits(story).find((portrait) => portrait.id === portraitId)) ?? null;
}
