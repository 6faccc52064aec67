// Asset previews and creation wizards on a test page in headless Chromium: real drops, mouse and clock.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { harnessForAllTests } from './ui-harness.mjs';

const suite = harnessForAllTests('assets-harness');

async function openPage(t, { clock = false, makerSite } = {}) {
	const page = await suite.browser.newPage({ viewport: { width: 1280, height: 900 } });
	if (makerSite) await page.addInitScript((origin) => (window.qmPublicEnv = { PUBLIC_MAKER_SITE_ORIGIN: origin }), makerSite);
	t.after(() => page.close());
	const errors = [];
	page.on('pageerror', (error) => errors.push(error.message));
	if (clock) await page.clock.install();
	await page.goto(`${suite.origin}/index.html`);
	t.after(() => assert.deepEqual(errors, []));
	return page;
}

const log = (page) => page.evaluate(() => window.qmLog);
const story = (page) => page.evaluate(() => Assets.story());

/** Drops a generated sheet (or a WAV with `wav`) on the named drop zone. */
async function dropFile(page, label, { cols = 4, rows = 1, frame = 16, name = 'sheet.png', wav = false, bytes } = {}) {
	await page.getByRole('group', { name: label }).waitFor();
	await page.evaluate(
		async ({ label, cols, rows, frame, name, wav, bytes }) => {
			const file = bytes ? new File([new Uint8Array(bytes)], name) : wav ? Assets.wavFile(name) : await Assets.sheet(cols, rows, frame, frame, name);
			Assets.drop(label, file);
		},
		{ label, cols, rows, frame, name, wav, bytes }
	);
}

/** Drags on the sprite sheet grid from one cell to another with the real mouse. */
async function dragCells(page, [c0, r0], [c1, r1]) {
	const box = await page.getByRole('application', { name: 'Sprite sheet grid' }).boundingBox();
	const cell = box.width / (await page.evaluate(() => window.qmCols ?? 4));
	const at = (c, r) => [box.x + (c + 0.5) * cell, box.y + (r + 0.5) * cell];
	await page.mouse.move(...at(c0, r0));
	await page.mouse.down();
	await page.mouse.move(...at(c1, r1), { steps: 4 });
	await page.mouse.up();
}

test('a strip is cut from a run of cells in playing order; a missing sheet fails to load', async (t) => {
	const page = await openPage(t);
	const result = await page.evaluate(async (missing) => {
		const url = URL.createObjectURL(await Assets.sheet(4, 4));
		const down = await Assets.describePng(await Assets.cutAnimationStrip(url, 16, 16, 1, 0, 1, 2));
		const leftward = await Assets.describePng(await Assets.cutAnimationStrip(url, 16, 16, 3, 1, 0, 1));
		const failure = await Assets.cutAnimationStrip(missing, 16, 16, 0, 0, 0, 0).catch((e) => e.message);
		return { down, leftward, failure, colour: [Assets.cellColour(1, 0), Assets.cellColour(1, 1), Assets.cellColour(1, 2)], row: [0, 1, 2, 3].map((c) => Assets.cellColour(c, 1)) };
	}, `${suite.origin}/missing.png`);
	assert.deepEqual([result.down.width, result.down.height], [48, 16]);
	assert.deepEqual(result.down.frames, result.colour);
	assert.deepEqual([result.leftward.width, result.leftward.height], [64, 16]);
	assert.deepEqual(result.leftward.frames, result.row);
	assert.equal(result.failure, 'Failed to load image');
});

test('an animated map object from a one-row sheet is one strip of the row at rate 4', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory();
		Assets.openWizard('mapObject');
	});
	await dropFile(page, 'Drop or paste map object image', { cols: 4, rows: 1, name: 'torch.png' });
	await page.getByRole('radio', { name: 'Animated' }).check();
	await page.getByRole('button', { name: 'Configure' }).click();
	await page.getByRole('heading', { name: 'Configure Map Object' }).waitFor();
	assert.equal(await page.getByRole('textbox', { name: 'Animation name' }).inputValue(), 'animation');
	assert.equal(await page.getByRole('textbox', { name: 'Map object name' }).inputValue(), 'torch');
	await page.getByRole('button', { name: 'Create map object' }).click();
	await page.getByRole('dialog').waitFor({ state: 'hidden' });

	const [object] = (await story(page)).mapObjects;
	assert.match(object.src, /^mapobj-[0-9a-z]+-blob$/);
	assert.equal(object.type, 'animated');
	assert.equal(object.animationConfig.frameRate, 4);
	assert.deepEqual(await log(page), [['created', object.id]]);
	const strip = await page.evaluate((key) => Assets.describePng(key), object.src);
	assert.deepEqual([strip.width, strip.height], [64, 16]);
});

