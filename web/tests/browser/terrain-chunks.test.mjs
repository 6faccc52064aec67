// Terrain is shown through cached chunk textures; what the screen shows must stay what the tiles
// say: far from the origin, after a one-cell edit, with layers stacked, hidden, and zoomed out.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages();

// blobTileColour(33) and (36): the fully surrounded and the isolated grass tile; the stamp colours.
const GRASS_CENTRE = [165, 120, 85];
const STAMP = [[10, 200, 10], [250, 250, 0]];
const BLACK = [0, 0, 0];

test('chunks show the tiles: far away, after an edit, layers stacked or hidden, and zoomed far out', async (t) => {
	const { page } = await openPage(t);
	const seen = await page.evaluate(async () => {
		const story = Engine.worldStory();
		// A 250 × 250 grass field (too big for chunks when zoomed far out) under stamps on diagonal cells.
		const stamps = {};
		for (let i = 0; i < 120; i += 3) (stamps[i] ??= {})[i] = `tileset__stones__${i % 2}`;
		story.maps[0].terrainLayers = [
			{ id: 'top', name: 'Top', terrainGrid: stamps },
			{ id: 'ground', name: 'Ground', terrainGrid: Engine.block(0, 0, 249, 249, 'grass') }
		];
		const scene = await Engine.boot(story);
		Engine.pauseLoop();
		const camera = scene.cameras.main;
		camera.stopFollow();
		const at = (x, y) => {
			camera.centerOn(x, y);
			Engine.step(2);
			return Engine.pixel(...Engine.toScreen(x, y));
		};
		const cell = (x, y) => [(x + 0.5) * 16, (y + 0.5) * 16];
		const chunkCount = () => scene.children.list.filter((c) => c.type === 'RenderTexture' && c.visible).length;
		const out = {};
		out.near = at(...cell(10, 11));
		out.far = at(...cell(100, 98));
		out.stampOnTop = at(...cell(96, 96));
		out.chunks = chunkCount();

		const ground = scene.map.terrainLayers[1];
		ground.terrainGrid[100][98] = 'deleted-terrain';
		Engine.refreshTerrainAround(scene, ground, 100, 98);
		out.edited = at(...cell(100, 98));
		out.besideEdit = at(...cell(101, 98));

		scene.setLayerVisibility('top', false);
		out.stampHidden = at(...cell(96, 96));
		scene.setLayerVisibility('top', true);
		scene.setLayerVisibility('ground', false);
		out.groundHidden = at(...cell(98, 99));
		scene.setLayerVisibility('ground', true);

		camera.setZoom(0.05);
		out.zoomedOut = at(...cell(30, 90));
		out.zoomedOutChunks = chunkCount();
		camera.setZoom(2);
		out.zoomedIn = at(...cell(30, 90));
		out.zoomedInChunks = chunkCount();
		return out;
	});
	assert.deepEqual(seen.near, GRASS_CENTRE);
	assert.deepEqual(seen.far, GRASS_CENTRE, 'a chunk far from the origin');
	assert.deepEqual(seen.stampOnTop, STAMP[0], 'the first layer lies on the second');
	assert.ok(seen.chunks > 0 && seen.chunks <= 64, `chunks in use: ${seen.chunks}`);
	assert.notDeepEqual(seen.edited, GRASS_CENTRE, 'the edited cell shows the fallback terrain');
	assert.notDeepEqual(seen.edited, BLACK);
	assert.notDeepEqual(seen.besideEdit, GRASS_CENTRE, 'the cell beside the edit lost a neighbour');
	assert.deepEqual(seen.stampHidden, GRASS_CENTRE, 'a hidden top layer shows the ground below');
	assert.deepEqual(seen.groundHidden, BLACK);
	assert.deepEqual(seen.zoomedOut, GRASS_CENTRE, 'tiles drawn directly when zoomed far out');
	assert.equal(seen.zoomedOutChunks, 0);
	assert.deepEqual(seen.zoomedIn, GRASS_CENTRE);
	assert.ok(seen.zoomedInChunks > 0);
});
