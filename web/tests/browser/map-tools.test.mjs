// The map tools on a running editor game, driven with real mouse, wheel and key events; every
// check reads what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages({ mode: 'editor' });

const STAMP = [
	['tileset__stones__0', 'tileset__stones__1'],
	['tileset__stones__1', 'tileset__stones__0']
];

/**
 * Boots the world story in the editor with map "a"'s ground emptied, the map tools attached, the
 * tool watcher running and autosave on; `tweak` edits the story first.
 */
async function openEditor(t, tweak = '') {
	const opened = await openPage(t);
	await opened.page.evaluate(async (tweakSource) => {
		const story = Engine.worldStory();
		story.maps[0].terrainLayers[0].terrainGrid = {};
		story.maps[0].mapObjects = [];
		story.maps[0].mapCollisions = [];
		if (tweakSource) new Function('story', tweakSource)(story);
		const scene = await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		window.stopWatch = Engine.watchMapTool(() => window.game);
		window.autoSave = Engine.startAutoSave('qm_fixture_engine');
		Engine.activeTerrainLayer.set('ground');
		Engine.step(2);
		const camera = scene.cameras.main;
		camera.centerOn(100, 80);
		Engine.step(1);
	}, tweak);
	return opened;
}

/** Screen point of a world point, in page CSS pixels. */
async function screenOf(page, x, y) {
	return page.evaluate(
		([wx, wy]) => {
			const canvas = window.game.canvas;
			const rect = canvas.getBoundingClientRect();
			const [cx, cy] = Engine.toScreen(wx, wy);
			return [rect.left + (cx + 0.5) * (rect.width / canvas.width), rect.top + (cy + 0.5) * (rect.height / canvas.height)];
		},
		[x, y]
	);
}

const tileCentre = (x, y) => [x * 16 + 8, y * 16 + 8];

async function drag(page, points, button = 'left') {
	const [first, ...rest] = points;
	await page.mouse.move(...(await screenOf(page, ...first)));
	await page.mouse.down({ button });
	for (const point of rest) await page.mouse.move(...(await screenOf(page, ...point)), { steps: 2 });
	await page.mouse.up({ button });
}

/** The saved story's map "a", after autosave wrote everything due; null while nothing was written. */
async function savedMap(page) {
	return page.evaluate(async () => {
		await window.autoSave.flush();
		const text = Engine.savedStoryJson();
		return text === null ? null : JSON.parse(text).maps.find((map) => map.id === 'a');
	});
}

const cellsOf = (map) =>
	Object.entries(map.terrainLayers[0].terrainGrid)
		.flatMap(([x, rows]) => Object.entries(rows ?? {}).map(([y, v]) => `${x},${y}=${v}`))
		.sort();

const setState = (page, fields) => page.evaluate((f) => Object.assign(Engine.mapEditorState, f), fields);
const controller = (page, call) => page.evaluate(`Engine.toolsControllerOf(Engine.activeMap.scene()).${call}`);

test('a 2 × 2 stamp fills four cells and one undo clears them', async (t) => {
	const { page } = await openEditor(t);
	await setState(page, { tileSource: 'tileset', drawMode: 'point', selectedStampTiles: STAMP });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	await drag(page, [tileCentre(5, 5)]);
	assert.deepEqual(cellsOf(await savedMap(page)), ['5,5=tileset__stones__0', '5,6=tileset__stones__1', '6,5=tileset__stones__1', '6,6=tileset__stones__0']);
	await controller(page, 'commandManager.undo()');
	assert.deepEqual(cellsOf(await savedMap(page)), []);
	await controller(page, 'commandManager.redo()');
	assert.equal(cellsOf(await savedMap(page)).length, 4);
});