test('a map object sheet of two rows starts with no run and cannot be created', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory();
		Assets.openWizard('mapObject');
	});
	await dropFile(page, 'Drop or paste map object image', { cols: 4, rows: 2 });
	await page.getByRole('radio', { name: 'Animated' }).check();
	await page.getByRole('button', { name: 'Configure' }).click();
	await page.getByRole('application', { name: 'Sprite sheet grid' }).waitFor();
	assert.equal(await page.getByRole('textbox', { name: 'Animation name' }).count(), 0);
	assert.equal(await page.getByRole('button', { name: 'Create map object' }).isDisabled(), true);
});

test('autotile: create waits for the preview; only the newest format lands; the tileset is written as a file', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory({}, 16);
		Assets.slowLayouts.add('wang');
		Assets.openWizard('autotile');
	});
	const create = page.getByRole('button', { name: 'Create autotile' });
	await dropFile(page, 'Drop or paste autotile source', { cols: 5, rows: 3 });
	assert.equal(await create.isDisabled(), true, 'the slow "wang" preview is not there yet');
	await page.getByRole('button', { name: 'RPG Maker' }).click();
	await page.getByRole('img', { name: 'Auto tileset preview' }).waitFor();
	await page.waitForTimeout(700);
	assert.deepEqual(await page.evaluate(() => Assets.generatorCalls), ['wang', 'rpgmaker']);
	await create.click();
	await page.getByRole('dialog').waitFor({ state: 'hidden' });

	const [terrain] = (await story(page)).terrains;
	assert.match(terrain.autoTilesetSrc, /^autotile-[0-9a-z]+-blob$/);
	assert.equal(terrain.terrainMode, 'rpgmaker');
	assert.equal(terrain.tileSize, 16);
	const sheet = await page.evaluate((key) => Assets.describePng(key), terrain.autoTilesetSrc);
	assert.deepEqual([sheet.width, sheet.height], [192, 64]);
	assert.deepEqual(sheet.frames.at(-1), [200, 0, 0], 'the late "wang" answer never replaced the newer one');
});

test('an NPC whose second strip cannot be written leaves the story unchanged', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory();
		Assets.openWizard('animation', { mode: 'npc' });
	});
	await page.getByLabel('NPC name').fill('Guard');
	await dropFile(page, 'Drop or paste spritesheet image', { cols: 4, rows: 2 });
	await page.getByRole('button', { name: 'Define animations' }).click();
	await dragCells(page, [0, 0], [3, 0]);
	await dragCells(page, [0, 1], [2, 1]);
	assert.equal(await page.getByRole('textbox', { name: 'Animation name' }).count(), 2);
	const before = await story(page);
	await page.evaluate(() => Assets.failWritesFrom(3));
	await page.getByRole('button', { name: 'Create NPC' }).click();
	await page.getByText(/^Error creating: /).waitFor();
	assert.deepEqual(await story(page), before);
	assert.deepEqual(await log(page), []);
});

