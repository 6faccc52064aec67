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

test('"Create map" refuses a tile size that is not a whole number of at least 4 and stores nothing', async (t) => {
	const { page } = await openEditor(t);
	await page.getByRole('button', { name: 'a', exact: true }).click();
	await page.getByRole('button', { name: '+ New map' }).click();
	const dialog = page.locator('#create-map-modal');
	const field = dialog.getByLabel('Map tile size (px)');
	for (const typed of ['0', '3', 'abc', '', '4.5', '-8']) {
		await field.click();
		await page.keyboard.press('Control+A');
		await page.keyboard.press('Backspace');
		if (typed) await page.keyboard.type(typed);
		await dialog.getByRole('button', { name: 'Create map' }).click();
		await dialog.getByRole('alert').waitFor();
		assert.equal(await dialog.getByRole('alert').textContent(), 'Tile size must be a whole number from 4 to 512.', `tile size "${typed}"`);
		assert.ok(await dialog.evaluate((element) => element.open), `the dialog stays open for "${typed}"`);
	}
	assert.equal(await page.evaluate(() => Engine.currentStory().maps.length), 3);
	assert.equal(await savedStory(page), null);
	assert.equal(await pathname(page), '/editor/fixture/maps/a/');
});

test('choosing a map in the list shows it and opens its address; the start map carries a badge', async (t) => {
	const { page } = await openEditor(t, "story.player.startingMap = 'b'; story.maps[1].name = 'Cave & co';");
	await page.getByRole('button', { name: 'Cave & co' }).click();
	const items = await page.getByRole('menuitem').allTextContents();
	assert.deepEqual(items.map((text) => text.replace(/\s+/g, ' ').trim()), ['a', 'Cave & co Start map', 'paint']);
	await page.getByRole('menuitem', { name: 'a', exact: true }).click();
	await page.waitForFunction(() => location.pathname === '/editor/fixture/maps/a');
	assert.equal(await page.evaluate(() => Engine.activeMap.scene()?.map.id), 'a');
	assert.equal(await page.getByRole('menuitem').count(), 0);
	assert.ok(await page.getByRole('button', { name: 'a', exact: true }).isVisible());
});

/** A story edit giving the story one tileset with a solid picture of the size. */
const tilesetTweak = (id, width, height, tileSize) => `
	const canvas = document.createElement('canvas');
	canvas.width = ${width};
	canvas.height = ${height};
	const context = canvas.getContext('2d');
	context.fillStyle = 'rgb(200, 40, 40)';
	context.fillRect(0, 0, ${width}, ${height});
	story.terrainTilesets = [{ id: '${id}', name: '${id}', tileSize: ${tileSize}, src: canvas.toDataURL() }];`;

async function tilesetCanvas(page, name) {
	const canvas = page.getByLabel(`Tileset ${name}`);
	await page.waitForFunction((label) => document.querySelector(`canvas[aria-label="${label}"]`)?.width > 0, `Tileset ${name}`);
	return { canvas, box: await canvas.boundingBox() };
}

const stampSelection = (page) => page.evaluate(() => JSON.parse(JSON.stringify(Engine.mapEditorState.selectedStampTiles)));

test('a drag past the right edge of a 72-pixel tileset selects up to column 3, and a click paints those tiles', async (t) => {
	const { page } = await openEditor(t, tilesetTweak('wide', 72, 32, 16));
	const { box } = await tilesetCanvas(page, 'wide');
	assert.deepEqual(await stampSelection(page), [['tileset__wide__0']]);
	assert.equal(box.width, 144);
	await page.mouse.move(box.x + 40, box.y + 10);
	await page.mouse.down();
	await page.mouse.move(box.x + box.width + 40, box.y + 12, { steps: 8 });
	await page.mouse.up();
	assert.deepEqual(await stampSelection(page), [['tileset__wide__1', 'tileset__wide__2', 'tileset__wide__3']]);

	await page.mouse.click(320, 240);
	const ground = (await savedStory(page)).maps.find((map) => map.id === 'a').terrainLayers.find((layer) => layer.id === 'ground');
	const painted = Object.entries(ground.terrainGrid).flatMap(([x, rows]) =>
		Object.entries(rows)
			.filter(([, value]) => value.startsWith('tileset__wide__'))
			.map(([y, value]) => [Number(x), Number(y), value])
	);
	painted.sort((p, q) => p[0] - q[0]);
	assert.equal(painted.length, 3);
	const [[x0, y0]] = painted;
	assert.deepEqual(painted, [
		[x0, y0, 'tileset__wide__1'],
		[x0 + 1, y0, 'tileset__wide__2'],
		[x0 + 2, y0, 'tileset__wide__3']
	]);
});

