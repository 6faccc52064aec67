// The image of an action whose placement the form edits, shown over the map editor's view as a user
// meets it: production build, browser storage back end, a real mouse; drags are checked in the
// saved "story.json".
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openEditorPage, starterShown, startEditorSite, storyText, waitForStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const FOLDER = 'qm_0dd0ba5e_overlay';
const KEY = 'asset-k3y-cat.png';

const showImage = (imageProperties) => ({ id: 'show', type: 'showImageAction', name: 'Show image', imageId: 'i1', imageProperties });
// Opacity and rotation left out: the overlay reads the value as the fields do.
const CAT = { inGameImageId: 'cat', position: { x: 50, y: 50 }, scale: { x: 0.25, y: 0.25 } };

/**
 * The project open on the action page of `actionId`, with a 40 × 20 picture for the image record
 * unless `withPicture` is false.
 */
async function openAction(t, { actions = [showImage(CAT)], actionId = 'show', gameConfig = { width: 640, height: 480, zoom: 1 }, mapZoom = '1', withPicture = true } = {}) {
	const opened = await openEditorPage(site, t, { localStorage: { ...starterShown(FOLDER), mapZoom } });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	const map = { id: 'map-one', name: 'One', tileSize: 16, terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: {} }], mapObjects: [], mapCollisions: [], initialActions: actions };
	const story = storyText('s-overlay', 'Overlay', 3, { maps: [map], images: [{ id: 'i1', name: 'Cat', url: KEY }], ...(gameConfig ? { gameConfig } : {}) });
	await page.evaluate(
		async ([folder, key, text, picture]) => {
			if (picture) {
				const canvas = new OffscreenCanvas(40, 20);
				const context = canvas.getContext('2d');
				context.fillStyle = 'rgb(200, 60, 60)';
				context.fillRect(0, 0, 40, 20);
				await qmDisk.write(`${folder}/assets/${key}`, await canvas.convertToBlob());
			}
			await qmDisk.write(`${folder}/story.json`, text);
		},
		[FOLDER, KEY, story, withPicture]
	);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Overlay').first().waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/maps/map-one/${actionId}`);
	await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated));
	await page.getByTestId('game-frame').waitFor();
	return opened;
}

const rectOf = (page, selector) =>
	page.$eval(selector, (element) => {
		const { left, top, width, height } = element.getBoundingClientRect();
		return { left, top, width, height, centreX: left + width / 2, centreY: top + height / 2 };
	});

const box = (page) => rectOf(page, '[data-testid="edited-image-box"]');
const frame = (page) => rectOf(page, '[data-testid="game-frame"]');
const handle = (page, corner) => page.getByRole('button', { name: `Resize image from ${corner}`, exact: true });

const storedProperties = async (page, check) =>
	(await waitForStory(page, FOLDER, (story) => check(story.maps[0].initialActions.find((entry) => entry.id === 'show').imageProperties))).maps[0].initialActions.find(
		(entry) => entry.id === 'show'
	).imageProperties;

const near = (actual, expected, message, within = 1) => assert.ok(Math.abs(actual - expected) <= within, `${message}: ${actual} is not ${expected}`);

async function mouseDrag(page, from, by) {
	await page.mouse.move(from.x, from.y);
	await page.mouse.down();
	await page.mouse.move(from.x + by.x, from.y + by.y, { steps: 5 });
	await page.mouse.up();
}