test('runs drawn and re-dragged on the grid become strips, records and roles in one update', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory();
		Assets.openWizard('animation', { showRoles: true, hidden: true });
	});
	await dropFile(page, 'Drop or paste spritesheet image', { cols: 4, rows: 4 });
	await page.getByRole('button', { name: 'Define animations' }).click();
	await dragCells(page, [0, 0], [1, 1]);
	await dragCells(page, [3, 1], [2, 3]);
	// The first run ends at (1, 0): pressing that cell lengthens it from its start.
	await dragCells(page, [1, 0], [3, 0]);
	await dragCells(page, [0, 2], [2, 2]);
	const names = page.getByRole('textbox', { name: 'Animation name' });
	assert.deepEqual(await names.evaluateAll((inputs) => inputs.map((i) => i.value)), ['animation_1', 'animation_2', 'animation_3']);
	await page.getByRole('combobox', { name: 'Move direction' }).nth(0).selectOption('down');
	assert.equal(await page.getByRole('combobox', { name: 'Move direction' }).nth(1).locator('option[value="down"]').isDisabled(), true);
	await page.getByRole('spinbutton', { name: 'Frame rate' }).nth(2).fill('0');
	await names.nth(1).fill('  ');
	const create = page.getByRole('button', { name: 'Create animations' });
	assert.equal(await create.isDisabled(), true, 'a blank name keeps create disabled');
	await names.nth(1).fill('fall');
	await create.click();
	await page.getByRole('dialog').waitFor({ state: 'hidden' });

	const { animations } = await story(page);
	assert.deepEqual(
		animations.map((a) => [a.name, a.frameRate, a.hidden]),
		[
			['animation_1', 4, true],
			['fall', 4, true],
			['animation_3', 4, true]
		]
	);
	const strips = await page.evaluate((keys) => Promise.all(keys.map((k) => Assets.describePng(k))), animations.map((a) => a.url));
	const colours = await page.evaluate(() => ({
		first: [0, 1, 2, 3].map((c) => Assets.cellColour(c, 0)),
		fall: [1, 2, 3].map((r) => Assets.cellColour(3, r)),
		last: [0, 1, 2].map((c) => Assets.cellColour(c, 2))
	}));
	assert.deepEqual(strips[0].frames, colours.first);
	assert.deepEqual([strips[1].width, strips[1].height, strips[1].frames], [48, 16, colours.fall], 'a vertical run becomes a one-row strip');
	assert.deepEqual(strips[2].frames, colours.last);
	const ids = animations.map((a) => a.id);
	assert.deepEqual(await log(page), [['createdall', ids, { down: ids[0] }], ['created', ids[2]]]);
});

test('a strip preview plays while its card is hovered and rests on frame 0 otherwise', async (t) => {
	const page = await openPage(t, { clock: true });
	await page.clock.pauseAt(Date.now() + 1000);
	await page.evaluate(async () => {
		const url = URL.createObjectURL(await Assets.sheet(4, 1));
		window.qmStrip = Assets.showView('strip', { src: url, frameWidth: 16, frameHeight: 16, frameRate: 4 });
	});
	const strip = page.locator('[data-frame]');
	await strip.waitFor();
	await page.clock.runFor(2000);
	assert.equal(await strip.getAttribute('data-frame'), '0');
	await page.getByText('Card name').hover();
	await page.clock.runFor(260);
	assert.equal(await strip.getAttribute('data-frame'), '1');
	await page.clock.runFor(750);
	assert.equal(await strip.getAttribute('data-frame'), '0', 'four frames wrap around after a second');
	await page.clock.runFor(250);
	assert.equal(await strip.getAttribute('data-frame'), '1');
	await page.mouse.move(900, 800);
	await page.clock.runFor(10);
	assert.equal(await strip.getAttribute('data-frame'), '0');

	await page.evaluate(() => (window.qmStrip.frameRate = 0));
	await page.getByText('Card name').hover();
	await page.clock.runFor(3000);
	assert.equal(await strip.getAttribute('data-frame'), '0', 'rate 0 never moves');
	await page.evaluate(() => Object.assign(window.qmStrip, { frameRate: 8, frameWidth: 64 }));
	await page.clock.runFor(3000);
	assert.equal(await strip.getAttribute('data-frame'), '0', 'a single frame never moves');
});

