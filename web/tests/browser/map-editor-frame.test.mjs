// The map editor's bars on the map route as a user meets them: production build, browser storage
// back end, real mouse and keys; edits are checked in the saved "story.json".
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

const FOLDER = 'qm_0dd0f00d_bars';
const MAP = {
	id: 'map-one',
	name: 'One',
	tileSize: 16,
	terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: {} }],
	mapObjects: [],
	mapCollisions: [{ inGameId: 'wall', x: 32, y: 32, width: 32, height: 16 }]
};

/** The project open on its map at base zoom 1, with the map's tools built. */
async function openMap(t, { localStorage, tileset = false, map = MAP } = {}) {
	const opened = await openEditorPage(site, t, { localStorage: { ...starterShown(FOLDER), ...localStorage } });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	const story = storyText('s-bars', 'Bars', 3, { maps: [map], gameConfig: { width: 640, height: 480, zoom: 1 } });
	await page.evaluate(
		([path, text, withTileset]) => {
			const parsed = JSON.parse(text);
			if (withTileset) {
				const canvas = document.createElement('canvas');
				canvas.width = 32;
				canvas.height = 16;
				const context = canvas.getContext('2d');
				context.fillStyle = 'rgb(40, 160, 40)';
				context.fillRect(0, 0, 32, 16);
				parsed.terrainTilesets = [{ id: 'grass', name: 'Grass', tileSize: 16, src: canvas.toDataURL() }];
			}
			return qmDisk.write(path, JSON.stringify(parsed));
		},
		[`${FOLDER}/story.json`, story, tileset]
	);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/maps/map-one`);
	await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated));
	return opened;
}

/** Runs `read` on the map scene in the page. */
const onScene = (page, read, arg = null) =>
	page.evaluate(([source, value]) => new Function('scene', 'arg', `return (${source})(scene, arg)`)(window.game.scene.getScenes(true).find((s) => s.toolsController), value), [read.toString(), arg]);

/** Page point of a world point. */
const screenOf = (page, x, y) =>
	onScene(
		page,
		(scene, [wx, wy]) => {
			const camera = scene.cameras.main;
			const canvas = scene.game.canvas;
			const rect = canvas.getBoundingClientRect();
			return [
				rect.left + ((wx - camera.worldView.x) * camera.zoom + camera.x) * (rect.width / canvas.width),
				rect.top + ((wy - camera.worldView.y) * camera.zoom + camera.y) * (rect.height / canvas.height)
			];
		},
		[x, y]
	);

async function drag(page, from, to) {
	await page.mouse.move(...(await screenOf(page, ...from)));
	await page.mouse.down();
	await page.mouse.move(...(await screenOf(page, ...to)), { steps: 4 });
	await page.mouse.up();
}

/** The saved map once `check` holds for it. */
async function savedMap(page, check) {
	let last;
	for (let i = 0; i < 100; i++) {
		const text = await page.evaluate((folder) => qmDisk.read(`${folder}/story.json`), FOLDER);
		try {
			last = JSON.parse(text).maps.find((map) => map.id === MAP.id);
			if (check(last)) return last;
		} catch {
			// autosave is replacing the file
		}
		await page.waitForTimeout(100);
	}
	assert.fail(`the saved map never reached the expected state: ${JSON.stringify(last)}`);
}

const rects = (map) => map.mapCollisions.map(({ x, y, width, height }) => [x, y, width, height]);
const tool = (page, name) => page.getByRole('toolbar', { name: 'Map tools' }).getByRole('button', { name, exact: true });
const cameraZoom = (page) => onScene(page, (scene) => scene.cameras.main.zoom);

test('zoom: minus twice from 30 % stops at 25 %; typed "150%" and "150" zoom to 1.5; "abc" changes nothing', async (t) => {
	const { page, errors } = await openMap(t, { localStorage: { mapZoom: '0.3' } });
	const field = page.getByRole('textbox', { name: 'Zoom' });
	assert.equal(await field.inputValue(), '30%');
	await page.getByRole('button', { name: 'Zoom out' }).click();
	await page.getByRole('button', { name: 'Zoom out' }).click();
	assert.equal(await field.inputValue(), '25%');
	assert.equal(await cameraZoom(page), 0.25);

	for (const typed of ['150%', '80', '150']) {
		await field.click();
		assert.doesNotMatch(await field.inputValue(), /%/, 'a click takes the "%" away');
		await field.fill(typed);
		await field.press('Enter');
		assert.equal(await field.inputValue(), `${parseInt(typed, 10)}%`);
	}
	assert.equal(await cameraZoom(page), 1.5);
	assert.equal(await page.evaluate(() => localStorage.getItem('mapZoom')), '1.5');

	await field.fill('abc');
	await field.press('Enter');
	assert.equal(await field.inputValue(), '150%');
	assert.equal(await cameraZoom(page), 1.5);
	await page.getByRole('button', { name: 'Zoom in' }).click();
	assert.equal(await field.inputValue(), '160%');
	assert.deepEqual(errors, []);
});

test('a painted tile: Ctrl+Z on the page takes it away, Ctrl+Y brings it back', async (t) => {
	const { page, errors } = await openMap(t, { tileset: true });
	const cells = (map) => Object.values(map.terrainLayers[0].terrainGrid ?? {}).flatMap((rows) => Object.values(rows));
	await tool(page, 'Draw tile').click();
	await page.getByLabel('Tileset Grass').waitFor();
	await page.mouse.click(...(await screenOf(page, 104, 104)));
	assert.deepEqual(cells(await savedMap(page, (map) => cells(map).length === 1)), ['tileset__grass__0']);
	await page.keyboard.press('Control+z');
	await savedMap(page, (map) => cells(map).length === 0);
	await page.keyboard.press('Control+y');
	assert.deepEqual(cells(await savedMap(page, (map) => cells(map).length === 1)), ['tileset__grass__0']);
	assert.deepEqual(errors, []);
});

test('Ctrl+Z undoes one drawn collision per press, Ctrl+Y redoes it; keys typed into the grid size field are the field\'s; a restart drops the history', async (t) => {
	const { page, errors } = await openMap(t);
	const undo = page.getByRole('button', { name: 'Undo (Ctrl+Z)' });
	const redo = page.getByRole('button', { name: 'Redo (Ctrl+Y)' });
	assert.equal(await undo.isDisabled(), true);
	await tool(page, 'Draw collision').click();
	await drag(page, [100, 100], [140, 128]);
	await drag(page, [200, 100], [220, 120]);
	await savedMap(page, (map) => map.mapCollisions.length === 3);
	assert.equal(await undo.isEnabled(), true);

	await page.keyboard.press('Control+z');
	assert.deepEqual(rects(await savedMap(page, (map) => map.mapCollisions.length === 2)), [[32, 32, 32, 16], [100, 100, 40, 28]]);
	assert.equal(await redo.isEnabled(), true);
	await page.keyboard.press('Control+y');
	await savedMap(page, (map) => map.mapCollisions.length === 3);
	await page.keyboard.press('Control+Shift+Z');
	await page.keyboard.press('Control+z');
	await page.keyboard.press('Control+z');
	await savedMap(page, (map) => map.mapCollisions.length === 1);
	await page.keyboard.press('Control+Shift+Z');
	await savedMap(page, (map) => map.mapCollisions.length === 2);

	await page.getByRole('button', { name: 'Grid settings' }).click();
	const settings = page.getByRole('dialog', { name: 'Grid settings' });
	const size = settings.getByRole('spinbutton');
	assert.deepEqual(await settings.getByRole('button').allInnerTexts(), ['16', '8', '4', '2', 'Close']);
	await size.fill('0');
	await size.press('Enter');
	assert.equal(await size.inputValue(), '4', 'a size below 1 keeps the size');
	await size.fill('');
	await size.press('Tab');
	assert.equal(await size.inputValue(), '4', 'an empty field keeps the size');
	await size.click();
	await page.keyboard.press('Control+z');
	await page.keyboard.press('Control+y');
	await page.keyboard.press('Control+z');
	await page.waitForTimeout(1500);
	assert.equal((await savedMap(page, () => true)).mapCollisions.length, 2, 'keys in the field undo nothing');
	await settings.getByRole('button', { name: '8' }).click();
	assert.equal(await size.inputValue(), '8');
	assert.equal(await settings.getByRole('button', { name: '8' }).getAttribute('aria-pressed'), 'true');
	await settings.getByRole('button', { name: 'Close' }).click();

	await undo.click();
	await savedMap(page, (map) => map.mapCollisions.length === 1);
	assert.equal(await redo.isEnabled(), true);

	// A restart drops the history; the buttons follow the new run's tools.
	const game = await page.evaluateHandle(() => window.game);
	await page.getByRole('button', { name: 'Refresh game' }).click();
	await page.waitForFunction((old) => window.game && window.game !== old && window.game.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated), game);
	assert.deepEqual([await undo.isDisabled(), await redo.isDisabled()], [true, true]);
	await drag(page, [100, 160], [120, 180]);
	await savedMap(page, (map) => map.mapCollisions.length === 2);
	assert.equal(await undo.isEnabled(), true);
	assert.deepEqual(errors, []);
});

test('"Erase collision" shows the collisions although they are hidden, and the toggle says why it is off', async (t) => {
	const { page } = await openMap(t);
	const shown = () => onScene(page, (scene) => scene.collisions.map((rect) => rect.visible));
	await page.getByRole('button', { name: 'Hide collisions' }).click();
	const toggle = page.getByRole('button', { name: 'Show collisions' });
	assert.equal(await toggle.isEnabled(), true);
	await page.waitForFunction(() => window.game.scene.getScenes(true).find((s) => s.toolsController).collisions.every((rect) => !rect.visible));

	await tool(page, 'Erase collision').click();
	const locked = page.getByRole('button', { name: 'Collision visibility (Tool active)' });
	assert.equal(await locked.isDisabled(), true);
	await page.waitForTimeout(100);
	assert.deepEqual(await shown(), [true]);

	await tool(page, 'Pan').click();
	assert.equal(await toggle.isEnabled(), true);
	await page.waitForTimeout(100);
	assert.deepEqual(await shown(), [false]);
});

test('"Ellipse" chosen while "Erase tile" is active draws tiles as ellipses; the shape button keeps the ellipse', async (t) => {
	const { page } = await openMap(t);
	const pressed = async (name) => (await tool(page, name).getAttribute('aria-pressed')) === 'true';
	const activeTool = () => onScene(page, (scene) => Object.entries(scene.toolsController.toolManager.tools).find(([, one]) => one === scene.toolsController.toolManager.activeTool)[0]);

	await tool(page, 'Erase tile').click();
	assert.equal(await activeTool(), 'tileErase');
	assert.equal(await pressed('Rectangle'), false);
	await page.getByRole('button', { name: 'Choose shape' }).click();
	await page.getByRole('menu', { name: 'Shapes' }).getByRole('button', { name: 'Ellipse' }).click();
	await page.getByRole('menu', { name: 'Shapes' }).waitFor({ state: 'detached' });
	assert.equal(await activeTool(), 'tileDraw');
	assert.deepEqual(await Promise.all(['Ellipse', 'Erase tile', 'Draw tile'].map(pressed)), [true, false, false]);

	await tool(page, 'Draw tile').click();
	assert.deepEqual(await Promise.all(['Ellipse', 'Draw tile'].map(pressed)), [false, true]);
	await tool(page, 'Ellipse').click();
	assert.deepEqual(await Promise.all(['Ellipse', 'Draw tile'].map(pressed)), [true, false]);
	assert.equal(await page.getByRole('button', { name: 'Rectangle' }).count(), 0);
});

test('the panel sits in the top bar: "+ Create tileset" opens its wizard; "Events" shows the on-start list, whose reorder the undo button takes back', async (t) => {
	const { page, errors } = await openMap(t);
	const panel = page.getByTestId('map-editor-panel');

	await tool(page, 'Draw tile').click();
	await panel.getByRole('button', { name: '+ Create tileset' }).click();
	const wizard = page.getByRole('dialog', { name: 'Create Tileset' });
	await wizard.waitFor();
	await page.keyboard.press('Escape');
	await wizard.waitFor({ state: 'hidden' });

	await panel.getByRole('tab', { name: 'Events' }).click();
	await panel.getByRole('tab', { name: 'On start' }).waitFor();
	const undo = page.getByRole('button', { name: /^Undo/ });
	assert.equal(await undo.isDisabled(), true);
	for (const count of [1, 2]) {
		await panel.getByRole('button', { name: '+ Action...' }).first().click();
		await page.getByRole('dialog', { name: 'Add game action' }).getByRole('button', { name: /Wait/ }).first().click();
		await savedMap(page, (map) => map.initialActions?.length === count);
		await page.goBack();
		await panel.getByRole('tab', { name: 'On start' }).waitFor();
	}
	const order = (map) => (map.initialActions ?? []).map((entry) => entry.id);
	const added = order(await savedMap(page, () => true));
	await panel.locator('[data-action-row]').first().click();
	await page.keyboard.press('Alt+ArrowDown');
	await savedMap(page, (map) => order(map)[0] === added[1]);
	assert.equal(await undo.isEnabled(), true);
	await undo.click();
	await savedMap(page, (map) => order(map)[0] === added[0]);
	assert.deepEqual(errors, []);
});

/** Contrast ratio of an element's text colour against what is drawn behind it, up to the black frame. */
const contrastOf = (locator) =>
	locator.evaluate((element) => {
		const context = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
		const rgba = (css) => {
			context.clearRect(0, 0, 1, 1);
			context.fillStyle = css;
			context.fillRect(0, 0, 1, 1);
			const [r, g, b, a] = context.getImageData(0, 0, 1, 1).data;
			return [r, g, b, a / 255];
		};
		const layers = [];
		for (let node = element; node; node = node.parentElement) layers.push(rgba(getComputedStyle(node).backgroundColor));
		let behind = [0, 0, 0];
		for (const [r, g, b, a] of layers.reverse()) behind = [r * a + behind[0] * (1 - a), g * a + behind[1] * (1 - a), b * a + behind[2] * (1 - a)];
		const [r, g, b, a] = rgba(getComputedStyle(element).color);
		const text = [r * a + behind[0] * (1 - a), g * a + behind[1] * (1 - a), b * a + behind[2] * (1 - a)];
		const luminance = (rgb) =>
			rgb.map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4)).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
		const [light, dark] = [luminance(text), luminance(behind)].sort((x, y) => y - x);
		return (light + 0.05) / (dark + 0.05);
	});

for (const light of [true, false]) {
	test(`${light ? 'light' : 'dark'} theme: the map name and the project menu read clearly over the black map`, async (t) => {
		const { page } = await openMap(t, { localStorage: { isLightTheme: String(light) } });
		const name = page.getByTestId('map-editor-panel').getByRole('button', { name: 'One' });
		const menu = page.getByRole('button', { name: 'Project menu' });
		assert.ok((await contrastOf(name)) >= 4.5, `map name contrast ${await contrastOf(name)}`);
		assert.ok((await contrastOf(menu)) >= 4.5, `menu icon contrast ${await contrastOf(menu)}`);
	});
}

const viewCentre = (page) =>
	onScene(page, (scene) => {
		const { midPoint } = scene.cameras.main;
		return [Math.round(midPoint.x), Math.round(midPoint.y)];
	});
const painted = (cells) => ({ id: 'ground', name: 'Ground', terrainGrid: Object.fromEntries(cells.map(([c, r]) => [String(c), { [String(r)]: 'grass' }])) });

test('a map opens with the view on where the player starts, else on the middle of the map', async (t) => {
	const ground = painted([[0, 0], [39, 29]]);
	const start = { ...MAP, terrainLayers: [ground], initialActions: [{ id: 'to-gate', type: 'movePlayerAction', name: 'Move player', position: { x: 200, y: 360 } }] };
	const opened = await openMap(t, { map: start });
	assert.deepEqual(await viewCentre(opened.page), [200, 360]);
	assert.deepEqual(await onScene(opened.page, (scene) => [Math.round(scene.player.x), Math.round(scene.player.y)]), [200, 360]);

	const plain = await openMap(t, { map: { ...MAP, terrainLayers: [ground] } });
	assert.deepEqual(await viewCentre(plain.page), [320, 240]);
});