test('stamps, stamp areas and terrain over stamped tiles redraw in place what a rebuild draws, also undone and redone', async (t) => {
	const field = 'const g = {}; for (let x = 0; x < 14; x++) { g[x] = {}; for (let y = 0; y < 12; y++) g[x][y] = "grass"; } story.maps[0].terrainLayers[0].terrainGrid = g;';
	const { page } = await openEditor(t, field);
	/** Every drawn tile of the ground layer's tilemap, by tilemap layer and map cell, and whether the tilemap is the one last seen. */
	const drawn = () =>
		page.evaluate(() => {
			const tilemap = Engine.activeMap.scene().tilemapLayers.ground;
			const tiles = {};
			for (const data of tilemap.layers)
				data.tilemapLayer.forEachTile((tile) => {
					if (tile.index >= 0) tiles[`${data.name} ${tile.x + data.tilemapLayer.x / 16},${tile.y + data.tilemapLayer.y / 16}`] = tile.index;
				});
			const inPlace = window.seenTilemap === tilemap;
			window.seenTilemap = tilemap;
			return { tiles, inPlace };
		});
	const rebuilt = () =>
		page.evaluate(() => {
			const scene = Engine.activeMap.scene();
			Engine.rebuildTerrainLayer(scene, scene.map.terrainLayers[0]);
		});
	const assertAsRebuilt = async (what) => {
		const now = await drawn();
		assert.ok(now.inPlace, `${what}: the layer was rebuilt`);
		await rebuilt();
		assert.deepEqual(now.tiles, (await drawn()).tiles, what);
	};
	await drawn();
	await setState(page, { tileSource: 'tileset', drawMode: 'point', selectedStampTiles: STAMP });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	await drag(page, [tileCentre(4, 4), tileCentre(5, 4)]);
	await assertAsRebuilt('a stamp stroke');
	await setState(page, { drawMode: 'rectangle' });
	await drag(page, [tileCentre(8, 3), tileCentre(11, 7), tileCentre(10, 5)]);
	await assertAsRebuilt('a stamp area shrunk while dragged');
	await setState(page, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'grass' });
	await drag(page, [tileCentre(4, 4), tileCentre(9, 4)]);
	await assertAsRebuilt('terrain painted over stamped tiles');
	for (const [step, what] of [
		['undo', 'the terrain undone'],
		['undo', 'the area undone'],
		['redo', 'the area redone'],
		['undo', 'the area undone again'],
		['undo', 'the stamps undone']
	]) {
		await controller(page, `commandManager.${step}()`);
		await assertAsRebuilt(what);
	}
	assert.deepEqual(cellsOf(await savedMap(page)).filter((cell) => !cell.endsWith('=grass')), []);
});

test('an autotile rectangle follows the drag; back at its start it leaves one cell', async (t) => {
	const { page } = await openEditor(t);
	await setState(page, { tileSource: 'autotile', drawMode: 'rectangle', selectedTerrain: 'grass' });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	await drag(page, [tileCentre(2, 2), tileCentre(0, 5)]);
	assert.equal(cellsOf(await savedMap(page)).length, 12);
	await drag(page, [tileCentre(2, 7), tileCentre(0, 9), tileCentre(2, 7)]);
	assert.equal(cellsOf(await savedMap(page)).length, 13);
	await controller(page, 'commandManager.undo()');
	await controller(page, 'commandManager.undo()');
	assert.deepEqual(cellsOf(await savedMap(page)), []);
});

test('a right drag erases on "tileDraw", and "tileDraw" is back on release', async (t) => {
	const { page } = await openEditor(t, "story.maps[0].terrainLayers[0].terrainGrid = { 1: { 1: 'grass', 2: 'grass' }, 2: { 1: 'grass' } };");
	await setState(page, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'grass' });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	await drag(page, [tileCentre(1, 1), tileCentre(1, 2)], 'right');
	assert.deepEqual(cellsOf(await savedMap(page)), ['2,1=grass']);
	assert.equal(await page.evaluate(() => Engine.mapEditorState.mapTool), 'tileDraw');
	await controller(page, 'commandManager.undo()');
	assert.equal(cellsOf(await savedMap(page)).length, 3);
});

test('a stroke released outside the canvas is one undo step', async (t) => {
	const { page } = await openEditor(t);
	await setState(page, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'grass' });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	await page.mouse.move(...(await screenOf(page, ...tileCentre(0, 0))));
	await page.mouse.down();
	await page.mouse.move(...(await screenOf(page, ...tileCentre(3, 0))), { steps: 6 });
	await page.mouse.move(900, 700, { steps: 2 });
	await page.mouse.up();
	assert.ok(cellsOf(await savedMap(page)).length >= 3);
	assert.equal(await controller(page, 'commandManager.undoStack.length'), 1);
	await controller(page, 'commandManager.undo()');
	assert.deepEqual(cellsOf(await savedMap(page)), []);
});

