// The console as an author leaves it after normal use of the production editor: the example opened,
// its dialogue edited, play-tested and talked through, and back to the map. Only messages about the
// author's own data may appear, and those once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite, storyText } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

/** Warnings and errors the page writes; the browser's own notes on its graphics driver are not the page's. */
function watchConsole(page) {
	const messages = [];
	page.on('console', (message) => {
		if ((message.type() === 'warning' || message.type() === 'error') && !message.text().startsWith('[.WebGL-')) messages.push(`${message.type()}: ${message.text()}`);
	});
	return messages;
}

/** The example opened from the project list, with its console watched from the start. */
async function openExample(t) {
	const { page, errors } = await openEditorPage(site, t, { localStorage: starterShown(EXAMPLE_FOLDER) });
	const messages = watchConsole(page);
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByRole('button', { name: /Mirefield/ }).click();
	await page.waitForURL(/\/maps\//);
	return { page, errors, messages };
}

test('opening the example, editing its dialogue, play-testing it and returning to the map log no warning or error', async (t) => {
	const { page, errors, messages } = await openExample(t);

	await page.getByRole('tab', { name: 'Events' }).click();
	await page.locator('[data-action-row] button[data-passes-click]').filter({ hasText: 'Dialogue' }).first().click();
	await page.click('[data-testid="dialogue-script"]');
	await page.keyboard.press('Control+End');
	await page.keyboard.type('\nWren: One more line.');
	await page.getByRole('button', { name: 'On start' }).click();

	await page.getByRole('tab', { name: 'Play' }).click();
	const dialogue = page.locator('.qm-dialogue');
	await dialogue.getByText('Dusk already', { exact: false }).waitFor({ timeout: 20_000 });
	await page.locator('#game').click();
	for (let i = 0; i < 40 && (await dialogue.count()) > 0; i++) {
		await page.keyboard.press('Enter');
		await page.waitForTimeout(150);
	}
	assert.equal(await dialogue.count(), 0, 'the opening dialogue was read to its end');
	await page.getByRole('tab', { name: 'Map editor' }).click();
	await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.toolsController && s.sceneCreated));
	await page.waitForTimeout(1000);
	assert.deepEqual(messages, []);
	assert.deepEqual(errors, []);
});

test('editing a layout and the dialogue, then leaving the play-test while its opening list runs, logs nothing, time after time', async (t) => {
	const { page, errors, messages } = await openExample(t);
	const sceneUp = (editor) => page.waitForFunction((e) => window.game?.scene.getScenes(true).some((s) => s.sceneCreated && !!s.toolsController === e), editor);
	for (let round = 0; round < 3; round++) {
		await page.getByRole('tab', { name: 'Project' }).click();
		await page.getByRole('button', { name: 'Dialogue layouts' }).click();
		await page.getByText('Dialogue layout', { exact: true }).click();
		const fontSize = page.getByTestId('dialogue-layout-editor').getByRole('spinbutton', { name: 'Font size' });
		await fontSize.fill(String(40 + round));
		await fontSize.press('Tab');

		await page.getByRole('tab', { name: 'Map editor' }).click();
		await sceneUp(true);
		if ((await page.getByTestId('dialogue-script').count()) === 0) {
			await page.getByRole('tab', { name: 'Events' }).click();
			await page.locator('[data-action-row] button[data-passes-click]').filter({ hasText: 'Dialogue' }).first().click();
		}
		await page.click('[data-testid="dialogue-script"]');
		await page.keyboard.press('Control+End');
		await page.keyboard.type(`\nWren: Line ${round}.`);

		// Back to the map as soon as the play-test's map is up, its opening list still under way.
		await page.getByRole('tab', { name: 'Play' }).click();
		await sceneUp(false);
		await page.waitForTimeout(100 * round);
		await page.getByRole('tab', { name: 'Map editor' }).click();
		await sceneUp(true);
	}
	await page.waitForTimeout(1000);
	assert.deepEqual(messages, []);
	assert.deepEqual(errors, []);
});

const FOLDER = 'qm_0dd0a11e_quiet';

test('a player whose animations are missing is reported once, not on every frame', async (t) => {
	const { page } = await openEditorPage(site, t, { localStorage: starterShown(FOLDER) });
	const messages = watchConsole(page);
	await page.goto(`${site.origin}/editor`);
	const missing = Object.fromEntries(['up', 'down', 'left', 'right', 'idleUp', 'idleDown', 'idleLeft', 'idleRight'].map((key) => [key, `missing-${key}`]));
	const story = storyText('s-quiet', 'Quiet', 3, { player: { startingMap: 'map-one', animationSet: missing } });
	await page.evaluate(([path, text]) => qmDisk.write(path, text), [`${FOLDER}/story.json`, story]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Quiet').first().waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/play`);
	await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.player && s.sceneCreated));
	await page.waitForTimeout(1000);
	const noFrame = () => messages.filter((m) => m.includes('[setActorAnimations] No valid initial frame found.')).length;
	const first = noFrame();
	assert.ok(first >= 1, 'the missing animations are reported');
	// Two more seconds of frames with the player standing still.
	await page.waitForTimeout(2000);
	assert.equal(noFrame(), first);
});