for (const [name, gameConfig, mapZoom, ratio] of [
	['a 2 : 1 game at 50 %', { width: 640, height: 320, zoom: 1 }, '0.5', 2],
	['a story without a game configuration at 150 %', null, '1.5', 1280 / 960]
]) {
	test(`frame and image: ${name}`, async (t) => {
		const { page, errors } = await openAction(t, { gameConfig, mapZoom });
		const view = await rectOf(page, '#game-container');
		const shown = await frame(page);
		const width = Math.min(view.width, view.height * ratio) * Number(mapZoom);
		near(shown.width, width, 'the frame fills the view at the zoom');
		near(shown.height, width / ratio, 'the frame keeps the game proportions');
		near(shown.centreX, view.centreX, 'the frame is centred across');
		near(shown.centreY, view.centreY, 'the frame is centred down');

		const image = await box(page);
		near(image.width, shown.width / 4, 'a scale of 0.25 is a quarter of the frame');
		near(image.height, image.width / 2, 'the picture keeps its proportions');
		near(image.centreX, shown.centreX, 'placed at 50 % across');
		near(image.centreY, shown.centreY, 'placed at 50 % down');
		for (const [corner, x, y] of [
			['top-left', image.left, image.top],
			['top-right', image.left + image.width, image.top],
			['bottom-left', image.left, image.top + image.height],
			['bottom-right', image.left + image.width, image.top + image.height]
		]) {
			const square = await handle(page, corner).boundingBox();
			near(square.width, 10, `the ${corner} handle is 10 px`, 0.5);
			near(square.x + square.width / 2, x, `the ${corner} handle sits on its corner`);
			near(square.y + square.height / 2, y, `the ${corner} handle sits on its corner`);
		}
		assert.deepEqual(errors, []);
	});
}

test('dragging the image moves it and dragging a corner scales it about the opposite corner; "story.json" and the fields follow', async (t) => {
	const { page, errors } = await openAction(t);
	const shown = await frame(page);
	let image = await box(page);
	await mouseDrag(page, { x: image.centreX, y: image.centreY }, { x: shown.width / 10, y: 0 });
	// Autosave may first write a step of the drag; the drag's end follows.
	let stored = await storedProperties(page, (properties) => Math.abs(properties.position.x - 60) <= 0.2);
	assert.equal(stored.position.y, 50);
	assert.deepEqual([stored.opacity, stored.rotation], [1, 0], 'the missing fields are stored with their defaults');
	assert.equal(Number(await page.locator('label:has-text("X") input').first().inputValue()), stored.position.x);

	image = await box(page);
	const corner = await handle(page, 'bottom-right').boundingBox();
	await mouseDrag(page, { x: corner.x + corner.width / 2, y: corner.y + corner.height / 2 }, { x: image.width, y: image.height });
	stored = await storedProperties(page, (properties) => Math.abs(properties.scale.x - 0.5) <= 0.02);
	near(stored.scale.y, 0.5, 'both axes grow alike', 0.02);
	const grown = await box(page);
	near(grown.left, image.left, 'the top-left corner stays', 2);
	near(grown.top, image.top, 'the top-left corner stays', 2);

	await mouseDrag(page, { x: grown.centreX, y: grown.centreY }, { x: -5 * shown.width, y: 5 * shown.height });
	stored = await storedProperties(page, (properties) => properties.position.x === 0 && properties.position.y === 100);
	assert.deepEqual(stored.position, { x: 0, y: 100 }, 'dragged past the frame, the centre stops at its edge');
	assert.deepEqual(errors, []);
});

/** Presses the image with the real mouse and moves it a little; returns the mouse's pointer id. */
async function startMouseDrag(page) {
	const image = await box(page);
	const pointerId = page.evaluate(
		() => new Promise((resolve) => window.addEventListener('pointerdown', (event) => resolve(event.pointerId), { capture: true, once: true }))
	);
	await page.mouse.move(image.centreX, image.centreY);
	await page.mouse.down();
	await page.mouse.move(image.centreX + 20, image.centreY, { steps: 2 });
	return { id: await pointerId, at: { x: image.centreX + 20, y: image.centreY } };
}

const heldPosition = (page) => page.evaluate(() => document.querySelector('[data-testid="edited-image-box"]').style.left);

