// The shown choices: a prompt and options drawn by the page from `activeChoicesOverlay`; the page
// moves the selection and confirms, and the picked option goes to the callback of whoever showed them.
import { get, writable, type Readable } from 'svelte/store';
import type { ChoicesLayout } from '../../story/types';
import { clampChoiceIndex, stepChoiceIndex } from '../logic/choice-selection';
import { choicesLayoutFor } from '../logic/layouts';
import { holdScene, type OverlayScene } from './overlay-scene';

export interface ChoiceOption {
	choiceId: string;
	text: string;
	storyEventId: string;
}

export interface ChoicesOverlayState {
	prompt: string;
	choices: ChoiceOption[];
	selectedIndex: number;
	layout: ChoicesLayout;
}

/** Given the picked option, or null when newer choices replaced these. */
export type ChoiceCallback = (option: ChoiceOption | null) => void | Promise<void>;

const state = writable<ChoicesOverlayState | null>(null);
const playing = writable(false);
export const activeChoicesOverlay: Readable<ChoicesOverlayState | null> = { subscribe: state.subscribe };
export const playingChoices: Readable<boolean> = { subscribe: playing.subscribe };

let pending: ChoiceCallback | null = null;
let release: (() => void) | null = null;

function call(callback: ChoiceCallback, option: ChoiceOption | null): void {
	const failed = (error: unknown) => console.error('Failed to resolve selected choice', error);
	try {
		const result = callback(option);
		if (result instanceof Promise) result.catch(failed);
	} catch (error) {
		failed(error);
	}
}

function hideChoices(): void {
	state.set(null);
	release?.();
	release = null;
	playing.set(false);
}

/** The options of a stored list that can be shown. */
export const validChoices = (options: unknown): ChoiceOption[] =>
	(Array.isArray(options) ? options : []).filter((option): option is ChoiceOption => typeof option === 'object' && option !== null);

export function showChoices(prompt: string, options: unknown, layoutId: string | null | undefined, scene: OverlayScene, onSelect: ChoiceCallback): void {
	const replaced = pending;
	pending = null;
	hideChoices();
	if (replaced) call(replaced, null);
	const choices = validChoices(options);
	if (choices.length === 0) return;
	const layout = choicesLayoutFor(scene.story?.gameUI, layoutId);
	pending = onSelect;
	release = holdScene(scene, clearChoices);
	playing.set(true);
	state.set({ prompt: typeof prompt === 'string' ? prompt : '', choices, selectedIndex: clampChoiceIndex(layout.preview?.selectedIndex ?? 0, choices.length), layout });
}

export function moveChoiceSelection(step: number): void {
	state.update((shown) => shown && { ...shown, selectedIndex: stepChoiceIndex(shown.selectedIndex, step, shown.choices.length) });
}

export function setChoiceSelection(index: number): void {
	state.update((shown) => shown && { ...shown, selectedIndex: clampChoiceIndex(index, shown.choices.length) });
}

/** Picks the option at `index` (a click), or the selected one (a key). */
export function confirmChoice(index?: number): void {
	const shown = get(state);
	if (!shown) return;
	const chosen = shown.choices[index === undefined ? shown.selectedIndex : clampChoiceIndex(index, shown.choices.length)];
	const callback = pending;
	pending = null;
	hideChoices();
	if (callback) call(callback, chosen);
}

/** Hides the choices without calling back. */
export function clearChoices(): void {
	pending = null;
	hideChoices();
}
