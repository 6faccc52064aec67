// Selecting rows of an action list with plain and modified clicks, as a user meets it in the map
// editor's panel: production build, browser storage back end, a real mouse and keys.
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

const FOLDER = 'qm_0dd0c11c_clicks';
const entry = (name) => ({ id: `entry-${name.toLowerCase()}`, type: 'togglePlayerMovementAction', name, mode: 'disable' });

async function openOnStartList(t) {
	const opened = await openEditorPage(site, t, { localStorage: starterShown(FOLDER) });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	const map = { id: 'map-one', name: 'One', tileSize: 16, terrainLayers: [], mapObjects: [], mapCollisions: [], initialActions: ['A', 'B', 'C', 'D'].map(entry) };
	await page.evaluate(([path, text]) => qmDisk.write(path, text), [`${FOLDER}/story.json`, storyText('s-clicks', 'Clicks', 3, { maps: [map] })]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Clicks').first().waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/maps/map-one`);
	await page.getByRole('tab', { name: 'Events' }).click();
	await page.locator('li[data-action-id]').first().waitFor();
	return opened;
}

/** Clicks a row beside its label, which would open the action on a plain click. */
async function clickRow(page, name, modifiers = []) {
	const row = page.locator(`li[data-action-id="entry-${name.toLowerCase()}"]`);
	const box = await row.boundingBox();
	await row.click({ modifiers, position: { x: box.width * 0.75, y: box.height / 2 } });
}

const selected = (page) => page.$$eval('li[data-action-id][aria-selected="true"]', (rows) => rows.map((row) => row.dataset.actionId.slice('entry-'.length).toUpperCase()));

test('Ctrl-clicks add rows to the selection one by one, and Ctrl+C copies exactly those rows', async (t) => {
	const { page, errors } = await openOnStartList(t);
	const steps = [
		['A', [], ['A']],
		['B', ['Control'], ['A', 'B']],
		['D', ['Control'], ['A', 'B', 'D']],
		['B', ['Control'], ['A', 'D']],
		['B', ['Control'], ['A', 'B', 'D']]
	];
	for (const [name, modifiers, expected] of steps) {
		await clickRow(page, name, modifiers);
		assert.deepEqual(await selected(page), expected, `${modifiers.join('+')} click on ${name}`);
	}
	await page.keyboard.press('Control+c');
	await page.keyboard.press('Control+v');
	const story = await waitForStory(page, FOLDER, (s) => s.maps[0].initialActions.length > 4);
	const names = story.maps[0].initialActions.map((e) => e.name).sort();
	assert.deepEqual(names, ['A', 'A', 'B', 'B', 'C', 'D', 'D']);
	assert.deepEqual(errors, []);
});

test('a plain click after a selection starts a new one; Shift-click takes the range from it', async (t) => {
	const { page } = await openOnStartList(t);
	await clickRow(page, 'A');
	await clickRow(page, 'C', ['Control']);
	await clickRow(page, 'B');
	assert.deepEqual(await selected(page), ['B']);
	await clickRow(page, 'D', ['Shift']);
	assert.deepEqual(await selected(page), ['B', 'C', 'D']);
});
