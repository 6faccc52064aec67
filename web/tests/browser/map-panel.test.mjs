// The map editor panel and the terrain layers panel beside a running editor game, driven with
// real mouse and keys; edits are checked in what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages({ mode: 'editor', entry: 'map-panel-fixture.ts' });

/**
 * Boots the world story in the editor on map "a" with the map tools, autosave and both panels;
 * `tweak` edits the story first.
 */
async function openEditor(t, tweak = '') {
	const opened = await openPage(t);
	await opened.page.evaluate(async (tweakSource) => {
		const story = Engine.worldStory();
		if (tweakSource) new Function('story', tweakSource)(story);
		await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		window.stopWatch = Engine.watchMapTool(() => window.game);
		window.autoSave = Engine.startAutoSave('qm_fixture_engine');
		Engine.mapEditorState.mapTool = 'tileDraw';
		Engine.mountMapPanel();
	}, tweak);
	return opened;
}

/** The story autosave last wrote, after it wrote everything due. */
async function savedStory(page) {
	return page.evaluate(async () => {
		await window.autoSave.flush();
		const text = Engine.savedStoryJson();
		return text === null ? null : JSON.parse(text);
	});
}

const pathname = (page) => page.evaluate(() => location.pathname);

test('"Create map" with an empty name and tile size 32 adds "Untitled map" and opens it', async (t) => {
	const { page } = await openEditor(t);
	await page.getByRole('button', { name: 'a', exact: true }).click();
	await page.getByRole('button', { name: '+ New map' }).click();
	const dialog = page.locator('#create-map-modal');
	assert.equal(await dialog.getByLabel('Map name').inputValue(), 'Map 4');
	await dialog.getByLabel('Map name').fill('');
	await dialog.getByLabel('Map tile size (px)').fill('32');
	await dialog.getByRole('button', { name: 'Create map' }).click();
	await page.waitForFunction(() => /^\/editor\/fixture\/maps\/(?!a$)[^/]+$/.test(location.pathname));
	const story = await savedStory(page);
	const created = story.maps.at(-1);
	assert.equal(await pathname(page), `/editor/fixture/maps/${encodeURIComponent(created.id)}`);
	assert.deepEqual(
		{ name: created.name, tileSize: created.tileSize, layers: created.terrainLayers.map((layer) => layer.name) },
		{ name: 'Untitled map', tileSize: 32, layers: ['Details layer', 'Ground layer'] }
	);
	assert.deepEqual(story.maps.slice(0, 3).map((map) => map.id), ['a', 'b', 'paint']);
	assert.ok(!['a', 'b', 'paint'].includes(created.id));
	assert.equal(await page.evaluate(() => Engine.activeMap.scene()?.map.id), created.id);
});
