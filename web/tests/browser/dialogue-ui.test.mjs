// The dialogue box and the choices panel as a page draws them, in headless Chromium: sizes in
// container units, boxes of a long page, the reading keys, and the looks layouts fall back to.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages();

/** Opens a page with a view area of the given size and a helper that mounts a view into it. */
async function openView(t, width, height) {
	const opened = await openPage(t);
	await opened.page.evaluate(
		([w, h]) => {
			const area = document.createElement('div');
			area.id = 'view';
			area.style.cssText = `position: relative; width: ${w}px; height: ${h}px`;
			document.body.prepend(area);
			window.layouts = { dialogue: Engine.dialogueLayoutFor(undefined), choices: Engine.choicesLayoutFor(undefined) };
		},
		[width, height]
	);
	return opened;
}

const LONG_TEXT = Array.from({ length: 60 }, (_, i) => `word${i}`).join(' ');

test('the dialogue box is sized in units of its width and measured again when the view widens', async (t) => {
	// At 500 px high the box holds two lines at a 1000 px width, one once the font grows with the width.
	const { page } = await openView(t, 1000, 500);
	const sizes = await page.evaluate(async () => {
		const view = document.getElementById('view');
		const text = 'First line\nSecond line';
		Engine.showView('dialogue', Engine.writable({ layout: layouts.dialogue, text, typing: false }), view);
		await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
		const measure = () => ({
			root: document.querySelector('.qm-dialogue').getBoundingClientRect().width,
			font: getComputedStyle(document.querySelector('.qm-text')).fontSize,
			more: document.querySelector('.qm-next') !== null
		});
		const narrow = measure();
		view.style.width = '1500px';
		await Engine.until(() => document.querySelector('.qm-next') !== null, 3000).catch(() => {});
		return { narrow, wide: measure() };
	});
	assert.deepEqual(sizes.narrow, { root: 800, font: '36.8px', more: false });
	assert.equal(sizes.wide.root, 1200);
	assert.equal(sizes.wide.font, '55.2px');
	assert.equal(sizes.wide.more, true, 'the larger text no longer fits one box, so a next box is shown');
});

test('a page longer than the box pauses at the box end and Enter types on; Enter in a field does nothing', async (t) => {
	const { page } = await openView(t, 1000, 300);
	await page.evaluate((text) => {
		const field = document.createElement('input');
		field.id = 'field';
		document.body.append(field);
		Engine.showView('dialogue', Engine.openDialogueView, document.getElementById('view'));
		window.finished = false;
		Engine.startDialogue(text, { story: Engine.worldStory(), playingDialogue: false }, () => (window.finished = true));
	}, LONG_TEXT);
	const paused = await page.evaluate(async () => {
		const state = () => Engine.get(Engine.activeDialogueOverlay);
		await Engine.until(() => !state().typing);
		const at = state().visibleText.length;
		await new Promise((r) => setTimeout(r, 200));
		return { at, still: state().visibleText.length, total: state().text.length, shown: document.querySelector('.qm-text').textContent };
	});
	assert.ok(paused.at > 20 && paused.at < paused.total, `paused at ${paused.at} of ${paused.total}`);
	assert.equal(paused.still, paused.at, 'typing waits for the reader');
	assert.equal(paused.shown, LONG_TEXT.slice(0, paused.at).trim());

	await page.focus('#field');
	await page.keyboard.press('Enter');
	await page.waitForTimeout(150);
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeDialogueOverlay).visibleText.length), paused.at, 'a key typed into a field is no press');

	await page.evaluate(() => document.activeElement.blur());
	await page.keyboard.press('Enter');
	const resumed = await page.evaluate(async (at) => {
		const state = () => Engine.get(Engine.activeDialogueOverlay);
		await Engine.until(() => state().visibleText.length > at + 5);
		return { typing: state().typing, shown: document.querySelector('.qm-text').textContent };
	}, paused.at);
	assert.equal(resumed.typing, true);
	assert.ok(!resumed.shown.includes('word0 '), 'the second box shows only its own text');
});

test('a nine-slice background without a picture shows the black, white-bordered fallback', async (t) => {
	const { page } = await openView(t, 1000, 300);
	const look = await page.evaluate(async () => {
		const layout = structuredClone(layouts.dialogue);
		layout.textBox.background = { type: 'nine-slice', src: '', slice: { top: 8, right: 8, bottom: 8, left: 8 }, repeat: 'stretch' };
		Engine.showView('dialogue', Engine.writable({ layout, text: 'Hello' }), document.getElementById('view'));
		await new Promise((r) => requestAnimationFrame(r));
		const style = getComputedStyle(document.querySelector('.qm-box'));
		return { background: style.backgroundColor, border: `${style.borderTopWidth} ${style.borderTopStyle} ${style.borderTopColor}`, radius: style.borderTopLeftRadius, image: style.borderImageSource };
	});
	// 0.4 and 1.2 units of an 800 px box; the browser draws borders in whole pixels.
	assert.deepEqual(look, { background: 'rgb(0, 0, 0)', border: '3px solid rgb(255, 255, 255)', radius: '9.6px', image: 'none' });
});

