// The game's share of the keyboard. The game framework keeps presses on its canvas from moving the
// focus, so a page button clicked before would keep it and take the game's keys as its own.
import { isAimedAtPageControl } from '$engine';

const FOCUSABLE = 'button, input, select, textarea, a[href], [tabindex], [contenteditable="true"]';

/** A press on the game gives it the focus, unless it landed on a control of the game's own overlay. */
export function focusGameOnPress(game: HTMLElement, event: Event): void {
	const target = event.target;
	const control = target instanceof Element ? target.closest(FOCUSABLE) : null;
	if (control && control !== game) return;
	game.focus({ preventScroll: true });
}

/**
 * Enter, the game's talk key, never also presses the page control that kept the focus. A button
 * takes Enter from the key press that follows the key down; the game reads only the key down and
 * up, so it still sees the key.
 */
export function keepEnterFromControls(event: KeyboardEvent): void {
	if (event.key === 'Enter' && !isAimedAtPageControl(event)) event.preventDefault();
}
