// Test-only page entry: the engine fixture with the map editor panel and the terrain layers panel
// mounted beside the game.
import { mount } from 'svelte';
import MapPanelHarness from './MapPanelHarness.svelte';

export * from './engine-fixture';
export { goto } from './app-stub';
export { storyMaps } from '../../story/store';
export { activeTilesetId } from '../../editor/map/panel/panel-stores';

export function mountMapPanel(storyId = 'fixture') {
	// The page itself never scrolls, as the editor's does not: a held space only reaches the panel,
	// and the game and the panel stay where the test's points expect them.
	document.body.style.overflow = 'hidden';
	document.getElementById('game')!.style.position = 'fixed';
	const target = document.createElement('div');
	document.body.append(target);
	return mount(MapPanelHarness, { target, props: { storyId } });
}
