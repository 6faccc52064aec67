// The game listens for keys on the whole window; keys typed into a page field or a modal dialog
// must reach them untouched and never steer or interact.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openWorld } = useEnginePages();

const FIELDS = `
<input id="field-input">
<textarea id="field-textarea"></textarea>
<div id="field-editable" contenteditable="true"></div>
<select id="field-select"><option>a</option><option>d</option><option>z</option></select>
<dialog id="modal"><button id="modal-button">OK</button></dialog>`;

async function openGameWithFields(t) {
	const { page } = await openWorld(t);
	await page.evaluate((html) => {
		document.body.insertAdjacentHTML('beforeend', html);
		window.interactions = 0;
		window.game.events.on('player-interact', () => window.interactions++);
		// Registered after the game's own listener, so it sees whether the game prevented the key.
		window.prevented = [];
		window.addEventListener('keydown', (event) => window.prevented.push(event.key + ':' + event.defaultPrevented));
		Engine.activeMap.scene().player.getBody().reset(0, 0);
		Engine.step(1);
	}, FIELDS);
	return page;
}

/** Holds each key for half a second of game time. */
async function hold(page, keys) {
	for (const key of keys) {
		await page.keyboard.down(key);
		await page.evaluate(() => Engine.step(30));
		await page.keyboard.up(key);
		await page.evaluate(() => Engine.step(2));
	}
}

const gameState = (page) =>
	page.evaluate(() => {
		const { x, y } = Engine.activeMap.scene().player;
		return { x: Math.round(x), y: Math.round(y), interactions: window.interactions, prevented: window.prevented.splice(0) };
	});

test('keys typed into page fields and modal dialogs reach them and neither move nor interact', async (t) => {
	const page = await openGameWithFields(t);
	const cases = [
		['#field-input', (p) => p.$eval('#field-input', (e) => e.value)],
		['#field-textarea', (p) => p.$eval('#field-textarea', (e) => e.value)],
		['#field-editable', (p) => p.$eval('#field-editable', (e) => e.textContent)],
		['#field-select', null],
		['#modal-button', null]
	];
	for (const [selector, readText] of cases) {
		await page.evaluate((s) => {
			if (s === '#modal-button') document.getElementById('modal').showModal();
			document.querySelector(s).focus();
		}, selector);
		await page.keyboard.type('dd z a');
		await hold(page, ['ArrowRight', 'ArrowDown', 'd', 'z', 'Enter']);
		const state = await gameState(page);
		assert.deepEqual({ x: state.x, y: state.y, interactions: state.interactions }, { x: 0, y: 0, interactions: 0 }, selector);
		for (const key of ['ArrowRight', 'ArrowDown']) assert.ok(state.prevented.includes(`${key}:false`), `${selector}: ${state.prevented}`);
		if (readText) assert.equal((await readText(page)).replace(/\n/g, ''), 'dd z adz', selector);
		await page.evaluate(() => {
			document.getElementById('modal').close();
			document.activeElement?.blur();
		});
	}

	// The same keys aimed at the page itself steer the game.
	await hold(page, ['d', 'z']);
	const free = await gameState(page);
	assert.ok(free.x > 30, `the player walked right: ${free.x}`);
	assert.equal(free.interactions, 1);
	await hold(page, ['ArrowDown']);
	assert.ok((await gameState(page)).prevented.includes('ArrowDown:true'), 'the game keeps arrow keys from scrolling the page');
});

test('quick presses within one frame interact once each', async (t) => {
	const page = await openGameWithFields(t);
	for (const key of ['Enter', 'z', 'Enter', 'Enter', 'z']) await page.keyboard.press(key);
	await page.evaluate(() => Engine.step(2));
	assert.equal((await gameState(page)).interactions, 5);
});