test('placements snap to the grid; a second release on the same point places nothing; undone ones stay gone after a reload', async (t) => {
	const { page } = await openEditor(t);
	await setState(page, { selectedMapObject: 'crate' });
	await controller(page, "toolManager.setActiveTool('placeMapObject')");
	for (const point of [[13, 13], [14, 15], [30, 30]]) await drag(page, [point]);
	assert.deepEqual((await savedMap(page)).mapObjects.map((p) => p.position), [{ x: 20, y: 20 }, { x: 36, y: 36 }]);
	await controller(page, 'commandManager.undo()');
	const saved = await savedMap(page);
	assert.deepEqual(saved.mapObjects.map((p) => p.position), [{ x: 20, y: 20 }]);
	const sprites = await page.evaluate(async () => {
		const story = JSON.parse(Engine.savedStoryJson());
		const scene = await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		return scene.inGameMapObjects.map((s) => [s.x, s.y]);
	});
	assert.deepEqual(sprites, [[20, 20]]);
});

test('collision rectangles: drawn without snapping, moved by a corner as one undo step, erased', async (t) => {
	const { page } = await openEditor(t);
	await page.evaluate(() => Engine.snapToGrid.set(false));
	await controller(page, "toolManager.setActiveTool('drawCollision')");
	await drag(page, [[10, 10], [10, 40]]);
	assert.equal(await savedMap(page), null, 'a drag without width changes nothing');
	await drag(page, [[40, 40], [10, 20]]);
	const [drawn] = (await savedMap(page)).mapCollisions;
	assert.deepEqual([drawn.x, drawn.y, drawn.width, drawn.height], [10, 20, 30, 20]);

	await page.mouse.move(...(await screenOf(page, 20, 60)));
	await page.mouse.down();
	await page.mouse.move(...(await screenOf(page, 50, 90)), { steps: 3 });
	await page.mouse.move(900, 700, { steps: 2 });
	await page.mouse.up();
	assert.equal((await savedMap(page)).mapCollisions.length, 1, 'a drag leaving the canvas adds nothing');

	await controller(page, "toolManager.setActiveTool('moveCollision')");
	await drag(page, [[40, 40], [60, 50]]);
	const [resized] = (await savedMap(page)).mapCollisions;
	assert.deepEqual([resized.x, resized.y, resized.width, resized.height], [10, 20, 50, 30]);
	await controller(page, 'commandManager.undo()');
	const [back] = (await savedMap(page)).mapCollisions;
	assert.deepEqual([back.x, back.y, back.width, back.height], [10, 20, 30, 20]);

	await controller(page, "toolManager.setActiveTool('eraseCollision')");
	await drag(page, [[25, 30]]);
	assert.deepEqual((await savedMap(page)).mapCollisions, []);
});

test('a right click while "pickArea" has callbacks keeps "pickArea"', async (t) => {
	const { page } = await openEditor(t);
	await page.evaluate(() => {
		window.picked = [];
		Engine.mapPointerCallbacks.set({ onPointerDown: (p) => (window.picked.push(p), true) });
		Engine.mapEditorState.mapTool = 'pickArea';
	});
	await drag(page, [[20, 20]], 'right');
	assert.equal(await page.evaluate(() => Engine.mapEditorState.mapTool), 'pickArea');
	await drag(page, [[21, 22]]);
	assert.deepEqual(await page.evaluate(() => window.picked), [{ x: 20, y: 24 }]);
});