test('the audio button waits for its URL, plays, and stops when its key changes', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.putFile('audio-a-theme.wav', Assets.wavFile());
		Assets.putFile('audio-b-other.wav', Assets.wavFile());
		window.qmOpen = Assets.holdUrlLookups();
		window.qmAudio = Assets.showView('audioButton', { audioKey: 'audio-a-theme.wav' });
	});
	await page.getByText('Card name').hover();
	const play = page.getByRole('button', { name: 'Play audio preview' });
	await play.click();
	assert.equal(await play.isDisabled(), true);
	assert.equal(await play.locator('.loading-spinner').count(), 1);
	await page.evaluate(() => window.qmOpen());
	const pause = page.getByRole('button', { name: 'Pause audio preview' });
	await pause.waitFor();
	await page.waitForFunction(() => document.querySelector('audio').readyState >= 1);
	await page.mouse.move(900, 800);
	assert.equal(await pause.isVisible(), true, 'a playing button stays visible');
	await page.evaluate(() => (window.qmAudio.audioKey = 'audio-b-other.wav'));
	await page.locator('button[aria-label="Play audio preview"]').waitFor({ state: 'attached' });
	assert.equal(await page.getByRole('button', { name: 'Play audio preview' }).isVisible(), false, 'stopped, it hides outside the card');
	assert.equal(await page.evaluate(() => document.querySelector('audio').paused), true);
});

test('files that do not decode are refused with a line and nothing is appended', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory();
		Assets.openWizard('image');
	});
	await dropFile(page, 'Drop or paste image', { name: 'notes.png', bytes: [1, 2, 3, 4] });
	await page.getByText('This file could not be read as an image.').waitFor();
	assert.equal(await page.getByRole('button', { name: 'Create image' }).isDisabled(), true);

	await page.evaluate(() => Assets.openWizard('audio'));
	await dropFile(page, 'Drop or paste audio file', { cols: 2, name: 'picture.png' });
	await page.getByText('This file could not be read as audio.').waitFor();
	assert.equal(await page.getByRole('button', { name: 'Create audio' }).isDisabled(), true);
	assert.deepEqual((await story(page)).images ?? [], []);
	assert.deepEqual((await story(page)).audio ?? [], []);
});

test('a tileset takes its file name and the map tile size; audio plays in its wizard', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory({}, 32);
		Assets.openWizard('tileset');
	});
	await dropFile(page, 'Drop or paste tileset image', { name: 'forest tiles.png' });
	await page.getByRole('spinbutton', { name: 'Tile size' }).fill('0');
	await page.getByRole('spinbutton', { name: 'Tile size' }).dispatchEvent('change');
	await page.getByRole('button', { name: 'Create tileset' }).click();
	const [tileset] = (await story(page)).terrainTilesets;
	assert.deepEqual([tileset.name, tileset.tileSize], ['forest tiles', 32]);

	await page.evaluate(() => Assets.openWizard('audio', { hidden: true }));
	await dropFile(page, 'Drop or paste audio file', { wav: true, name: 'battle.wav' });
	await page.waitForFunction(() => document.querySelector('audio[controls]')?.readyState >= 1);
	await page.getByRole('button', { name: 'Create audio' }).click();
	const [audio] = (await story(page)).audio;
	assert.deepEqual([audio.name, audio.hidden], ['battle', true]);
});

test('a stored box larger than the image shows clamped and is stored only when a drag ends', async (t) => {
	const page = await openPage(t);
	await page.evaluate(async () => {
		Assets.putFile('rock.png', await Assets.sheet(1, 1));
		window.qmBox = Assets.showView('collision', { imageSrc: 'rock.png', collisionBox: { x: 0, y: 0, width: 40, height: 40 } });
	});
	const area = page.getByTestId('collision-area');
	const box = page.getByTestId('collision-box');
	await box.waitFor();
	const [a, b] = [await area.boundingBox(), await box.boundingBox()];
	assert.deepEqual([b.width, b.height], [a.width, a.height]);
	assert.deepEqual(await page.evaluate(() => window.qmBox.collisionBox), { x: 0, y: 0, width: 40, height: 40 });

	const north = await page.locator('[data-handle="n"]').boundingBox();
	await page.mouse.move(north.x + 5, north.y + 5);
	await page.mouse.down();
	await page.mouse.move(north.x + 5, a.y + a.height + 200, { steps: 3 });
	assert.deepEqual(await page.evaluate(() => window.qmBox.collisionBox), { x: 0, y: 0, width: 40, height: 40 }, 'unchanged while dragging');
	await page.mouse.up();
	assert.deepEqual(await page.evaluate(() => window.qmBox.collisionBox), { x: 0, y: 15, width: 16, height: 1 });
});

