// In "game-preview" the map tools exist but take no input: a click paints nothing and the wheel
// neither scrolls nor zooms.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages({ mode: 'game-preview' });

test('a click paints nothing and the wheel moves nothing in "game-preview"', async (t) => {
	const { page } = await openPage(t);
	const before = await page.evaluate(async () => {
		const story = Engine.worldStory();
		story.maps[0].terrainLayers[0].terrainGrid = {};
		const scene = await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		Engine.activeTerrainLayer.set('ground');
		Object.assign(Engine.mapEditorState, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'grass' });
		Engine.toolsControllerOf(scene).toolManager.setActiveTool('tileDraw');
		const camera = scene.cameras.main;
		return [camera.scrollX, camera.scrollY, camera.zoom];
	});
	await page.mouse.click(320, 240);
	await page.mouse.wheel(0, 100);
	await page.keyboard.down('Control');
	await page.mouse.wheel(0, 100);
	await page.keyboard.up('Control');
	const after = await page.evaluate(() => {
		const scene = Engine.activeMap.scene();
		const camera = scene.cameras.main;
		return { grid: scene.map.terrainLayers[0].terrainGrid, view: [camera.scrollX, camera.scrollY, camera.zoom], steps: Engine.toolsControllerOf(scene).commandManager.undoStack.length };
	});
	assert.deepEqual(after, { grid: {}, view: before, steps: 0 });
});
