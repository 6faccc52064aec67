// What the undo and redo controls act on while the "Events" tab is open: the event editor
// registers its list history here. Reads of `canUndo` and `canRedo` must be reactive state, so the
// buttons follow them.
import { writable, type Readable } from 'svelte/store';

export interface UndoTarget {
	readonly canUndo: boolean;
	readonly canRedo: boolean;
	undo(): void;
	redo(): void;
}

const target = writable<UndoTarget | null>(null);

export const eventsUndoTarget: Readable<UndoTarget | null> = { subscribe: target.subscribe };

/** Registers the events tab's history; null when it goes away. */
export const setEventsUndoTarget = (next: UndoTarget | null): void => target.set(next);
