// Test-only page entry: the engine fixture with the map editor panel and the terrain layers panel
// mounted beside the game.
import { mount } from 'svelte';
import MapPanelHarness from './MapPanelHarness.svelte';

export * from './engine-fixture';
export { goto, navigations, page } from './app-stub.svelte';
export { storyMaps } from '../../story/store';
export { activeTilesetId } from '../../editor/map/panel/panel-stores';

export function mountMapPanel(storyId = 'fixture') {
	// The page itself never scrolls, as the editor's does not: a held space only reaches the panel.
	document.body.style.overflow = 'hidden';
	const target = document.createElement('div');
	document.body.append(target);
	return mount(MapPanelHarness, { target, props: { storyId } });
}