test('a nine-slice picture is set as a quoted URL, whatever characters its address holds', async (t) => {
	const { page } = await openView(t, 1000, 300);
	const image = await page.evaluate(async () => {
		const key = 'frame") ; background: red; x("';
		Engine.assetUrlMap.set({ [key]: 'data:image/png;base64,AAAA");color:red;("' });
		const layout = structuredClone(layouts.dialogue);
		layout.textBox.background = { type: 'nine-slice', src: key, slice: { top: 4, right: 5, bottom: 6, left: 7 }, repeat: 'repeat' };
		Engine.showView('dialogue', Engine.writable({ layout, text: 'Hello' }), document.getElementById('view'));
		await new Promise((r) => requestAnimationFrame(r));
		const box = document.querySelector('.qm-box');
		const style = getComputedStyle(box);
		return { source: style.borderImageSource, repeat: style.borderImageRepeat, width: style.borderImageWidth, color: box.style.getPropertyValue('color') };
	});
	assert.equal(image.source, 'url("data:image/png;base64,AAAA\\");color:red;(\\"")');
	assert.equal(image.repeat, 'repeat');
	assert.equal(image.width, '4px 5px 6px 7px');
	assert.equal(image.color, '', 'nothing in the address becomes a style of its own');
});

test('the choices panel highlights the selected option with #2F2F2F when the layout has no hover colour', async (t) => {
	const { page } = await openView(t, 1000, 300);
	const rows = await page.evaluate(async () => {
		const layout = { ...layouts.choices, hoverColor: '' };
		const choices = ['Stay', 'Go'].map((text, i) => ({ choiceId: `c${i}`, text, storyEventId: '' }));
		window.picked = [];
		Engine.showView('choices', Engine.writable({ layout, prompt: 'Where to?', choices, selectedIndex: 1, interactive: true, onSelect: (i) => picked.push(i) }), document.getElementById('view'));
		await new Promise((r) => requestAnimationFrame(r));
		await new Promise((r) => setTimeout(r, 150));
		return [...document.querySelectorAll('.qm-option')].map((row) => ({ text: row.textContent.trim(), background: getComputedStyle(row).backgroundColor }));
	});
	assert.deepEqual(rows, [
		{ text: 'Stay', background: 'rgba(0, 0, 0, 0)' },
		{ text: 'Go', background: 'rgb(47, 47, 47)' }
	]);
	await page.click('.qm-option >> nth=0');
	assert.deepEqual(await page.evaluate(() => picked), [0]);
});

test('"Dialogue" in a running game holds the player and its list until the reader has gone through it', async (t) => {
	const { page } = await openView(t, 640, 300);
	const opened = await page.evaluate(async () => {
		const story = Engine.savesStory();
		story.maps[0].initialActions = [
			{ id: 'talk', type: 'dialogueAction', name: 'Dialogue', dialogueSource: 'Ann: Hello there\n\nBye' },
			{ id: 'after', type: 'setVariableAction', name: 'Set', variableId: 's', value: { type: 'constant', value: 'after' } }
		];
		Engine.showView('dialogue', Engine.openDialogueView, document.getElementById('view'));
		const scene = await Engine.boot(story, Engine.standardGameServices());
		await Engine.until(() => Engine.get(Engine.activeDialogueOverlay) !== null);
		return {
			name: document.querySelector('.qm-name-box').textContent.trim(),
			held: scene.playingDialogue && scene.player.disableMoveInput,
			canSave: Engine.get(Engine.canSave),
			s: window.game.variables.get('s').value
		};
	});
	assert.deepEqual(opened, { name: 'Ann', held: true, canSave: false, s: 'x' });
	const state = () => page.evaluate(() => {
		const s = Engine.get(Engine.activeDialogueOverlay);
		return s && { page: s.currentPageIndex, typing: s.typing, visible: s.visibleText };
	});
	await page.keyboard.press('Enter');
	assert.deepEqual(await state(), { page: 0, typing: false, visible: 'Hello there' });
	await page.keyboard.press('Enter');
	assert.equal((await state()).page, 1);
	await page.evaluate(() => Engine.until(() => !Engine.get(Engine.activeDialogueOverlay).typing));
	await page.keyboard.press('z');
	const closed = await page.evaluate(async () => {
		await Engine.until(() => window.game.variables.get('s').value === 'after');
		const scene = Engine.activeMap.scene();
		return { open: Engine.get(Engine.activeDialogueOverlay), held: scene.playingDialogue || scene.player.disableMoveInput, box: document.querySelector('.qm-box') };
	});
	assert.deepEqual(closed, { open: null, held: false, box: null });
});
