// The open dialogue: its pages typed out one character every 24 ms, with the speaker's typing
// sounds, and the portrait and sound changes and waits where the script places them. The page
// draws `activeDialogueOverlay` and calls back to pause, reveal, resume and advance.
import { writable, type Readable } from 'svelte/store';
import type { DialogueLayout, DialogueSoundProfile } from '../../story/types';
import type { ResolvedPortrait } from '../../story/portraits';
import { findPortrait, findSoundProfile } from '../logic/dialogue-lookups';
import {
	codePointLength,
	pageText,
	parseDialogueScript,
	type DialogueCommands,
	type DialoguePage,
	type SoundRef,
	type TimelineEvent,
	type TimelinePoint
} from '../logic/dialogue-script';
import { dialogueLayoutFor } from '../logic/layouts';
import { createTypingSoundPlayer, type TypingClip, type TypingSoundPlayer } from '../logic/typing-sounds';
import { holdScene, type OverlayScene } from './overlay-scene';

export const TYPING_INTERVAL_MS = 24;
export const SAMPLE_TYPING_LINE = 'This is a sample dialogue line for testing typing sounds.';

export interface DialogueOverlayState {
	text: string;
	visibleText: string;
	typing: boolean;
	layout: DialogueLayout;
	name: string;
	portrait: ResolvedPortrait | null;
	dialogueSound: SoundRef | null;
	pages: DialoguePage[];
	currentPageIndex: number;
}

/** A typing sound as the framework's sound manager makes it. */
export interface TypingSound {
	play(config: { volume: number; rate: number }): unknown;
	stop(): unknown;
	destroy(): unknown;
	once(event: 'complete' | 'stop', callback: () => void): unknown;
}

export interface DialogueScene extends OverlayScene {
	sound?: { add(key: string): TypingSound };
	cache?: { audio: { exists(key: string): boolean } };
}

export interface DialogueTimers {
	setInterval(callback: () => void, ms: number): unknown;
	clearInterval(id: unknown): void;
	setTimeout(callback: () => void, ms: number): unknown;
	clearTimeout(id: unknown): void;
}

// Looked up on each call, so test clocks installed later still apply.
const pageTimers: DialogueTimers = {
	setInterval: (callback, ms) => setInterval(callback, ms),
	clearInterval: (id) => clearInterval(id as ReturnType<typeof setInterval>),
	setTimeout: (callback, ms) => setTimeout(callback, ms),
	clearTimeout: (id) => clearTimeout(id as ReturnType<typeof setTimeout>)
};

interface OpenDialogue {
	scene: DialogueScene;
	release: () => void;
	onComplete: () => void;
	pages: DialoguePage[];
	layout: DialogueLayout;
	/** The page's text by code point. */
	characters: string[];
	shown: number;
	/** Events not yet run, by code-point position, each list in script order. */
	pending: Map<number, TimelineEvent[]>;
	profile: DialogueSoundProfile | null;
	soundPlayer: TypingSoundPlayer | null;
}

export class DialogueController {
	private readonly state = writable<DialogueOverlayState | null>(null);
	private readonly playing = writable(false);
	readonly activeDialogueOverlay: Readable<DialogueOverlayState | null> = { subscribe: this.state.subscribe };
	readonly playingDialogue: Readable<boolean> = { subscribe: this.playing.subscribe };
	private open: OpenDialogue | null = null;
	private current: DialogueOverlayState | null = null;
	private interval: unknown = null;
	private wait: unknown = null;
	/** Bumped by every stop, so a callback of a cancelled timer does nothing. */
	private generation = 0;
	private readonly sounds = new Set<TypingSound>();

	constructor(private readonly timers: DialogueTimers = pageTimers) {}

	/**
	 * Opens a dialogue; `onComplete` runs when the reader has gone past its last page, at once for a
	 * script without lines, and also when a newer dialogue replaces this one.
	 */
	startDialogue(source: string, scene: DialogueScene, onComplete: () => void, layoutId?: string | null): void {
		const replaced = this.open?.onComplete;
		this.close(false);
		replaced?.();
		const pages = parseDialogueScript(source);
		if (pages.length === 0 || (pages.length === 1 && pages[0].lines.length === 0)) {
			onComplete();
			return;
		}
		const layout = dialogueLayoutFor(scene.story?.gameUI, layoutId);
		const release = holdScene(scene, () => this.stopDialogue());
		this.open = { scene, release, onComplete, pages, layout, characters: [], shown: 0, pending: new Map(), profile: null, soundPlayer: null };
		this.playing.set(true);
		this.showPage(0);
	}

