// Counts map scenes with tools as they finish building, so page controls can look their tools up again.
import { writable } from 'svelte/store';

const count = writable(0);

export const editorScenesCreated = { subscribe: count.subscribe };

/** Called by each map scene with tools once it is built. */
export const noteEditorSceneCreated = (): void => count.update((n) => n + 1);
