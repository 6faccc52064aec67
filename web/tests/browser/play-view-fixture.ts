// Test page only: the engine fixture plus the game view and the play-test panel, mounted and
// unmounted as a page's routes would.
import { mount, unmount, type Component } from 'svelte';
import GameContainer from '../../play/GameContainer.svelte';
import PlayTestPanel from '../../play/PlayTestPanel.svelte';
import { getActiveStorageBackend, useStorageBackend } from '../../story/storage/facade';

export * from './engine-fixture';

const views: Record<string, Component> = { game: GameContainer, panel: PlayTestPanel };

/** Mounts a view into a new element of `parent`; returns the function that unmounts it. */
export function mountView(name: 'game' | 'panel', parent: HTMLElement): () => void {
	const target = parent.appendChild(document.createElement('div'));
	target.style.cssText = name === 'game' ? 'position: relative; width: 640px; height: 480px' : '';
	const view = mount(views[name], { target });
	return () => {
		void unmount(view);
		target.remove();
	};
}

/** Makes the project's asset listing take `ms` longer, as a large project on a slow disk would. */
export function slowAssetListing(ms: number): void {
	const backend = getActiveStorageBackend();
	useStorageBackend({
		...backend,
		listAssets: async (folder: string) => {
			await new Promise((resolve) => setTimeout(resolve, ms));
			return backend.listAssets(folder);
		}
	});
}
