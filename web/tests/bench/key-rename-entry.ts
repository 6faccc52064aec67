// The NPC rename and a store, bundled alone for their benchmark page.
export { writable } from 'svelte/store';
export { applyRename, renameNpc } from '../../editor/assets/key-rename';
