import { EventEmitter } from 'node:events';
import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, createChoicesLayout, defaultStory } from '../../story/defaults';
import type { ActionListEntry, StoryDocument } from '../../story/types';
import '../actions/catalogue';
import { getActionDefinition } from '../actions/definitions';
import { StoryRunner } from '../actions/runner';
import { GameVariables } from '../actions/variables';
import { emitGameEvent } from '../game-services';
import { clampChoiceIndex, stepChoiceIndex } from '../logic/choice-selection';
import { activeChoicesOverlay, clearChoices, confirmChoice, moveChoiceSelection, playingChoices, setChoiceSelection, showChoices } from './choices';
import { createInGameImages, inGameImageRegistry, inGameImagesOverlay } from './images';

const options = ['Yes', 'No', 'Maybe'].map((text, i) => ({ choiceId: `c${i}`, text, storyEventId: `e${i}` }));

function sceneWith(story: StoryDocument = cloneDeep(defaultStory) as StoryDocument) {
	return {
		story,
		playingDialogue: false,
		player: { enablePlayerMovement: vi.fn(), disablePlayerMovement: vi.fn() },
		game: { events: new EventEmitter() }
	};
}

describe('choice selection', () => {
	it.each([
		[0, -1, 3, 2],
		[2, 1, 3, 0],
		[1, 1, 3, 2],
		[0, 1, 1, 0]
	])('from %i a step of %i among %i options selects %i', (index, step, count, expected) => {
		expect(stepChoiceIndex(index, step, count)).toBe(expected);
	});

	it.each([
		[5, 2, 1],
		[-3, 2, 0],
		[1.7, 3, 1],
		['2', 3, 0],
		[Number.NaN, 3, 0]
	])('%j clamped to %i options is %i', (index, count, expected) => {
		expect(clampChoiceIndex(index, count)).toBe(expected);
	});
});

describe('choices', () => {
	afterEach(() => clearChoices());

	it('start on the layout preview index, clamped, and wrap with the keys', () => {
		const story = cloneDeep(defaultStory) as StoryDocument;
		story.gameUI.choiceLayouts = [{ ...createChoicesLayout('wide'), preview: { samplePrompt: '', sampleChoices: [], selectedIndex: 5 } }];
		story.gameUI.defaultChoiceLayoutId = 'gone';
		showChoices('Well?', options.slice(0, 2), undefined, sceneWith(story), () => {});
		expect(get(activeChoicesOverlay)).toMatchObject({ prompt: 'Well?', selectedIndex: 1, layout: { id: 'wide' } });
		moveChoiceSelection(1);
		expect(get(activeChoicesOverlay)?.selectedIndex).toBe(0);
		moveChoiceSelection(-1);
		expect(get(activeChoicesOverlay)?.selectedIndex).toBe(1);
		setChoiceSelection(-4);
		expect(get(activeChoicesOverlay)?.selectedIndex).toBe(0);
	});

	it('confirm the selected or the clicked option, hidden before the callback runs', () => {
		const scene = sceneWith();
		const picked: unknown[] = [];
		showChoices('', options, undefined, scene, (option) => void picked.push([option?.choiceId, get(playingChoices), scene.playingDialogue]));
		expect(scene.player.disablePlayerMovement).toHaveBeenCalledOnce();
		moveChoiceSelection(-1);
		confirmChoice();
		showChoices('', options, undefined, scene, (option) => void picked.push([option?.choiceId]));
		confirmChoice(9);
		confirmChoice(0);
		expect(picked).toEqual([['c2', false, false], ['c2']]);
		expect(scene.player.enablePlayerMovement).toHaveBeenCalledTimes(2);
	});

	it('end the older choices with no option when newer ones replace them, and close on the game\'s clear', () => {
		const scene = sceneWith();
		const older = vi.fn();
		const newer = vi.fn();
		showChoices('first', options, undefined, scene, older);
		showChoices('second', options, undefined, scene, newer);
		expect(older).toHaveBeenCalledExactlyOnceWith(null);
		emitGameEvent(scene.game, 'overlays-clear');
		expect(get(activeChoicesOverlay)).toBeNull();
		expect(newer).not.toHaveBeenCalled();
	});

	it('log a failing callback', async () => {
		const error = vi.spyOn(console, 'error').mockImplementation(() => {});
		showChoices('', options, undefined, sceneWith(), async () => {
			throw new Error('broken branch');
		});
		confirmChoice();
		await vi.waitFor(() => expect(error).toHaveBeenCalledWith('Failed to resolve selected choice', expect.any(Error)));
		error.mockRestore();
	});
});

