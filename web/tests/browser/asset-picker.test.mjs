// The asset picker as a parameter editor, driven by real mouse and keys; every check reads what
// autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openEditor, savedAction, useEventEditorPages } from './event-editors-page.mjs';

const { openPage } = useEventEditorPages();

const MANY = `
story.animations = Array.from({ length: 150 }, (_, i) => ({ id: 'an' + i, name: 'Anim ' + String(i).padStart(3, '0'), url: 'anim-wave.png', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }));
story.characters = [{ id: 'c-guard', name: 'Guard', key: 'guard', description: '', animations: ['an137'], animationSet: story.player.animationSet }];
story.maps[0].initialActions.push({ id: 'fx', type: 'fixtureAction', name: 'Fixture' });`;

test('150 animations draw about a screenful of rows; owner search, wrap-around keys and Enter pick', async (t) => {
	const { page } = await openEditor(openPage, t, { tweak: MANY, actionId: 'fx' });
	const trigger = page.locator('[role="combobox"]');
	assert.equal((await trigger.textContent()).trim(), 'No animation selected');
	await trigger.click();
	await page.waitForSelector('[role="listbox"] [role="option"]');
	const drawn = await page.$$eval('[role="listbox"] [role="option"]', (rows) => rows.length);
	assert.ok(drawn > 0 && drawn < 30, `${drawn} rows drawn`);

	await page.keyboard.type('guard');
	assert.deepEqual(await page.$$eval('[role="listbox"] [role="option"]', (rows) => rows.map((r) => r.textContent.trim())), ['Anim 137']);
	await page.keyboard.press('Control+a');
	await page.keyboard.press('Backspace');
	await page.keyboard.press('ArrowUp');
	const active = await trigger.getAttribute('aria-activedescendant');
	assert.match(active, /-option-149$/);
	assert.ok(await page.isVisible(`#${active}`));
	await page.keyboard.press('Enter');
	assert.equal((await savedAction(page, 'fx')).animation, 'an149');
	assert.equal(await page.$('[role="listbox"]'), null);
	assert.equal((await trigger.textContent()).trim(), 'Anim 149');
	assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('role')), 'combobox');
});

test('a shown image is chosen with the keys alone; Escape closes and keeps the value', async (t) => {
	const tweak = `story.images = [{ id: 'i1', name: 'Cat', url: 'anim-wave.png' }, { id: 'i2', name: 'Dog', url: 'anim-wave.png' }, { id: 'i3', name: 'Face', url: 'x.png', hidden: true }];
story.maps[0].initialActions.push({ id: 'show', type: 'showImageAction', name: 'Show image' });`;
	const { page } = await openEditor(openPage, t, { tweak, actionId: 'show' });
	const trigger = page.locator('[data-param="imageId"] [role="combobox"]');
	await trigger.focus();
	await page.keyboard.press('ArrowDown');
	await page.waitForSelector('[role="listbox"] [role="option"]');
	assert.deepEqual(await page.$$eval('[role="listbox"] [role="option"]', (rows) => rows.map((r) => r.textContent.trim())), ['Cat', 'Dog']);
	await page.keyboard.press('ArrowDown');
	await page.keyboard.press('Enter');
	assert.equal((await savedAction(page, 'show')).imageId, 'i2');
	await trigger.focus();
	await page.keyboard.press('Enter');
	await page.waitForSelector('[role="listbox"]');
	await page.keyboard.press('ArrowDown');
	await page.keyboard.press('Escape');
	assert.equal(await page.$('[role="listbox"]'), null);
	assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('role')), 'combobox');
	assert.equal((await savedAction(page, 'show')).imageId, 'i2');
});
