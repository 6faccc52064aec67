// What the script editor's "@" list offers at the caret: the phase read from the line so far, the
// options the story gives for it, and the edit that choosing one makes.
import { PLAYER_KEY } from '../../../engine/logic/dialogue-lookups';
import { toKey } from '../../../story/ids';
import { resolvePortrait } from '../../../story/portraits';
import type { DialogueSoundProfile, PortraitRecord, StoryDocument } from '../../../story/types';

export interface PortraitThumb {
	src: string | null;
	animated: boolean;
	frameWidth: number;
	frameHeight: number;
	frameRate: number;
}

export interface AutocompleteOption {
	label: string;
	value: string;
	helperText?: string;
	previewData?: PortraitThumb;
}

export type AutocompletePhase =
	| { phase: 'command'; filter: string }
	| { phase: 'first'; command: string; filter: string }
	| { phase: 'second'; command: string; first: string; filter: string };

export const COMMANDS = ['portrait', 'dialogue_sound', 'wait', 'line_break', 'no_page_break'] as const;
const WITH_FIRST = new Set(['portrait', 'dialogue_sound', 'wait']);
const WITH_SECOND = new Set(['portrait', 'dialogue_sound']);
const NONE = 'none';

const COMMAND_PHASE = /^@(\w*)$/;
const FIRST_PHASE = /^@(\w+)[ \t]+(\S*)$/;
const SECOND_PHASE = /^@(\w+)[ \t]+(\S+)[ \t]+(\S*)$/;

/** The phase of the list for the line's text up to the caret; null closes the list. */
export function phaseAt(lineBeforeCaret: string): AutocompletePhase | null {
	let match = COMMAND_PHASE.exec(lineBeforeCaret);
	if (match) return { phase: 'command', filter: match[1] };
	match = FIRST_PHASE.exec(lineBeforeCaret);
	if (match && WITH_FIRST.has(match[1])) return { phase: 'first', command: match[1], filter: match[2] };
	match = SECOND_PHASE.exec(lineBeforeCaret);
	if (match && WITH_SECOND.has(match[1])) return { phase: 'second', command: match[1], first: match[2], filter: match[3] };
	return null;
}

const keyOf = (record: { key?: string; name?: string }) => record.key || record.name || '';

function thumb(story: StoryDocument, portrait: PortraitRecord | undefined): PortraitThumb | undefined {
	const resolved = resolvePortrait(story, portrait);
	if (!resolved) return undefined;
	const config = resolved.animationConfig;
	return {
		src: resolved.src,
		animated: resolved.sourceType === 'animated',
		frameWidth: config?.frameWidth || 16,
		frameHeight: config?.frameHeight || 16,
		frameRate: config?.frameRate || 4
	};
}

const layoutKey = (layout: { key?: string; name?: string }) => layout.key || toKey(String(layout.name ?? ''));

function portraitOwners(story: StoryDocument): AutocompleteOption[] {
	const options: AutocompleteOption[] = [{ label: NONE, value: NONE }];
	if ((story.player?.portraits ?? []).length > 0) options.push({ label: PLAYER_KEY, value: PLAYER_KEY, previewData: thumb(story, story.player.portraits[0]) });
	for (const character of story.characters ?? []) {
		const portraits = character?.portraits ?? [];
		if (portraits.length === 0) continue;
		options.push({ label: keyOf(character), value: keyOf(character), previewData: thumb(story, portraits[0]) });
	}
	return options;
}

function portraitsOf(story: StoryDocument, ownerKey: string): AutocompleteOption[] {
	const list = ownerKey === PLAYER_KEY ? story.player?.portraits : (story.characters ?? []).find((c) => c?.key === ownerKey)?.portraits;
	return (list ?? []).map((portrait) => ({ label: keyOf(portrait), value: keyOf(portrait), previewData: thumb(story, portrait) }));
}

function soundOwners(story: StoryDocument): AutocompleteOption[] {
	const options: AutocompleteOption[] = [{ label: NONE, value: NONE }];
	if ((story.player?.dialogueSoundProfiles ?? []).length > 0) options.push({ label: PLAYER_KEY, value: PLAYER_KEY, helperText: 'Player' });
	for (const character of story.characters ?? [])
		if ((character?.dialogueSoundProfiles ?? []).length > 0)
			options.push({ label: keyOf(character), value: keyOf(character), helperText: character.name });
	for (const layout of story.gameUI?.dialogLayouts ?? [])
		if ((layout?.dialogueSoundProfiles ?? []).length > 0) options.push({ label: layoutKey(layout), value: layoutKey(layout), helperText: layout.name });
	return options;
}

function soundProfilesOf(story: StoryDocument, ownerKey: string): AutocompleteOption[] {
	let list: DialogueSoundProfile[] | undefined;
	if (ownerKey === PLAYER_KEY) list = story.player?.dialogueSoundProfiles;
	else
		list =
			(story.characters ?? []).find((c) => c?.key === ownerKey)?.dialogueSoundProfiles ??
			(story.gameUI?.dialogLayouts ?? []).find((l) => layoutKey(l) === ownerKey)?.dialogueSoundProfiles;
	return (list ?? []).map((profile) => ({ label: keyOf(profile), value: keyOf(profile), helperText: profile.name }));
}

const WAITS = ['250', '500', '1000'].map((value) => ({ label: value, value, helperText: 'Specify duration in ms' }));

export interface AutocompleteList {
	options: AutocompleteOption[];
	emptyMessage: string | null;
}

export function optionsFor(phase: AutocompletePhase, story: StoryDocument): AutocompleteList {
	if (phase.phase === 'command') return { options: COMMANDS.map((c) => ({ label: c, value: c })), emptyMessage: null };
	if (phase.phase === 'first') {
		if (phase.command === 'portrait') return { options: portraitOwners(story), emptyMessage: null };
		if (phase.command === 'wait') return { options: WAITS, emptyMessage: null };
		const owners = soundOwners(story);
		return { options: owners, emptyMessage: owners.length === 1 ? 'No dialogue sound profiles' : null };
	}
	if (phase.command === 'portrait') return { options: portraitsOf(story, phase.first), emptyMessage: 'No portraits for this NPC' };
	return { options: soundProfilesOf(story, phase.first), emptyMessage: 'No sound profiles for this owner' };
}

/**
 * The text and caret after choosing `value` at `caret` where the list's filter of `filterLength`
 * characters stands, and whether the list opens again for a next argument.
 */
export function applyChoice(
	text: string,
	caret: number,
	filterLength: number,
	phase: AutocompletePhase,
	value: string
): { text: string; caret: number; reopen: boolean } {
	const start = Math.max(0, caret - filterLength);
	const reopen =
		(phase.phase === 'command' && WITH_FIRST.has(value)) || (phase.phase === 'first' && WITH_SECOND.has(phase.command) && value !== NONE);
	const inserted = reopen ? `${value} ` : value;
	return { text: text.slice(0, start) + inserted + text.slice(caret), caret: start + inserted.length, reopen };
}