describe('"Show choices"', () => {
	beforeEach(() => {
		vi.useFakeTimers();
		vi.spyOn(console, 'log').mockImplementation(() => {});
		vi.spyOn(console, 'warn').mockImplementation(() => {});
	});
	afterEach(() => {
		vi.useRealTimers();
		vi.restoreAllMocks();
	});

	async function play(list: ActionListEntry[], storyEvents: { id: string; name: string; actions: ActionListEntry[] }[], pick: () => void | Promise<void>) {
		const story = cloneDeep(defaultStory) as StoryDocument;
		story.variables = [{ id: 'v', name: 'v', type: 'string', defaultValue: '' }];
		const game = { variables: new GameVariables(story.variables) };
		const scene: ReturnType<typeof sceneWith> & { map: object; storyRunner?: StoryRunner } = { ...sceneWith(story), map: { storyEvents } };
		scene.storyRunner = new StoryRunner(scene, { game: () => game, onStop: () => {} });
		const done = scene.storyRunner.playActions(list);
		await vi.advanceTimersByTimeAsync(200);
		await pick();
		await vi.runAllTimersAsync();
		await done;
		return game.variables.get('v')?.value;
	}
	const set = (value: string) => ({ id: `set-${value}`, type: 'setVariableAction', name: 'Set', variableId: 'v', value: { type: 'constant', value } });
	const choices = (id: string) => ({ id, type: 'choicesAction', name: 'Choices', text: 'Pick', choices: options.slice(0, 2) });

	it('plays the picked option\'s event of its own scene\'s map, then the list goes on', async () => {
		const value = await play([choices('q'), set('after')], [{ id: 'e1', name: 'No', actions: [set('no')] }], () => confirmChoice(1));
		expect(value).toBe('after');
	});

	it('warns for a deleted event and the list goes on', async () => {
		const value = await play([choices('q'), set('after')], [], () => confirmChoice(0));
		expect(value).toBe('after');
		expect(console.warn).toHaveBeenCalledWith('No actions found for choice:', 'c0');
	});

	it('lets an option\'s event show choices of its own', async () => {
		const inner = { id: 'inner', type: 'choicesAction', name: 'Inner', text: 'Again', choices: [options[2]] };
		const value = await play([choices('q')], [{ id: 'e0', name: 'Yes', actions: [inner, set('inner done')] }, { id: 'e2', name: 'Maybe', actions: [set('maybe')] }], async () => {
			confirmChoice(0);
			await vi.advanceTimersByTimeAsync(200);
			expect(get(activeChoicesOverlay)?.prompt).toBe('Again');
			confirmChoice();
		});
		expect(value).toBe('inner done');
	});
});

