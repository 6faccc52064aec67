// The side panel's width: read from browser storage, widened by dragging its edge.
import { writable } from 'svelte/store';

export const DEFAULT_PANEL_WIDTH = 500;
export const MIN_DRAGGED_WIDTH = 400;
const WIDTH_KEY = 'sidePanelWidth';

/** The stored width when it is a whole number of pixels, else null. */
export function parseStoredWidth(stored: string | null): number | null {
	return stored !== null && /^\d{1,6}$/.test(stored.trim()) ? Number(stored.trim()) : null;
}

/** What the main area beside the panel keeps at least, so pages and the play view stay usable. */
export const MIN_MAIN_WIDTH = 624;

export const draggedWidth = (startWidth: number, travel: number) => Math.max(MIN_DRAGGED_WIDTH, startWidth + travel);

/** The widest the panel is shown in a window this wide: the main area's share first, but never below the drag minimum. */
export const panelWidthLimit = (windowWidth: number) => Math.max(MIN_DRAGGED_WIDTH, windowWidth - MIN_MAIN_WIDTH);

/** The width the panel is shown at; the stored width itself is left as it is. */
export const shownPanelWidth = (width: number, windowWidth: number) => Math.min(width, panelWidthLimit(windowWidth));

export function readPanelWidth(): number | null {
	try {
		return parseStoredWidth(localStorage.getItem(WIDTH_KEY));
	} catch {
		return null;
	}
}

export function storePanelWidth(width: number): void {
	try {
		localStorage.setItem(WIDTH_KEY, String(Math.round(width)));
	} catch (error) {
		console.error('Could not store the side panel width:', error);
	}
}

/** The side panel's scroll offset per pathname, for this page's life. */
export const scrollTop = writable<Record<string, number>>({});
