// Editing and switching between maps for a while leaves the page holding what one round of it
// holds: maps left are asleep without their terrain textures, and no listeners, page nodes or
// script memory pile up with each switch. Production build, real mouse, the map menu as a user
// opens it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openEditorPage, starterShown, startEditorSite, storyText } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const FOLDER = 'qm_5e1f00d5_switch';
const SIDE = 64;

/** A map of SIDE × SIDE cells of one terrain, as large as a round of switching stays quick with. */
function map(index) {
	const grid = {};
	for (let x = 0; x < SIDE; x++) grid[x] = Object.fromEntries(Array.from({ length: SIDE }, (_, y) => [y, 'grass']));
	return { id: `map${index}`, name: `Map ${index}`, tileSize: 16, terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: grid }], mapObjects: [] };
}
const MAPS = [0, 1, 2].map(map);

/** What the page holds, after a full garbage collection. */
async function holdings(page, cdp) {
	await cdp.send('HeapProfiler.collectGarbage');
	await cdp.send('HeapProfiler.collectGarbage');
	const { usedSize } = await cdp.send('Runtime.getHeapUsage');
	const { nodes, jsEventListeners } = await cdp.send('Memory.getDOMCounters');
	const counts = await page.evaluate(() => {
		const game = window.game;
		const listeners = (emitter) => emitter.eventNames().reduce((sum, name) => sum + emitter.listenerCount(name), 0);
		const scenes = game.scene.scenes.filter((scene) => scene.toolsController);
		return {
			scenes: scenes.length,
			shown: scenes.filter((scene) => game.scene.isActive(scene.scene.key)).length,
			sleepingTextures: scenes
				.filter((scene) => game.scene.isSleeping(scene.scene.key))
				.reduce((sum, scene) => sum + scene.children.list.filter((child) => child.type === 'RenderTexture').length, 0),
			sceneListeners: scenes.map((scene) => listeners(scene.events) + listeners(scene.input)),
			gameListeners: listeners(game.events) + listeners(game.scale),
			textures: Object.keys(game.textures.list).length
		};
	});
	return { usedSize, nodes, jsEventListeners, ...counts };
}

test('rounds of a collision drawn and undone, then a switch to the next map: six more rounds hold no more than six did', async (t) => {
	const { page, errors } = await openEditorPage(site, t, { localStorage: starterShown(FOLDER) });
	await page.goto(`${site.origin}/editor`);
	const story = storyText('s-switch', 'Switch', 3, { maps: MAPS, player: { startingMap: 'map0' }, gameConfig: { width: 640, height: 480, zoom: 1 } });
	await page.evaluate(([path, text]) => qmDisk.write(path, text), [`${FOLDER}/story.json`, story]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Switch').first().waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/maps/map0`);
	const shownMap = () => page.evaluate(() => window.game?.scene.getScenes(true).find((s) => s.toolsController && s.sceneCreated)?.map.id ?? null);
	await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated));
	const cdp = await page.context().newCDPSession(page);

	const undo = page.getByRole('button', { name: 'Undo (Ctrl+Z)' });
	async function round(index) {
		const box = await page.locator('#game canvas').first().boundingBox();
		await page.getByRole('toolbar', { name: 'Map tools' }).getByRole('button', { name: 'Draw collision', exact: true }).click();
		await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
		await page.mouse.down();
		await page.mouse.move(box.x + box.width / 2 + 40, box.y + box.height / 2 + 30, { steps: 4 });
		await page.mouse.up();
		await undo.click();
		const next = MAPS[(index + 1) % MAPS.length];
		await page.getByRole('button', { name: /^Map \d/ }).click();
		await page.getByRole('menuitem', { name: next.name }).click();
		await page.waitForFunction((id) => window.game.scene.getScenes(true).find((s) => s.toolsController && s.sceneCreated)?.map.id === id, next.id);
	}

	// Each map's scene is built on its first visit, and the page's script warms up over a few rounds.
	const rounds = 2 * MAPS.length;
	for (let i = 0; i < rounds; i++) await round(i);
	const first = await holdings(page, cdp);
	for (let i = rounds; i < 2 * rounds; i++) await round(i);
	const last = await holdings(page, cdp);

	assert.equal(await shownMap(), 'map0');
	assert.deepEqual([last.scenes, last.shown], [MAPS.length, 1]);
	assert.equal(first.sleepingTextures, 0, 'maps left keep no terrain textures');
	assert.equal(last.sleepingTextures, 0, 'maps left keep no terrain textures');
	assert.deepEqual(last.sceneListeners, first.sceneListeners, 'listeners of the map scenes');
	assert.equal(last.gameListeners, first.gameListeners, 'listeners of the game');
	assert.equal(last.textures, first.textures, 'game textures');
	assert.ok(last.jsEventListeners <= first.jsEventListeners + 8, `page listeners ${first.jsEventListeners} → ${last.jsEventListeners}`);
	assert.ok(last.nodes <= first.nodes + 50, `page nodes ${first.nodes} → ${last.nodes}`);
	// Six switches among maps of 4,096 cells: tiles of a map built again and kept on each visit
	// would pass this bound several times over.
	assert.ok(last.usedSize - first.usedSize < 2 * 1024 * 1024, `script heap ${first.usedSize} → ${last.usedSize} bytes`);
	assert.deepEqual(errors, []);
});