	pauseTypewriter(): void {
		if (!this.open || !this.current?.typing) return;
		this.stopTimers();
		this.update({ typing: false });
	}

	/** Shows the text up to `position` (UTF-16 units, as the box measures it). */
	revealTypewriter(position: number): void {
		const open = this.open;
		if (!open || !this.current?.typing) return;
		this.stopTimers();
		this.stopSounds();
		const text = this.current.text;
		const upTo = codePointLength(text.slice(0, Math.max(0, Math.min(text.length, Math.floor(Number(position) || 0)))));
		this.settleEventsBefore(upTo);
		open.shown = upTo;
		this.update({ visibleText: open.characters.slice(0, upTo).join(''), typing: false });
	}

	resumeTypewriter(): void {
		const open = this.open;
		if (!open || !this.current || this.current.typing || open.shown >= open.characters.length) return;
		this.typeFrom(open.shown);
	}

	advanceDialogue(): void {
		const open = this.open;
		if (!open || !this.current) return;
		if (this.current.typing) {
			this.stopTimers();
			this.stopSounds();
			this.settleEventsBefore(open.characters.length);
			open.pending.clear();
			open.shown = open.characters.length;
			this.update({ visibleText: this.current.text, typing: false });
		} else if (this.current.currentPageIndex + 1 < open.pages.length) this.showPage(this.current.currentPageIndex + 1);
		else this.close(true);
	}

	/** Closes any dialogue without calling its callback. */
	stopDialogue(): void {
		this.close(false);
	}

	private close(complete: boolean): void {
		const open = this.open;
		if (!open) return;
		this.stopTimers();
		this.stopSounds();
		this.open = null;
		this.current = null;
		this.state.set(null);
		open.release();
		this.playing.set(false);
		if (complete) open.onComplete();
	}

	private update(change: Partial<DialogueOverlayState>): void {
		if (!this.current) return;
		this.current = { ...this.current, ...change };
		this.state.set(this.current);
	}

	private showPage(index: number): void {
		const open = this.open!;
		this.stopSounds();
		const page = open.pages[index];
		const story = open.scene.story;
		const { text, name, timelinePoints } = pageText(page);
		open.characters = [...text];
		open.shown = 0;
		open.profile = findSoundProfile(story, page.commands.dialogueSound);
		this.current = {
			text,
			visibleText: '',
			typing: true,
			layout: open.layout,
			name,
			portrait: findPortrait(story, page.commands.portrait),
			dialogueSound: page.commands.dialogueSound ?? null,
			pages: open.pages,
			currentPageIndex: index
		};
		this.state.set(this.current);
		this.typeFrom(0, timelinePoints);
	}

	private typeFrom(position: number, points?: TimelinePoint[]): void {
		const open = this.open!;
		this.stopTimers();
		if (points) {
			open.pending = new Map();
			for (const point of points) {
				if (point.position < position) continue;
				const list = open.pending.get(point.position) ?? [];
				list.push(point.event);
				open.pending.set(point.position, list);
			}
		}
		open.soundPlayer = open.profile ? createTypingSoundPlayer(open.profile) : null;
		const length = open.characters.length;
		if (length === 0) {
			this.update({ typing: true });
			this.runEvents(0, () => this.update({ typing: false }));
			return;
		}
		if (position >= length) {
			open.shown = length;
			this.update({ visibleText: this.current!.text, typing: false });
			return;
		}
		open.shown = position;
		this.update({ visibleText: open.characters.slice(0, position).join(''), typing: true });
		if (position > 0 && open.soundPlayer) {
			const player = open.soundPlayer;
			player.reset(open.characters.slice(0, position).filter((c) => player.sounds(c)).length);
		}
		this.runEvents(position, () => this.startTyping());
	}

