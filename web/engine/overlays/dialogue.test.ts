import { EventEmitter } from 'node:events';
import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, createDialogueSoundProfile, defaultStory } from '../../story/defaults';
import type { StoryDocument } from '../../story/types';
import { emitGameEvent } from '../game-services';
import { DialogueController, type DialogueScene, type TypingSound } from './dialogue';

function story(): StoryDocument {
	const doc = cloneDeep(defaultStory) as StoryDocument;
	doc.images = ['calm', 'happy'].map((mood) => ({ id: `img-${mood}`, name: mood, url: `${mood}.png` }));
	doc.characters = [
		{
			id: 'c1',
			name: 'Ann',
			key: 'ann',
			description: '',
			animations: [],
			animationSet: doc.player.animationSet,
			portraits: ['calm', 'happy'].map((mood) => ({ id: `p-${mood}`, name: mood, key: mood, sourceType: 'static', assetId: `img-${mood}` })),
			dialogueSoundProfiles: [{ ...createDialogueSoundProfile('ann-voice', 'Voice', 'voice'), audioIds: ['blip'], stopPreviousSource: true, volume: 0.5 }]
		}
	];
	return doc;
}

function fakeScene() {
	const moves: string[] = [];
	const played: { key: string; config: unknown; stopped: boolean }[] = [];
	const events = new EventEmitter();
	const scene: DialogueScene & { moves: string[]; played: typeof played; game: { events: EventEmitter } } = {
		story: story(),
		playingDialogue: false,
		player: { enablePlayerMovement: () => moves.push('on'), disablePlayerMovement: () => moves.push('off') },
		game: { events },
		cache: { audio: { exists: (key) => key === 'blip' } },
		sound: {
			add(key) {
				const record = { key, config: null as unknown, stopped: false };
				const sound: TypingSound = {
					play: (config) => {
						record.config = config;
						played.push(record);
					},
					stop: () => (record.stopped = true),
					destroy: () => {},
					once: () => sound
				};
				return sound;
			}
		},
		moves,
		played
	};
	return scene;
}

describe('typewriter', () => {
	let dialogue: DialogueController;
	let scene: ReturnType<typeof fakeScene>;
	const state = () => get(dialogue.activeDialogueOverlay);
	const visible = () => state()?.visibleText;

	beforeEach(() => {
		vi.useFakeTimers();
		dialogue = new DialogueController();
		scene = fakeScene();
	});
	afterEach(() => vi.useRealTimers());

	it('types a character every 24 ms and holds at "@wait 500"', () => {
		dialogue.startDialogue('ab\n@wait 500\ncd', scene, () => {});
		expect(state()).toMatchObject({ text: 'ab cd', visibleText: '', typing: true, currentPageIndex: 0 });
		vi.advanceTimersByTime(48);
		expect(visible()).toBe('ab');
		vi.advanceTimersByTime(499 + 24);
		expect(visible()).toBe('ab');
		vi.advanceTimersByTime(1);
		expect(visible()).toBe('ab ');
		vi.advanceTimersByTime(48);
		expect(state()).toMatchObject({ visibleText: 'ab cd', typing: false });
	});

	it('a reveal during a wait cancels it and applies only the portrait changes before the reveal point', () => {
		dialogue.startDialogue('@portrait ann calm\nab\n@portrait ann happy\n@wait 500\ncd\n@portrait ann calm\nef', scene, () => {});
		expect(state()?.portrait?.src).toBe('calm.png');
		vi.advanceTimersByTime(100);
		expect(visible()).toBe('ab');
		expect(state()?.portrait?.src).toBe('happy.png');
		dialogue.revealTypewriter('ab cd'.length);
		expect(state()).toMatchObject({ visibleText: 'ab cd', typing: false });
		expect(state()?.portrait?.src).toBe('happy.png');
		vi.advanceTimersByTime(2000);
		expect(visible()).toBe('ab cd');
		dialogue.resumeTypewriter();
		expect(state()?.portrait?.src).toBe('calm.png');
		vi.advanceTimersByTime(72);
		expect(state()).toMatchObject({ visibleText: 'ab cd ef', typing: false });
	});

	it('completes a script of commands only at once, without opening the box', () => {
		const done = vi.fn();
		dialogue.startDialogue('@portrait ann calm\n@dialogue_sound ann voice', scene, done);
		expect(done).toHaveBeenCalledOnce();
		expect(state()).toBeNull();
		expect(get(dialogue.playingDialogue)).toBe(false);
		expect(scene.moves).toEqual([]);
	});

	it('opens an empty box for "@wait 300" alone that waits, then closes on one press', () => {
		const done = vi.fn();
		dialogue.startDialogue('@wait 300', scene, done);
		expect(state()).toMatchObject({ text: '', typing: true });
		vi.advanceTimersByTime(299);
		expect(state()?.typing).toBe(true);
		vi.advanceTimersByTime(1);
		expect(state()?.typing).toBe(false);
		dialogue.advanceDialogue();
		expect(done).toHaveBeenCalledOnce();
		expect(state()).toBeNull();
	});

	it('finishes a page on a press while typing, turns pages, and on the last turns movement back on', () => {
		const done = vi.fn();
		dialogue.startDialogue('Ann: One\n\nTwo', scene, done);
		expect(scene.playingDialogue).toBe(true);
		expect(get(dialogue.playingDialogue)).toBe(true);
		expect(state()?.name).toBe('Ann');
		dialogue.advanceDialogue();
		expect(state()).toMatchObject({ visibleText: 'One', typing: false });
		dialogue.advanceDialogue();
		expect(state()).toMatchObject({ currentPageIndex: 1, name: '', visibleText: '' });
		vi.advanceTimersByTime(24 * 3);
		dialogue.advanceDialogue();
		expect(done).toHaveBeenCalledOnce();
		expect(scene.moves).toEqual(['off', 'on']);
		expect(scene.playingDialogue).toBe(false);
	});

	it('pauses where it is and resumes after the visible text', () => {
		dialogue.startDialogue('abcdef', scene, () => {});
		vi.advanceTimersByTime(48);
		dialogue.pauseTypewriter();
		vi.advanceTimersByTime(500);
		expect(state()).toMatchObject({ visibleText: 'ab', typing: false });
		dialogue.resumeTypewriter();
		vi.advanceTimersByTime(24);
		expect(state()).toMatchObject({ visibleText: 'abc', typing: true });
	});

	it('ends the action of a dialogue a newer one replaces; a stop or the game calls back nobody', () => {
		const first = vi.fn();
		const second = vi.fn();
		dialogue.startDialogue('First', scene, first);
		dialogue.startDialogue('Second', scene, second);
		expect(first).toHaveBeenCalledOnce();
		expect(state()?.text).toBe('Second');
		emitGameEvent(scene.game, 'overlays-clear');
		expect(state()).toBeNull();
		expect(second).not.toHaveBeenCalled();
		expect(scene.moves).toEqual(['off', 'on', 'off', 'on']);
		expect(scene.game.events.listenerCount('overlays-clear')).toBe(0);
	});

	it('plays the speaker\'s typing sounds at the profile\'s volume, cutting the previous one', () => {
		dialogue.startDialogue('@dialogue_sound ann voice\nab.', scene, () => {});
		vi.advanceTimersByTime(72);
		expect(scene.played.map((p) => p.key)).toEqual(['blip', 'blip']);
		expect(scene.played[0].config).toMatchObject({ volume: 0.5, rate: 1 });
		expect(scene.played[0].stopped).toBe(true);
		expect(state()?.dialogueSound).toEqual({ ownerKey: 'ann', profileKey: 'voice' });
	});
});