test('a second pointer leaves a drag alone; a cancelled pointer or a lost capture ends the drag, and the next press starts a new one', async (t) => {
	const { page, errors } = await openAction(t);
	const shown = await frame(page);
	const press = (type, pointerId, x, y, target = 'window') =>
		page.evaluate(
			([kind, id, clientX, clientY, on]) => {
				const at = on === 'image' ? document.querySelector('[data-testid="edited-image-box"] img') : window;
				at.dispatchEvent(new PointerEvent(kind, { pointerId: id, clientX, clientY, bubbles: true, cancelable: true, isPrimary: false }));
			},
			[type, pointerId, x, y, target]
		);

	let drag = await startMouseDrag(page);
	const during = await heldPosition(page);
	assert.notEqual(during, '50%');
	await press('pointerdown', 7, drag.at.x, drag.at.y, 'image');
	await press('pointermove', 7, drag.at.x + shown.width, drag.at.y);
	await press('pointerup', 7, drag.at.x + shown.width, drag.at.y);
	assert.equal(await heldPosition(page), during, 'the second pointer moved nothing');
	await page.mouse.move(drag.at.x + 40, drag.at.y, { steps: 2 });
	assert.notEqual(await heldPosition(page), during, 'the first pointer still drags');

	const ended = await heldPosition(page);
	await press('pointercancel', drag.id, drag.at.x + 40, drag.at.y);
	await page.mouse.move(drag.at.x + 120, drag.at.y, { steps: 2 });
	assert.equal(await heldPosition(page), ended, 'a cancelled pointer drags no more');
	await page.mouse.up();

	drag = await startMouseDrag(page);
	const restarted = await heldPosition(page);
	assert.notEqual(restarted, ended, 'the next press drags again');
	await page.evaluate((id) => document.querySelector('[data-testid="edited-image-box"] img').releasePointerCapture(id), drag.id);
	await page.mouse.move(drag.at.x + 100, drag.at.y, { steps: 2 });
	assert.equal(await heldPosition(page), restarted, 'a lost capture ends the drag');
	await page.mouse.up();
	assert.deepEqual(errors, []);
});

test('presses beside the image reach the map; a press on the image does not', async (t) => {
	const { page, errors } = await openAction(t);
	await page.evaluate(() => {
		window.mapPresses = 0;
		window.game.scene.getScenes(true).find((scene) => scene.toolsController).input.on('pointerdown', () => (window.mapPresses += 1));
	});
	const image = await box(page);
	await mouseDrag(page, { x: image.left + image.width / 4, y: image.centreY }, { x: image.width / 2, y: 10 });
	await storedProperties(page, (properties) => properties.position.x !== 50);
	assert.equal(await page.evaluate(() => window.mapPresses), 0, 'the press on the image is the drag\'s');
	const moved = await box(page);
	await mouseDrag(page, { x: moved.left + moved.width + 40, y: moved.top + moved.height + 40 }, { x: 60, y: 40 });
	assert.equal(await page.evaluate(() => window.mapPresses), 1, 'the press beside the image is the map\'s');
	assert.deepEqual(errors, []);
});

for (const [name, options] of [
	['an id no action of the map shows', { actions: [showImage(CAT), { id: 'set', type: 'setImagePropertiesAction', name: 'Move it', imageProperties: { inGameImageId: 'ghost' } }], actionId: 'set' }],
	['a picture the project does not hold', { withPicture: false }]
]) {
	test(`${name}: the frame is shown and nothing can be dragged`, async (t) => {
		const { page, errors } = await openAction(t, options);
		await page.waitForTimeout(500);
		assert.equal(await page.getByTestId('edited-image-box').count(), 0);
		assert.equal(await page.getByRole('button', { name: /^Resize image/ }).count(), 0);
		assert.ok(await page.getByTestId('game-frame').isVisible());
		assert.equal(await page.locator(`#game-container img[src$="${KEY}"]`).count(), 0, 'the key itself is never drawn as an address');
		assert.deepEqual(errors, []);
	});
}
