// The dialogue script editor on an action page beside the editor's game, driven by real keys;
// every check reads what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { drag, openEditor, savedAction, savedStory, useEventEditorPages } from './event-editors-page.mjs';

const { openPage } = useEventEditorPages();

const DIALOGUE = `story.maps[0].initialActions.unshift({ id: 'dlg', type: 'dialogueAction', name: 'Dialogue', dialogueSource: '' });`;

async function openScript(t, tweak = '') {
	const opened = await openEditor(openPage, t, { tweak: DIALOGUE + tweak, actionId: 'dlg' });
	await opened.page.click('[data-testid="dialogue-script"]');
	return opened;
}

const script = async (page) => (await savedAction(page, 'dlg'))?.dialogueSource;
const listLabels = (page) => page.$$eval('[data-testid="script-autocomplete"] [role="option"]', (rows) => rows.map((r) => r.textContent.trim()));

test('"@po" and Enter complete the command and list the owners; choosing "none" saves it', async (t) => {
	const { page } = await openScript(t);
	await page.keyboard.type('@po');
	assert.deepEqual(await listLabels(page), ['portrait']);
	await page.keyboard.press('Enter');
	await page.waitForFunction(() => document.querySelector('[data-testid="script-autocomplete"] [role="option"]')?.textContent.trim() === 'none');
	assert.equal((await listLabels(page))[0], 'none');
	assert.equal(await script(page), '@portrait ');
	await page.keyboard.press('Enter');
	assert.equal(await script(page), '@portrait none');
	assert.equal(await page.$('[data-testid="script-autocomplete"]'), null);
});

test('pasted HTML arrives as text; a script of markup shows as text and runs nothing', async (t) => {
	const { page, console } = await openScript(t, `story.maps[0].initialActions[0].dialogueSource = '<img src=x onerror="window.ran=1">';`);
	await page.evaluate(() => {
		const data = new DataTransfer();
		data.setData('text/html', '<b>bold</b>');
		data.setData('text/plain', 'bold');
		document.querySelector('[data-testid="dialogue-script"]').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
	});
	const region = await page.$('[data-testid="dialogue-script"]');
	await page.waitForFunction(() => document.querySelector('[data-testid="dialogue-script"]').textContent.includes('bold'));
	assert.equal(await region.$('b, img'), null);
	assert.equal(await page.evaluate(() => window.ran), undefined);
	assert.match(await script(page), /^<img src=x onerror="window.ran=1">bold$|^bold<img src=x onerror="window.ran=1">$/);
	assert.deepEqual(console.filter((m) => m.type === 'error'), []);
});

test('a line feed at the end keeps an empty last line the caret stands on', async (t) => {
	const { page } = await openScript(t);
	await page.keyboard.type('a');
	await page.keyboard.press('Enter');
	assert.equal(await script(page), 'a\n');
	await page.waitForTimeout(50);
	await page.keyboard.type('b');
	assert.equal(await script(page), 'a\nb');
	await page.keyboard.press('Shift+Enter');
	assert.equal(await script(page), 'a\nb\n');
});

test('Ctrl+Z after two words takes back the second only; a list change and a map paint made before stay', async (t) => {
	const { page } = await openEditor(openPage, t, { tweak: DIALOGUE, actionId: 'dlg' });
	// A page-wide undo key of the map, as the editor has, must not see keys the script keeps.
	await page.evaluate(() => {
		window.addEventListener('keydown', (event) => {
			if (event.ctrlKey && event.key === 'z') Engine.toolsControllerOf(Engine.activeMap.scene()).commandManager.undo();
		});
		Engine.mapEditorState.tileSource = 'autotile';
		Engine.mapEditorState.drawMode = 'point';
		Engine.mapEditorState.selectedTerrain = 'grass';
		Engine.toolsControllerOf(Engine.activeMap.scene()).toolManager.setActiveTool('tileDraw');
		Engine.storyStore.update((story) => {
			const [first, ...rest] = story.maps[0].initialActions;
			story.maps[0].initialActions = [...rest, first];
			return { ...story };
		});
	});
	await drag(page, [[24, 24]]);
	await page.click('[data-testid="dialogue-script"]');
	await page.keyboard.type('hello world', { delay: 30 });
	assert.equal(await script(page), 'hello world');
	await page.keyboard.press('Control+z');
	assert.equal(await script(page), 'hello ');
	const story = await savedStory(page);
	assert.deepEqual(
		story.maps[0].initialActions.map((a) => a.id),
		['start-a', 'dlg']
	);
	assert.deepEqual(story.maps[0].terrainLayers[0].terrainGrid, { 1: { 1: 'grass' } });
	await page.keyboard.press('Control+y');
	assert.equal(await script(page), 'hello world');
});
