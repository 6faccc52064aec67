// State the map editor panel's pickers share with the rest of the editor.
import { writable } from 'svelte/store';

/** The tileset the tileset tabs show. */
export const activeTilesetId = writable<string | null>(null);
