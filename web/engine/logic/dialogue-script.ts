// Dialogue scripts: lines of text with optional speaker names, pages split at blank lines, and
// "@" commands that take effect where they stand in the typed text.

export interface PortraitRef {
	characterKey: string;
	portraitKey: string;
}

export interface SoundRef {
	ownerKey: string;
	profileKey: string;
}

/** A portrait or sound change; null turns it off, a missing field leaves it as it is. */
export interface DialogueCommands {
	portrait?: PortraitRef | null;
	dialogueSound?: SoundRef | null;
}

export interface DialogueLine {
	name: string;
	text: string;
	commands?: DialogueCommands;
	waitMs?: number;
}

export interface DialoguePage {
	/** What is in force when the page's first content line is reached. */
	commands: DialogueCommands;
	lines: DialogueLine[];
}

export type TimelineEvent = { type: 'commands'; commands: DialogueCommands } | { type: 'wait'; durationMs: number };

export interface TimelinePoint {
	/** In code points of the page text. */
	position: number;
	event: TimelineEvent;
}

export interface PageText {
	text: string;
	name: string;
	timelinePoints: TimelinePoint[];
}

type Command =
	| { kind: 'portrait'; value: PortraitRef | null }
	| { kind: 'dialogueSound'; value: SoundRef | null }
	| { kind: 'wait'; ms: number }
	| { kind: 'lineBreak' };

const LINE_BREAK = '\n';
const NONE = '"none"';

/** A command line's meaning, or null (after logging why, where the reason is known) when it is shown as text. */
function parseCommand(line: string, logError: (message: string) => void): Command | null {
	const words = line.slice(1).split(/\s+/).filter(Boolean);
	const word = (words[0] ?? '').toLowerCase();
	switch (word) {
		case 'portrait':
			if (words[1] === 'none') return { kind: 'portrait', value: null };
			if (words.length >= 3) return { kind: 'portrait', value: { characterKey: words[1], portraitKey: words[2] } };
			logError(`@portrait requires <npc-key> <portrait-key> or ${NONE}: ${line}`);
			return null;
		case 'dialogue_sound':
			if (words[1] === 'none') return { kind: 'dialogueSound', value: null };
			if (words.length >= 3) return { kind: 'dialogueSound', value: { ownerKey: words[1], profileKey: words[2] } };
			logError(`@dialogue_sound requires <owner-key> <profile-key> or ${NONE}: ${line}`);
			return null;
		case 'wait': {
			const ms = parseInt(words[1] ?? '', 10);
			if (Number.isNaN(ms) || ms < 0) {
				logError(`@wait requires a valid duration in ms: ${line}`);
				return null;
			}
			return { kind: 'wait', ms };
		}
		case 'line_break':
			return { kind: 'lineBreak' };
		case 'page_break':
		case 'no_page_break':
			return null;
		default:
			logError(`Unknown dialogue command: ${line}`);
			return null;
	}
}

const isBare = (line: string, command: string) => line.toLowerCase() === `@${command}`;

/** The pages of a script; invalid command lines are logged and kept as text. */
export function parseDialogueScript(source: string, logError: (message: string) => void = console.error): DialoguePage[] {
	if (typeof source !== 'string' || source.trim() === '') return [{ commands: {}, lines: [] }];
	const pages: DialoguePage[] = [];
	let portrait: PortraitRef | null = null;
	let dialogueSound: SoundRef | null = null;
	const current = (): DialogueCommands => ({ portrait, dialogueSound });
	let page: DialoguePage = { commands: current(), lines: [] };
	let hasContent = false;
	let breakPending = false;
	let noBreakArmed = false;
	let breakSuppressed = false;

	const addContent = (line: DialogueLine) => {
		if (!hasContent) page.commands = current();
		hasContent = true;
		page.lines.push(line);
	};

	for (const raw of source.split('\n')) {
		const line = raw.trim();
		if (line === '') {
			if (!hasContent) continue;
			if (noBreakArmed || breakSuppressed) {
				noBreakArmed = false;
				breakSuppressed = true;
			} else breakPending = true;
			continue;
		}
		if (isBare(line, 'no_page_break')) {
			if (breakPending) {
				breakPending = false;
				breakSuppressed = false;
			} else noBreakArmed = true;
			continue;
		}
		breakSuppressed = false;
		if (breakPending) {
			pages.push(page);
			page = { commands: current(), lines: [] };
			hasContent = false;
			breakPending = false;
		}
		noBreakArmed = false;

		if (line.startsWith('@')) {
			if (isBare(line, 'page_break')) continue;
			const command = parseCommand(line, logError);
			if (command) {
				if (command.kind === 'portrait' || command.kind === 'dialogueSound') {
					if (command.kind === 'portrait') portrait = command.value;
					else dialogueSound = command.value;
					const change: DialogueCommands = command.kind === 'portrait' ? { portrait } : { dialogueSound };
					if (hasContent) page.lines.push({ name: '', text: '', commands: change });
					else page.commands = current();
				} else if (command.kind === 'wait') addContent({ name: '', text: '', waitMs: command.ms });
				else addContent({ name: '', text: LINE_BREAK });
				continue;
			}
		}
		const colon = line.indexOf(': ');
		if (colon > 0) addContent({ name: line.slice(0, colon), text: line.slice(colon + 2) });
		else addContent({ name: '', text: line });
	}
	pages.push(page);
	return pages;
}

export const codePointLength = (text: string): number => {
	let count = 0;
	for (let at = 0; at < text.length; at += (text.codePointAt(at) ?? 0) > 0xffff ? 2 : 1) count++;
	return count;
};

/** The typed text of a page, its speaker, and where its commands and waits stand. */
export function pageText(page: DialoguePage): PageText {
	let text = '';
	let name = '';
	const timelinePoints: TimelinePoint[] = [];
	for (const line of page.lines) {
		if (!name && line.name) name = line.name;
		if (line.waitMs !== undefined) timelinePoints.push({ position: codePointLength(text), event: { type: 'wait', durationMs: line.waitMs } });
		else if (line.commands) timelinePoints.push({ position: codePointLength(text), event: { type: 'commands', commands: line.commands } });
		else if (line.text === LINE_BREAK) text += LINE_BREAK;
		else {
			if (text !== '' && !text.endsWith(LINE_BREAK)) text += ' ';
			text += line.text;
		}
	}
	return { text, name, timelinePoints };
}