test('a 32-pixel tileset on a 16-pixel map is a disabled tab and leaves nothing to pick from', async (t) => {
	const { page } = await openEditor(t, tilesetTweak('big', 64, 64, 32));
	const tab = page.getByRole('tab', { name: 'big' });
	assert.ok(await tab.isDisabled());
	assert.equal(await tab.getAttribute('title'), 'Incompatible tilesize with map');
	assert.ok(await page.getByText('No compatible tilesets for this map.').isVisible());
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeTilesetId)), null);
});

test('space or the middle button drags the tileset box, but not a space held in a text field', async (t) => {
	const { page } = await openEditor(t, tilesetTweak('long', 480, 32, 16));
	const { box } = await tilesetCanvas(page, 'long');
	const scroller = page.getByTestId('tileset-scroll-box');
	const scrollLeft = () => scroller.evaluate((element) => element.scrollLeft);
	const drag = async (button = 'left') => {
		await page.mouse.move(box.x + 200, box.y + 10);
		await page.mouse.down({ button });
		await page.mouse.move(box.x + 100, box.y + 10, { steps: 4 });
		await page.mouse.up({ button });
	};

	await page.getByLabel('Outside field').focus();
	await page.keyboard.down(' ');
	await drag();
	await page.keyboard.up(' ');
	assert.equal(await scrollLeft(), 0);
	assert.deepEqual(await stampSelection(page), [['tileset__long__3', 'tileset__long__4', 'tileset__long__5', 'tileset__long__6']]);

	await page.getByLabel('Outside field').evaluate((element) => element.blur());
	await page.keyboard.down(' ');
	await drag();
	await page.keyboard.up(' ');
	assert.equal(await scrollLeft(), 100);
	await drag('middle');
	assert.equal(await scrollLeft(), 200);
	assert.deepEqual(await stampSelection(page), [['tileset__long__3', 'tileset__long__4', 'tileset__long__5', 'tileset__long__6']]);

	await page.getByRole('button', { name: 'Zoom out' }).click();
	assert.equal(await page.getByTestId('tileset-zoom').textContent(), '1.75');
	for (let i = 0; i < 8; i++) await page.getByRole('button', { name: 'Zoom out' }).click();
	assert.equal(await page.getByTestId('tileset-zoom').textContent(), '0.25');
});

const TWO_LAYERS = "story.maps[0].terrainLayers.unshift({ id: 'details', name: 'Details', terrainGrid: { 0: { 0: 'grass' } } });";
const layerNames = (page) => page.locator('[data-layer-id]').evaluateAll((rows) => rows.map((row) => row.dataset.layerId));
const savedLayers = async (page) => (await savedStory(page)).maps.find((map) => map.id === 'a').terrainLayers.map((layer) => layer.id);
/** Depth of each built layer of map "a", by layer id. */
const depths = (page) =>
	page.evaluate(() =>
		Object.fromEntries(Object.entries(Engine.activeMap.scene().tilemapLayers).map(([id, tilemap]) => [id, tilemap.layers[0].tilemapLayer.depth]))
	);

test('"+ New layer" lands on top and is chosen; showing the panel again chooses the bottom layer', async (t) => {
	const { page } = await openEditor(t, TWO_LAYERS);
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeTerrainLayer)), 'ground');
	await page.getByRole('button', { name: '+ New layer' }).click();
	const saved = await savedLayers(page);
	assert.equal(saved.length, 3);
	assert.deepEqual(saved.slice(1), ['details', 'ground']);
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeTerrainLayer)), saved[0]);
	assert.deepEqual(await layerNames(page), saved);
	assert.equal(await page.getByRole('button', { name: 'New layer', exact: true }).getAttribute('aria-pressed'), 'true');
	assert.ok(await page.evaluate((id) => id in Engine.activeMap.scene().tilemapLayers, saved[0]));

	await page.evaluate(() => (Engine.mapEditorState.mapTool = 'placeMapObject'));
	await page.getByRole('button', { name: '+ New layer' }).waitFor({ state: 'detached' });
	await page.evaluate(() => (Engine.mapEditorState.mapTool = 'tileErase'));
	await page.getByRole('button', { name: '+ New layer' }).waitFor();
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeTerrainLayer)), 'ground');
});