describe('in-game images', () => {
	const frames: (() => void)[] = [];
	const images = createInGameImages((count, callback) => {
		let left = count;
		const tick = () => (--left <= 0 ? callback() : frames.push(tick));
		frames.push(tick);
	});
	const frame = () => frames.splice(0).forEach((run) => run());
	const shown = () => get(images.inGameImagesOverlay);
	const base = { inGameImageId: 'cut', imageAssetId: 'img', position: { x: 50, y: 50 }, scale: { x: 1, y: 1 }, opacity: 1, rotation: 0 };

	beforeEach(() => images.clearInGameImages());

	it('apply a transition first and its values two frames later', () => {
		images.showInGameImage(base);
		expect(shown().cut.transition).toEqual({ duration: 0, easing: 'linear' });
		images.setInGameImageProperties('cut', { ...base, position: { x: 10, y: 20 }, opacity: 0.5 }, { duration: 400, easing: 'ease-in' });
		expect(shown().cut).toMatchObject({ transition: { duration: 400, easing: 'ease-in' }, position: { x: 50, y: 50 } });
		frame();
		expect(shown().cut.position).toEqual({ x: 50, y: 50 });
		frame();
		expect(shown().cut).toMatchObject({ position: { x: 10, y: 20 }, opacity: 0.5 });
	});

	const moved = { ...base, position: { x: 10, y: 20 }, opacity: 0.5 };
	const later = { ...base, position: { x: 90, y: 80 }, opacity: 0.2 };
	it.each([
		['a change without transition', () => images.setInGameImageProperties('cut', later), later],
		['a second transition', () => images.setInGameImageProperties('cut', later, { duration: 300, easing: 'linear' }), later],
		['showing the id again', () => images.showInGameImage(later), later],
		['removing and showing it again', () => (images.removeInGameImage('cut'), images.showInGameImage(later)), later]
	])('keep the newest change over a transition still waiting: %s', (_label, change, expected) => {
		images.showInGameImage(base);
		images.setInGameImageProperties('cut', moved, { duration: 500, easing: 'ease-in' });
		change();
		frame();
		frame();
		frame();
		expect(shown().cut).toMatchObject({ position: expected.position, opacity: expected.opacity });
	});

	it('apply a transition of 0 ms at once, and change nothing for an unknown id', () => {
		images.showInGameImage(base);
		images.setInGameImageProperties('cut', { ...base, rotation: 90 }, { duration: 0, easing: 'ease-in' });
		expect(shown().cut).toMatchObject({ rotation: 90, transition: { duration: 0, easing: 'linear' } });
		images.setInGameImageProperties('ghost', base);
		expect(Object.keys(shown())).toEqual(['cut']);
		images.showInGameImage({ ...base, imageAssetId: 'other' });
		expect(shown().cut.imageAssetId).toBe('other');
	});
});

describe('image actions', () => {
	const run = (type: string, params: Record<string, unknown>, game: unknown = null) =>
		new Promise<void>((resolve) => void getActionDefinition(type)!.execute(params, { game, scene: null, player: null, endAction: () => resolve(), stopped: () => false }));

	beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
	afterEach(() => vi.restoreAllMocks());

	it.each([
		['a scale of 0 at 0.1 and an opacity of 2 at 1', { scale: { x: 0, y: 0.05 }, opacity: 2 }, { scale: { x: 0.1, y: 0.1 }, opacity: 1 }],
		['missing values at their defaults', {}, { position: { x: 50, y: 50 }, scale: { x: 1, y: 1 }, opacity: 1, rotation: 0 }],
		['a negative opacity at 0', { opacity: -1, rotation: 45 }, { opacity: 0, rotation: 45 }]
	])('show %s', async (_label, properties, expected) => {
		await run('showImageAction', { id: 'show-1', imageId: 'img', imageProperties: { inGameImageId: 'cut', ...properties } });
		expect(get(inGameImagesOverlay).cut).toMatchObject(expected);
		expect(get(inGameImageRegistry)).toContainEqual({ id: 'cut', imageAssetId: 'img', fromActionId: 'show-1' });
	});

	it('empty the images and the registry when the game that showed them clears them', async () => {
		const game = { events: new EventEmitter() };
		await run('showImageAction', { id: 'show-2', imageId: 'img', imageProperties: { inGameImageId: 'cut' } }, game);
		emitGameEvent(game, 'images-overlay-clear');
		expect(get(inGameImagesOverlay)).toEqual({});
		expect(get(inGameImageRegistry)).not.toEqual([]);
		emitGameEvent(game, 'image-registry-clear');
		expect(get(inGameImageRegistry)).toEqual([]);
	});

	it('wait for a transition when asked, and end at once for an image not shown', async () => {
		vi.useFakeTimers();
		let ended = false;
		const params = { imageProperties: { inGameImageId: 'nobody', position: { x: 1, y: 1 }, scale: { x: 1, y: 1 }, opacity: 1, rotation: 0 }, enableTransition: true, transitionDuration: 300 };
		void run('setImagePropertiesAction', params).then(() => (ended = true));
		await vi.advanceTimersByTimeAsync(299);
		expect(ended).toBe(false);
		await vi.advanceTimersByTimeAsync(1);
		expect(ended).toBe(true);
		await run('setImagePropertiesAction', { ...params, waitForCompletion: false });
		await run('setImagePropertiesAction', { imageProperties: { inGameImageId: 'x', position: { x: 1, y: 1 } } });
		expect(console.warn).toHaveBeenCalledWith('Missing image properties config');
		vi.useRealTimers();
	});
});