test('wheel scrolls, Ctrl+wheel zooms down to 0.25, Escape picks the pan tool and the grid follows', async (t) => {
	const { page } = await openEditor(t);
	await controller(page, "toolManager.setActiveTool('tileErase')");
	await page.mouse.move(320, 240);
	const before = await page.evaluate(() => {
		const c = Engine.activeMap.scene().cameras.main;
		return [c.scrollX, c.scrollY, document.getElementById('grid-overlay-canvas').style.display];
	});
	await page.mouse.wheel(0, 100);
	await page.keyboard.down('Control');
	for (let i = 0; i < 6; i++) await page.mouse.wheel(0, 100);
	await page.keyboard.up('Control');
	await page.keyboard.press('Escape');
	const after = await page.evaluate(async () => {
		await Engine.until(() => true);
		const c = Engine.activeMap.scene().cameras.main;
		return [c.scrollX, c.scrollY, c.zoom, Engine.mapEditorState.mapTool];
	});
	assert.equal(before[2], 'block');
	assert.equal(after[1], before[1] + 50, 'a wheel turn of 100 scrolls 50 world pixels at zoom 2');
	assert.deepEqual(after.slice(2), [0.25, 'panCamera']);
});

test('a "mapZoom" stored as "not json{" gives a console message and a finite zoom', async (t) => {
	const { page, console } = await openPage(t);
	await page.evaluate(() => localStorage.setItem('mapZoom', 'not json{'));
	await page.reload();
	const zoom = await page.evaluate(async () => {
		const scene = await Engine.boot(Engine.worldStory(), { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		return scene.cameras.main.zoom;
	});
	assert.ok(Number.isFinite(zoom) && zoom >= 0.25);
	assert.ok(console.some((m) => m.type === 'error' && m.text.startsWith('Error reading localStorage:')));
});

const camera = (page) =>
	page.evaluate(() => {
		const c = Engine.activeMap.scene().cameras.main;
		return { x: c.scrollX, y: c.scrollY, zoom: c.zoom, cursor: window.game.canvas.style.cursor };
	});

/** CSS pixels of the page per world pixel at the camera's zoom. */
const cssPerWorld = (page) =>
	page.evaluate(() => {
		const canvas = window.game.canvas;
		return Engine.activeMap.scene().cameras.main.zoom * (canvas.getBoundingClientRect().width / canvas.width);
	});

/** A drag of `css` pixels scrolls that far in world pixels, less the recogniser's start threshold. */
function assertPanned(scrolled, css, scale) {
	assert.ok(scrolled <= css / scale + 1e-6 && scrolled >= (css - PAN_THRESHOLD) / scale - 1e-6, `scrolled ${scrolled} for a ${css} px drag`);
}
const PAN_THRESHOLD = 12;

test('a middle drag pans the camera on any tool and paints nothing; the tool and its cursor come back', async (t) => {
	const { page } = await openEditor(t);
	await setState(page, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'grass' });
	await controller(page, "toolManager.setActiveTool('tileDraw')");
	const before = await camera(page);
	const scale = await cssPerWorld(page);
	await page.mouse.move(320, 240);
	await page.mouse.down({ button: 'middle' });
	await page.mouse.move(300, 230, { steps: 2 });
	assert.equal((await camera(page)).cursor, 'grabbing');
	await page.mouse.move(240, 200, { steps: 6 });
	await page.mouse.up({ button: 'middle' });
	const after = await camera(page);
	assertPanned(after.x - before.x, 80, scale);
	assertPanned(after.y - before.y, 40, scale);
	assert.equal(after.cursor, 'crosshair');
	assert.equal(await page.evaluate(() => Engine.mapEditorState.mapTool), 'tileDraw');
	assert.equal(await controller(page, 'commandManager.undoStack.length'), 0);
	assert.deepEqual(await page.evaluate(() => Engine.activeMap.scene().map.terrainLayers[0].terrainGrid), {});
});

test('the pan tool drags the map with a grab cursor; WebKit pinch gestures zoom and odd scales are ignored', async (t) => {
	const { page } = await openEditor(t);
	await controller(page, "toolManager.setActiveTool('panCamera')");
	assert.equal((await camera(page)).cursor, 'grab');
	const before = await camera(page);
	const scale = await cssPerWorld(page);
	await page.mouse.move(200, 200);
	await page.mouse.down();
	await page.mouse.move(260, 230, { steps: 6 });
	assert.equal((await camera(page)).cursor, 'grabbing');
	await page.mouse.up();
	const after = await camera(page);
	assertPanned(before.x - after.x, 60, scale);
	assertPanned(before.y - after.y, 30, scale);
	assert.equal(after.cursor, 'grab');

	const gestures = await page.evaluate(() => {
		const canvas = window.game.canvas;
		const zoom = () => Engine.activeMap.scene().cameras.main.zoom;
		const send = (type, scale) => {
			const event = new Event(type, { cancelable: true });
			if (scale !== undefined) event.scale = scale;
			canvas.dispatchEvent(event);
			return event.defaultPrevented;
		};
		const from = zoom();
		const prevented = [send('gesturestart', 1), send('gesturechange', 1.5)];
		const grown = zoom() / from;
		for (const odd of [Number.NaN, 0, -1, undefined]) prevented.push(send('gesturechange', odd));
		const afterOdd = zoom() / from;
		prevented.push(send('gestureend'));
		return { prevented, grown, afterOdd, mapZoom: Engine.get(Engine.mapZoom) * Engine.activeMap.scene().CAMERA_ZOOM / zoom() };
	});
	assert.deepEqual(gestures.prevented, [true, true, true, true, true, true, true]);
	assert.ok(Math.abs(gestures.grown - 1.5) < 1e-9);
	assert.ok(Math.abs(gestures.afterOdd - 1.5) < 1e-9);
	assert.ok(Math.abs(gestures.mapZoom - 1) < 1e-9, '"mapZoom" follows the camera');
});

test('hover cursors: collision handles and bodies while moving collisions, none while drawing elsewhere', async (t) => {
	const { page } = await openEditor(t, 'story.maps[0].mapCollisions = [{ inGameId: "c", x: 40, y: 40, width: 40, height: 24 }];');
	await page.evaluate(() => Engine.snapToGrid.set(false));
	const cursorAt = async (x, y) => {
		await page.mouse.move(...(await screenOf(page, x, y)), { steps: 2 });
		return (await camera(page)).cursor;
	};
	await controller(page, "toolManager.setActiveTool('drawCollision')");
	assert.equal(await cursorAt(60, 52), 'crosshair');
	await controller(page, "toolManager.setActiveTool('moveCollision')");
	assert.deepEqual(
		[await cursorAt(60, 52), await cursorAt(40, 52), await cursorAt(80, 52), await cursorAt(60, 40), await cursorAt(40, 40), await cursorAt(80, 64), await cursorAt(80, 40), await cursorAt(120, 120)],
		['move', 'ew-resize', 'ew-resize', 'ns-resize', 'nwse-resize', 'nwse-resize', 'nesw-resize', 'default']
	);
	await page.mouse.move(...(await screenOf(page, 60, 52)), { steps: 2 });
	await page.mouse.down();
	assert.equal((await camera(page)).cursor, 'grabbing');
	await page.mouse.up();
	await controller(page, "toolManager.setActiveTool('eraseCollision')");
	assert.equal(await cursorAt(62, 54), 'default');
});

test('a placed map object drags to the snapped grid as one undo step, and stays put on the events tab', async (t) => {
	const { page } = await openEditor(t, "story.maps[0].mapObjects = [{ id: 'box', mapObjectId: 'crate', position: { x: 40, y: 40 } }];");
	await page.evaluate(() => Engine.until(() => Engine.activeMap.scene().inGameMapObjects.length === 1));
	const centre = () => page.evaluate(() => {
		const sprite = Engine.activeMap.scene().inGameMapObjects[0];
		return [sprite.x, sprite.y];
	});
	await controller(page, "toolManager.setActiveTool('moveMapObject')");
	const [x, y] = await centre();
	await drag(page, [[x, y], [x + 20, y + 10], [x + 33, y + 17]]);
	assert.deepEqual((await savedMap(page)).mapObjects.map((p) => p.position), [{ x: 72, y: 56 }]);
	assert.deepEqual(await centre(), [72, 56]);
	assert.equal(await controller(page, 'commandManager.undoStack.length'), 1);
	await controller(page, 'commandManager.undo()');
	assert.deepEqual((await savedMap(page)).mapObjects.map((p) => p.position), [{ x: 40, y: 40 }]);

	await setState(page, { mapEditorTab: 'events' });
	await drag(page, [[40, 40], [80, 80]]);
	assert.deepEqual(await centre(), [40, 40]);
	assert.equal(await controller(page, 'commandManager.undoStack.length'), 0);
});