test('help links lead to the maker site only when one is configured; the format samples show', async (t) => {
	for (const [makerSite, expected] of [
		[undefined, []],
		['https://maker.example', ['https://maker.example/assets/autotiles/', 'https://maker.example/assets/autotiles/']]
	]) {
		const page = await openPage(t, { makerSite });
		await page.evaluate(() => {
			Assets.setStory();
			Assets.openWizard('autotile');
		});
		await page.getByRole('button', { name: 'RPG Maker' }).waitFor();
		assert.deepEqual(await page.getByRole('link').evaluateAll((links) => links.map((a) => a.href)), expected);
		const samples = await page.locator('button img').evaluateAll((images) => images.map((i) => i.naturalWidth > 0));
		assert.deepEqual(samples, [true, true]);
	}
});

test('edit panels: an opened autotile stores a fresh data: URL; collision and delete buttons act on the record', async (t) => {
	const page = await openPage(t);
	await page.evaluate(async () => {
		Assets.putFile('grass.png', await Assets.sheet(3, 3));
		Assets.putFile('rock.png', await Assets.sheet(1, 1));
		window.qmTerrain = Assets.showPanel('autotile', { id: 't1', name: 'Grass', tileSize: 16, terrainMode: 'wang', terrainSrc: 'grass.png', autoTilesetSrc: 'autotile-old-blob' });
	});
	await page.getByRole('img', { name: 'Auto tileset preview' }).waitFor();
	assert.match(await page.evaluate(() => qmTerrain.autoTilesetSrc), /^data:image\/png;base64,/);
	await page.getByRole('button', { name: 'RPG Maker' }).click();
	await page.waitForFunction(() => Assets.generatorCalls.join() === 'wang,rpgmaker');
	await page.getByRole('img', { name: 'Auto tileset preview' }).waitFor();
	const [mode, colour] = await page.evaluate(async () => [qmTerrain.terrainMode, (await Assets.describePng(await (await fetch(qmTerrain.autoTilesetSrc)).blob())).frames.at(-1)]);
	assert.deepEqual([mode, colour], ['rpgmaker', [200, 0, 0]]);

	await page.evaluate(() => {
		document.getElementById('app').replaceChildren();
		window.qmObject = Assets.showPanel('mapObject', { id: 'o1', name: 'Rock', src: 'rock.png', type: 'static', collisionBox: null });
	});
	await page.getByRole('button', { name: 'Add collision' }).click();
	assert.deepEqual(await page.evaluate(() => qmObject.collisionBox), { x: 0, y: 0, width: 10, height: 10 });
	await page.getByTestId('collision-box').waitFor();
	await page.getByRole('button', { name: 'Remove collision' }).click();
	assert.equal(await page.evaluate(() => qmObject.collisionBox), null);

	await page.evaluate(() => {
		document.getElementById('app').replaceChildren();
		Assets.showPanel('animation', { id: 'a1', name: 'Walk', url: '', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 });
	});
	await page.getByRole('button', { name: 'Delete animation' }).click();
	const confirm = page.locator('dialog[open]');
	await confirm.getByRole('heading', { name: 'Delete Walk' }).waitFor();
	await confirm.getByRole('button', { name: 'Delete', exact: true }).click();
	assert.deepEqual(await log(page), ['deleted']);
});

test('an asset page takes a change made through the store before it writes an edit back, so both are kept', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Assets.setStory({ mapObjects: [{ id: 'o', name: 'Barrel', src: 'x.png', type: 'static' }] });
		Assets.showDetail('Map object', 'o');
	});
	const depth = page.getByRole('spinbutton', { name: 'Depth sorting origin (%)' });
	await depth.waitFor();
	assert.deepEqual((await story(page)).mapObjects, [{ id: 'o', name: 'Barrel', src: 'x.png', type: 'static' }], 'opening writes nothing');
	await page.evaluate(() => Assets.storyStore.update((s) => ({ ...s, mapObjects: s.mapObjects.map((o) => ({ ...o, name: 'Keg' })) })));
	await depth.fill('40');
	await depth.press('Tab');
	await page.waitForFunction(() => Assets.story().mapObjects[0].depthOrigin === 40);
	assert.deepEqual((await story(page)).mapObjects[0], { id: 'o', name: 'Keg', src: 'x.png', type: 'static', depthOrigin: 40 });
});