test('dragging a row by its handle reorders the saved layers and the draw order', async (t) => {
	const { page } = await openEditor(t, TWO_LAYERS);
	const before = await depths(page);
	assert.ok(before.details > before.ground);
	const handle = page.locator('[data-layer-id="details"]').getByLabel('Drag to reorder');
	const target = await page.locator('[data-layer-id="ground"]').boundingBox();
	const from = await handle.boundingBox();
	await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
	await page.mouse.down();
	await page.mouse.move(from.x + from.width / 2, target.y + target.height - 2, { steps: 6 });
	await page.mouse.up();
	assert.deepEqual(await savedLayers(page), ['ground', 'details']);
	assert.deepEqual(await layerNames(page), ['ground', 'details']);
	const after = await depths(page);
	assert.ok(after.ground > after.details);

	// A press on a row's name does not drag it.
	const name = await page.getByRole('button', { name: 'Ground', exact: true }).boundingBox();
	await page.mouse.move(name.x + 5, name.y + 5);
	await page.mouse.down();
	await page.mouse.move(name.x + 5, name.y + 80, { steps: 4 });
	await page.mouse.up();
	assert.deepEqual(await layerNames(page), ['ground', 'details']);
});

test('hiding a layer hides it on the map only; renaming and deleting are saved', async (t) => {
	const { page } = await openEditor(t, TWO_LAYERS);
	const row = page.locator('[data-layer-id="details"]');
	await row.getByRole('button', { name: 'Hide layer' }).click();
	assert.equal(await page.evaluate(() => Engine.activeMap.scene().getLayerVisibility('details')), false);
	assert.ok(await row.getByRole('button', { name: 'Show layer' }).isVisible());
	assert.equal(await savedStory(page), null, 'hiding changes nothing in the story');

	await row.getByRole('button', { name: 'Layer settings' }).click();
	const dialog = page.getByRole('dialog', { name: 'Configure layer' });
	await dialog.getByLabel('Name').fill('Flowers');
	await dialog.getByLabel('Name').press('Enter');
	const afterRename = (await savedStory(page)).maps[0].terrainLayers;
	assert.deepEqual(
		afterRename.map((layer) => [layer.id, layer.name]),
		[
			['details', 'Flowers'],
			['ground', 'Ground']
		]
	);
	assert.equal(JSON.stringify(afterRename).includes('visib'), false);
	await dialog.getByRole('button', { name: 'Delete layer' }).click();
	assert.deepEqual(await savedLayers(page), ['ground']);
	assert.equal(await page.evaluate(() => 'details' in Engine.activeMap.scene().tilemapLayers), false);
	assert.deepEqual(await layerNames(page), ['ground']);
});

const tabSelected = (page, name) => page.getByRole('tab', { name, exact: true }).getAttribute('aria-selected');
const address = (page) => page.evaluate(() => location.pathname + location.search);

test('an action address switches to "Events"; "Map" returns to the map address without "bc" and to the last map tool', async (t) => {
	const { page } = await openEditor(t);
	await page.evaluate(() => (Engine.mapEditorState.mapTool = 'tileErase'));
	await page.evaluate(() => Engine.goto('/editor/fixture/maps/a/act%201?bc=e1&z=2'));
	await page.getByTestId('events-content').waitFor();
	assert.equal(await page.getByTestId('events-content').textContent(), 'Events of a, action act 1');
	assert.equal(await tabSelected(page, 'Events'), 'true');
	assert.equal(await page.evaluate(() => Engine.mapEditorState.mapTool), 'panCamera');

	await page.getByRole('tab', { name: 'Map', exact: true }).click();
	await page.waitForFunction(() => Engine.mapEditorState.mapEditorTab === 'map');
	assert.equal(await address(page), '/editor/fixture/maps/a?z=2');
	assert.equal(await page.evaluate(() => Engine.mapEditorState.mapTool), 'tileErase');
	assert.ok(await page.getByRole('button', { name: '+ New layer' }).isVisible());

	await page.getByRole('tab', { name: 'Events', exact: true }).click();
	await page.waitForFunction(() => location.pathname.endsWith('/act%201'));
	assert.equal(await address(page), '/editor/fixture/maps/a/act%201?bc=e1&z=2');
});

