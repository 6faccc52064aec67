// The typing-sound preview in headless Chromium, played with the real mouse, with a spy on every
// buffer source the page starts or stops.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { harnessForAllTests } from './ui-harness.mjs';

const suite = harnessForAllTests('dialogue-harness');

async function openPage(t) {
	const page = await suite.browser.newPage();
	t.after(() => page.close());
	const errors = [];
	page.on('pageerror', (error) => errors.push(error.message));
	page.on('console', (message) => message.type() === 'error' && !message.text().startsWith('Failed to load resource') && errors.push(message.text()));
	await page.goto(`${suite.origin}/index.html`);
	await page.waitForFunction(() => window.Dialogue);
	t.after(() => assert.deepEqual(errors, []));
	return page;
}

const box = (page, name) => page.locator(`[data-preview="${name}"]`);

/** Hovers the preview's box, presses its button and waits for `sounds` more starts and the idle button. */
async function play(page, name, sounds) {
	const before = await page.evaluate(() => Dialogue.sourceLog.filter((e) => e.event === 'start').length);
	await box(page, name).hover();
	await box(page, name).getByRole('button', { name: 'Play dialogue sound preview' }).click();
	await page.waitForFunction((n) => Dialogue.sourceLog.filter((e) => e.event === 'start').length >= n, before + sounds);
	await page.waitForFunction((n) => {
		const button = document.querySelector(`[data-preview="${n}"] button`);
		return button?.getAttribute('aria-label') === 'Play dialogue sound preview' && !button.disabled;
	}, name);
}

const starts = (page) => page.evaluate(() => Dialogue.sourceLog.filter((e) => e.event === 'start').map((e) => e.rate));

test('"abcd" at character interval 2 sounds twice, at the pitches the game picks', async (t) => {
	const page = await openPage(t);
	const fields = { characterInterval: 2, minPitch: 0.5, maxPitch: 2 };
	await page.evaluate((f) => Dialogue.showPreview('one', f, 'abcd'), fields);
	await play(page, 'one', 2);
	const expected = await page.evaluate((f) => Dialogue.expectedRates(f, 'abcd'), fields);
	assert.equal(expected.length, 2);
	assert.deepEqual((await starts(page)).map((r) => r.toFixed(4)), expected.map((r) => Math.fround(r).toFixed(4)));
});

test('with "Stop previous sound" each sound stops the one before it', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => Dialogue.showPreview('one', { stopPreviousSource: true }, 'abc'));
	await play(page, 'one', 3);
	const log = await page.evaluate(() => Dialogue.sourceLog.map((e) => `${e.event} ${e.source}`));
	assert.deepEqual(log.slice(0, 5), ['start 0', 'stop 0', 'start 1', 'stop 1', 'start 2']);
});

test('a second preview still plays after the first is removed', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => {
		Dialogue.showPreview('first', {}, 'ab');
		Dialogue.showPreview('second', {}, 'ab');
	});
	await play(page, 'first', 2);
	await page.evaluate(() => Dialogue.removePreview('first'));
	await play(page, 'second', 2);
	assert.equal((await starts(page)).length, 4);
});

test('a pool that fails to decode returns to idle without an error', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => Dialogue.showPreview('broken', { audioIds: ['broken'] }, 'abcd'));
	await box(page, 'broken').hover();
	await box(page, 'broken').getByRole('button', { name: 'Play dialogue sound preview' }).click();
	await page.waitForFunction(() => {
		const button = document.querySelector('[data-preview="broken"] button');
		return button?.getAttribute('aria-label') === 'Play dialogue sound preview' && !button.disabled;
	});
	assert.deepEqual(await starts(page), []);
});

test('the profile editor fills missing silence fields, stores an emptied "Silent characters" as empty text, adds created audio once', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => Dialogue.showEditor({ skipSilentSpaces: undefined, skipSilentNewLines: undefined, silentCharacters: undefined }));
	await page.waitForFunction(() => Dialogue.editedProfile().silentCharacters === '. , ! ? ; :');
	const filled = await page.evaluate(() => Dialogue.editedProfile());
	assert.deepEqual([filled.skipSilentSpaces, filled.skipSilentNewLines], [true, true]);

	const silent = page.getByRole('textbox', { name: 'Silent characters' });
	await silent.click();
	await page.keyboard.press('ControlOrMeta+A');
	await page.keyboard.press('Backspace');
	await page.keyboard.press('Tab');
	await page.waitForFunction(() => Dialogue.editedProfile().silentCharacters === '');

	await page.getByRole('button', { name: 'Create audio' }).click();
	await page.getByRole('button', { name: 'Create audio' }).click();
	assert.deepEqual((await page.evaluate(() => Dialogue.editedProfile())).audioIds, ['a1', 'a2', 'broken']);
});

test('a committed name goes to the callback and the field shows the stored name; a pool audio deleted after confirming', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => Dialogue.showEditor({}));
	const name = page.getByRole('textbox', { name: 'Name' });
	await name.fill('Renamed');
	await name.press('Enter');
	await page.waitForFunction(() => Dialogue.edited.calls.some(([kind]) => kind === 'name'));
	assert.equal(await page.getByRole('textbox', { name: 'Name' }).inputValue(), 'Preview');

	const row = page.getByTestId('sound-pool').getByTestId('editable-list-row').filter({ hasText: 'a1.wav' });
	await row.hover();
	await row.getByRole('button', { name: 'Delete a1.wav' }).click();
	await page.getByRole('dialog').filter({ hasText: 'Delete a1.wav' }).getByRole('button', { name: 'Delete', exact: true }).click();
	await page.waitForFunction(() => Dialogue.editedProfile().audioIds.length === 1);
	assert.deepEqual(await page.evaluate(() => Dialogue.editedProfile().audioIds), ['a2']);
	assert.deepEqual(await page.evaluate(() => JSON.parse(JSON.stringify(Dialogue.edited.calls))), [['name', 'Renamed'], ['delete', 'a1']]);
});

test('"Edit audio" hands each change of the audio record on as it happens', async (t) => {
	const page = await openPage(t);
	await page.evaluate(() => Dialogue.showEditor({}));
	await page.getByTestId('sound-pool').getByRole('button', { name: 'a2.wav', exact: true }).click();
	const dialog = page.getByRole('dialog', { name: 'Edit audio' });
	await dialog.getByRole('textbox', { name: 'Audio name' }).fill('Chirp');
	await page.waitForFunction(() => Dialogue.edited.calls.some(([kind]) => kind === 'update'));
	const updates = await page.evaluate(() => JSON.parse(JSON.stringify(Dialogue.edited.calls.filter(([kind]) => kind === 'update'))));
	assert.deepEqual(updates.at(-1), ['update', { id: 'a2', name: 'Chirp', key: 'a2.wav', hidden: true }]);
	await dialog.getByRole('button', { name: 'Done' }).click();
	await dialog.waitFor({ state: 'hidden' });
});