	private startTyping(): void {
		const generation = this.generation;
		this.interval = this.timers.setInterval(() => {
			if (generation !== this.generation) return;
			this.typeNext();
		}, TYPING_INTERVAL_MS);
	}

	private typeNext(): void {
		const open = this.open!;
		const length = open.characters.length;
		open.shown = Math.min(length, open.shown + 1);
		const done = open.shown >= length;
		this.update({ visibleText: open.characters.slice(0, open.shown).join(''), typing: !done });
		const clip = open.soundPlayer?.processCharacter(open.characters[open.shown - 1]);
		if (clip) this.playClip(clip);
		if (done) {
			this.stopTimers();
			return;
		}
		if (open.pending.has(open.shown)) {
			this.stopTimers();
			this.runEvents(open.shown, () => this.startTyping());
		}
	}

	/** Runs the events at a position one at a time; a wait holds the next for its duration. */
	private runEvents(position: number, then: () => void): void {
		const open = this.open!;
		const generation = this.generation;
		const list = open.pending.get(position);
		while (list && list.length > 0) {
			const event = list.shift()!;
			if (event.type === 'commands') {
				this.applyCommands(event.commands);
				continue;
			}
			this.wait = this.timers.setTimeout(() => {
				this.wait = null;
				if (generation === this.generation && this.open === open) this.runEvents(position, then);
			}, event.durationMs);
			return;
		}
		open.pending.delete(position);
		then();
	}

	/** Applies the portrait and sound changes standing before a code-point position; drops the waits there. */
	private settleEventsBefore(position: number): void {
		const open = this.open!;
		for (const at of [...open.pending.keys()].sort((a, b) => a - b)) {
			if (at >= position) break;
			for (const event of open.pending.get(at)!) if (event.type === 'commands') this.applyCommands(event.commands);
			open.pending.delete(at);
		}
	}

	private applyCommands(commands: DialogueCommands): void {
		const open = this.open!;
		if ('portrait' in commands) this.update({ portrait: findPortrait(open.scene.story, commands.portrait) });
		if ('dialogueSound' in commands) {
			this.stopSounds();
			open.profile = findSoundProfile(open.scene.story, commands.dialogueSound);
			open.soundPlayer = open.profile ? createTypingSoundPlayer(open.profile) : null;
			this.update({ dialogueSound: commands.dialogueSound ?? null });
		}
	}

	private playClip(clip: TypingClip): void {
		const scene = this.open?.scene;
		const player = this.open?.soundPlayer;
		if (!scene?.sound || !player || !scene.cache?.audio.exists(clip.audioId)) return;
		if (player.profile.stopPreviousSource) this.stopSounds();
		let sound: TypingSound;
		try {
			sound = scene.sound.add(clip.audioId);
		} catch (error) {
			console.warn('Could not play a typing sound:', error);
			return;
		}
		this.sounds.add(sound);
		const discard = () => {
			if (this.sounds.delete(sound)) sound.destroy();
		};
		sound.once('complete', discard);
		sound.once('stop', discard);
		sound.play({ volume: player.profile.volume, rate: clip.pitch });
	}

	private stopSounds(): void {
		for (const sound of [...this.sounds]) {
			this.sounds.delete(sound);
			sound.stop();
			sound.destroy();
		}
	}

	private stopTimers(): void {
		this.generation++;
		if (this.interval !== null) this.timers.clearInterval(this.interval);
		if (this.wait !== null) this.timers.clearTimeout(this.wait);
		this.interval = null;
		this.wait = null;
	}
}

const pageDialogue = new DialogueController();

export const activeDialogueOverlay = pageDialogue.activeDialogueOverlay;
export const playingDialogue = pageDialogue.playingDialogue;
export const startDialogue = pageDialogue.startDialogue.bind(pageDialogue);
export const pauseTypewriter = pageDialogue.pauseTypewriter.bind(pageDialogue);
export const revealTypewriter = pageDialogue.revealTypewriter.bind(pageDialogue);
export const resumeTypewriter = pageDialogue.resumeTypewriter.bind(pageDialogue);
export const advanceDialogue = pageDialogue.advanceDialogue.bind(pageDialogue);
export const stopDialogue = pageDialogue.stopDialogue.bind(pageDialogue);
