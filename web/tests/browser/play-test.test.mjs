// The play-test page of the example project as an author meets it: production editor build,
// browser storage back end, keys and clicks.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

/** Mirefield open on its map. */
async function openMirefield(t, options = {}) {
	const opened = await openEditorPage(site, t, { ...options, localStorage: { ...starterShown(EXAMPLE_FOLDER), ...options.localStorage } });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByRole('button', { name: /Mirefield/ }).click();
	await page.waitForURL(/\/maps\//);
	return opened;
}

/** Mirefield open on its "Play" tab with the opening dialogue shown. */
async function enterPlayTest(page) {
	await page.getByRole('tab', { name: 'Play' }).click();
	await page.waitForURL(/\/play$/);
	await page.locator('.qm-dialogue').getByText('Dusk already', { exact: false }).waitFor({ timeout: 20_000 });
}

/** Mirefield open on its "Play" tab with the opening dialogue read to its end. */
async function playTest(t, options) {
	const opened = await openMirefield(t, options);
	await enterPlayTest(opened.page);
	await readDialogue(opened.page);
	return opened;
}

/** Presses Enter until no dialogue shows or choices do. */
async function readDialogue(page, { click = false } = {}) {
	for (let i = 0; i < 40; i += 1) {
		if ((await page.locator('.qm-dialogue').count()) === 0 || (await page.locator('.qm-choices').count()) > 0) return;
		if (click) await page.locator('.qm-dialogue .qm-box').first().click();
		else await page.keyboard.press('Enter');
		await page.waitForTimeout(150);
	}
	throw new Error('the dialogue never ended');
}

const wren = (page) =>
	page.evaluate(() => {
		const scene = window.game.scene.getScenes(true).find((s) => s.player);
		return [Math.round(scene.player.x), Math.round(scene.player.y)];
	});

const selected = (page) => page.locator('.qm-choices .qm-selected').innerText();

async function talkToSedge(page) {
	await page.evaluate(() => {
		const scene = window.game.scene.getScenes(true).find((s) => s.player);
		scene.player.setPosition(12 * 16 + 8 - 16, 8 * 16 + 8);
	});
	await page.keyboard.down('ArrowRight');
	await page.waitForTimeout(120);
	await page.keyboard.up('ArrowRight');
	await page.keyboard.press('z');
	await page.locator('.qm-name-box').getByText('Auntie Sedge').waitFor();
	await readDialogue(page, { click: true });
	await page.locator('.qm-choices').waitFor();
}

test('dialogue and choices by keys and clicks; keys typed into the slot name reach neither the game nor the choices', async (t) => {
	const { page, errors } = await playTest(t);
	for (const heading of ['Play test', 'Save / Load', /^Game variables/]) await page.getByRole('heading', { name: heading }).waitFor();
	await page.getByRole('button', { name: 'Restart game' }).waitFor();
	const stage = page.locator('[data-variable-id="quest-stage"] [data-testid="variable-value"]');
	assert.equal(await stage.innerText(), '0');

	await talkToSedge(page);
	const at = await wren(page);
	assert.equal(await selected(page), "I'll go right now!");

	const name = page.getByPlaceholder('Save name');
	await name.click();
	await page.keyboard.type('wasdz');
	await page.keyboard.press('Enter');
	await page.waitForTimeout(300);
	assert.equal(await name.inputValue(), 'wasdz');
	assert.equal(await selected(page), "I'll go right now!");
	assert.deepEqual(await wren(page), at);
	assert.equal(await page.locator('[data-slot-id]').count(), 0, 'no save while choices show');

	await page.locator('body').click({ position: { x: 5, y: 5 } });
	await page.keyboard.press('ArrowDown');
	assert.equal(await selected(page), 'Is the fen... squelchy?');
	await page.keyboard.press('w');
	assert.equal(await selected(page), "I'll go right now!");
	await page.keyboard.press('Enter');
	await page.locator('.qm-choices').waitFor({ state: 'detached' });
	await stage.getByText('1', { exact: true }).waitFor();
	assert.deepEqual(errors, []);
});

test('a named slot saved, Wren walks on, a confirmed "Load" puts Wren back', async (t) => {
	const { page, errors } = await playTest(t);
	const start = await wren(page);
	await page.getByPlaceholder('Save name').fill('At the gate');
	await page.getByTestId('play-test-panel').getByRole('button', { name: 'Save', exact: true }).first().click();
	const slot = page.locator('[data-slot-id]');
	await slot.first().waitFor();
	assert.equal(await slot.locator('input').inputValue(), 'At the gate');

	await page.locator('#game').click();
	await page.keyboard.down('d');
	await page.waitForTimeout(600);
	await page.keyboard.up('d');
	assert.notDeepEqual(await wren(page), start);

	await slot.getByRole('button', { name: 'Load' }).click();
	await page.locator('dialog[open]').getByRole('button', { name: 'Load' }).click();
	await page.waitForFunction(([x, y]) => {
		const scene = window.game?.scene.getScenes(true).find((s) => s.player);
		return scene && Math.round(scene.player.x) === x && Math.round(scene.player.y) === y;
	}, start);
	assert.deepEqual(errors, []);
});

test('Enter after "Save" is the game\'s: it adds no slot, with the button still focused or after a click on the game', async (t) => {
	const { page, errors } = await playTest(t);
	const save = page.getByTestId('play-test-panel').getByRole('button', { name: 'Save', exact: true }).first();
	await save.click();
	const slots = page.locator('[data-slot-id]');
	await slots.first().waitFor();
	await page.evaluate(() => {
		// The framework may hand one key event out more than once within a slow frame.
		window.entersSeen = new Set();
		window.game.scene.getScenes(true).find((s) => s.player).player.keys.ENTER.on('down', (key, event) => window.entersSeen.add(event));
	});
	// The button the user pressed keeps the focus until the game is clicked.
	assert.equal(await save.evaluate((button) => button === document.activeElement), true);
	for (let i = 0; i < 3; i++) await page.keyboard.press('Enter');
	await page.locator('#game').click();
	assert.equal(await page.evaluate(() => document.activeElement?.id), 'game');
	for (let i = 0; i < 3; i++) await page.keyboard.press('Enter');
	await page.waitForTimeout(500);
	assert.equal(await slots.count(), 1);
	assert.equal(await page.evaluate(() => window.entersSeen.size), 6);
	assert.deepEqual(errors, []);
});

test('the menu pauses the game and Escape resumes it; a thrown timer error opens the crash dialog without its text', async (t) => {
	const { page } = await playTest(t);
	await page.getByRole('button', { name: 'Game menu' }).click();
	const menu = page.locator('dialog[aria-label="Game menu"]');
	assert.equal(await page.evaluate(() => window.game.isPaused), true);
	await menu.getByRole('button', { name: 'Credits' }).click();
	assert.equal(await menu.getAttribute('data-view'), 'attribution');
	await page.keyboard.press('Escape');
	await page.waitForFunction(() => window.game.isPaused === false);
	await page.waitForFunction(() => document.querySelector('dialog[aria-label="Game menu"]').dataset.view === 'settings');

	await page.evaluate(() => setTimeout(() => {
		throw new Error('<b>secret detail</b>');
	}));
	const crash = page.locator('#crashed-modal');
	await crash.getByText('The Game Appears to Have Stop Responding').waitFor();
	assert.equal(await crash.evaluate((dialog) => dialog.open), true);
	assert.doesNotMatch(await crash.innerText(), /secret detail/);
});

test('an 801 × 601 area gives the game element 800 × 600 pixels; a desktop gets no touch controls', async (t) => {
	const { page } = await playTest(t);
	assert.equal(await page.getByTestId('touch-joystick').count(), 0);
	assert.equal(await page.getByRole('button', { name: 'Interact' }).count(), 0);
	const size = await page.evaluate(async () => {
		const area = document.querySelector('[data-area="play-test"]');
		area.style.width = '801px';
		area.style.height = '601px';
		window.dispatchEvent(new Event('resize'));
		await new Promise((resolve) => setTimeout(resolve, 100));
		const game = document.getElementById('game');
		return [game.style.width, game.style.height];
	});
	assert.deepEqual(size, ['800px', '600px']);
});

const PHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';

test('on a phone the touch controls show, hide while a dialogue shows, and the interact button talks', async (t) => {
	const { page } = await openMirefield(t, { userAgent: PHONE });
	await enterPlayTest(page);
	const interact = page.getByRole('button', { name: 'Interact' });
	assert.deepEqual([await page.getByTestId('touch-joystick').count(), await interact.count()], [0, 0]);
	await readDialogue(page);
	await page.getByTestId('touch-joystick').waitFor();
	await interact.waitFor();

	// A 6 px drag to the right walks Wren right while the finger stays down.
	const before = await wren(page);
	await page.evaluate(() => {
		const knob = document.querySelector('[data-testid="joystick-knob"]');
		const box = knob.getBoundingClientRect();
		const touch = (dx) => new Touch({ identifier: 1, target: knob, clientX: box.x + 15 + dx, clientY: box.y + 15 });
		knob.dispatchEvent(new TouchEvent('touchstart', { touches: [touch(0)], bubbles: true, cancelable: true }));
		knob.dispatchEvent(new TouchEvent('touchmove', { touches: [touch(6)], bubbles: true, cancelable: true }));
	});
	await page.waitForFunction((x) => {
		const scene = window.game.scene.getScenes(true).find((s) => s.player);
		return Math.round(scene.player.x) > x + 4;
	}, before[0]);
	await page.evaluate(() => document.querySelector('[data-testid="joystick-knob"]').dispatchEvent(new TouchEvent('touchend', { bubbles: true })));

	await page.evaluate(() => {
		const scene = window.game.scene.getScenes(true).find((s) => s.player);
		scene.player.setPosition(12 * 16 + 8 - 12, 8 * 16 + 8);
	});
	await interact.click();
	await page.locator('.qm-name-box').getByText('Auntie Sedge').waitFor();
	assert.equal(await page.getByTestId('touch-joystick').count(), 0);
	assert.equal(await interact.count(), 0);
});