/** The names on the picker cards shown. */
const cardNames = (page) =>
	page
		.getByTestId('map-editor-card')
		.locator('button[aria-pressed]')
		.evaluateAll((buttons) => buttons.map((button) => button.getAttribute('aria-label')));

test('the map object picker finds definitions by fuzzy search and by category', async (t) => {
	const { page } = await openEditor(
		t,
		"story.mapObjects[0].metadata = { category: 'props', packName: 'Dungeon' }; story.mapObjects[2].metadata = { category: 'plants' };"
	);
	await page.evaluate(() => (Engine.mapEditorState.mapTool = 'moveMapObject'));
	const cards = () => cardNames(page);
	await page.getByRole('button', { name: 'crate' }).waitFor();
	assert.deepEqual(await cards(), ['crate', 'wall', 'bush']);
	await page.getByLabel('Search assets').fill('crt');
	assert.deepEqual(await cards(), ['crate']);
	await page.getByLabel('Search assets').fill('DNGN');
	assert.deepEqual(await cards(), ['crate']);
	await page.getByLabel('Search assets').fill('zz');
	assert.ok(await page.getByText('No map objects found.').isVisible());
	await page.getByLabel('Search assets').fill('');
	await page.getByRole('radio', { name: 'plants' }).check();
	assert.deepEqual(await cards(), ['bush']);
	await page.getByRole('button', { name: 'Clear category' }).click();
	assert.deepEqual(await cards(), ['crate', 'wall', 'bush']);

	await page.getByRole('button', { name: 'wall' }).click();
	assert.deepEqual(await page.evaluate(() => [Engine.mapEditorState.selectedMapObject, Engine.mapEditorState.mapTool]), ['wall', 'placeMapObject']);
	assert.equal(await page.getByRole('button', { name: 'wall' }).getAttribute('aria-pressed'), 'true');
});

test('the autotile picker offers autotiles of the map tile size and dims the others', async (t) => {
	const { page } = await openEditor(
		t,
		"story.terrains.push({ id: 'lava', name: 'Lava', terrainMode: 'wang', tileSize: 32, terrainSrc: '', autoTilesetSrc: '', metadata: { author: 'Ada' } });"
	);
	await page.getByRole('tab', { name: 'Autotile' }).click();
	assert.ok(await page.getByRole('button', { name: 'Lava' }).isDisabled());
	assert.ok(await page.getByText('Incompatible tilesize with map').isVisible());
	await page.getByLabel('Search assets').fill('ada');
	assert.deepEqual(await cardNames(page), ['Lava']);
	await page.getByLabel('Search assets').fill('nothing like it');
	assert.ok(await page.getByText('No autotiles found.').isVisible());
	await page.getByLabel('Search assets').fill('');
	await page.evaluate(() => (Engine.mapEditorState.mapTool = 'tileErase'));
	await page.getByRole('button', { name: 'Grass' }).click();
	assert.deepEqual(
		await page.evaluate(() => [Engine.mapEditorState.selectedTerrain, Engine.mapEditorState.tileSource, Engine.mapEditorState.mapTool]),
		['grass', 'autotile', 'tileDraw']
	);
	assert.equal(await page.getByRole('button', { name: 'Grass' }).getAttribute('aria-pressed'), 'true');
});

test('the "Events" card keeps each map its own scroll offset', async (t) => {
	const { page } = await openEditor(t);
	await page.getByRole('tab', { name: 'Events', exact: true }).click();
	const card = page.getByTestId('map-editor-card');
	const scrollTop = () => card.evaluate((element) => element.scrollTop);
	await card.evaluate((element) => element.scrollTo(0, 500));
	await page.waitForFunction(() => document.querySelector('[data-testid="map-editor-card"]').scrollTop === 500);
	const switchTo = async (current, next) => {
		await page.getByRole('button', { name: current, exact: true }).click();
		await page.getByRole('menuitem', { name: new RegExp(`^${next}( Start map)?$`) }).click();
		await page.waitForFunction((id) => Engine.activeMap.scene()?.map.id === id, next);
		await page.getByTestId('events-content').filter({ hasText: `Events of ${next}` }).waitFor();
	};
	await switchTo('a', 'b');
	await page.waitForFunction(() => document.querySelector('[data-testid="map-editor-card"]').scrollTop === 0);
	await switchTo('b', 'a');
	await page.waitForFunction(() => document.querySelector('[data-testid="map-editor-card"]').scrollTop === 500);
	assert.equal(await scrollTop(), 500);
});
