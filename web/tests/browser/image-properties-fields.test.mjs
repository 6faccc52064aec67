// The image properties fields of a Show Image action: typed values are stored in range, and drags
// on the game view come back through the same store.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openEditor, savedAction, useEventEditorPages } from './event-editors-page.mjs';

const { openPage } = useEventEditorPages();

const SHOW = `story.images = [{ id: 'i1', name: 'Cat', url: 'anim-wave.png' }];
story.maps[0].initialActions.push({ id: 'show', type: 'showImageAction', name: 'Show image', imageId: 'i1', imageProperties: { inGameImageId: 'cat' } });`;

async function typeInto(page, field, text) {
	const input = page.locator(`[data-param="imageProperties"] ${field}`);
	await input.fill(text);
	await input.press('Enter');
}

test('typed properties are stored in range; the editor store carries them and its changes are stored too', async (t) => {
	const { page } = await openEditor(openPage, t, { tweak: SHOW, actionId: 'show' });
	assert.equal(await page.$('[data-param="imageProperties"] select'), null);
	await typeInto(page, 'label:has-text("X") >> nth=1 >> input', '0');
	await typeInto(page, 'label:has-text("Opacity") input', '1.5');
	await typeInto(page, 'label:has-text("X") >> nth=0 >> input', '12.346');
	const expected = { inGameImageId: 'cat', position: { x: 12.35, y: 50 }, scale: { x: 0.1, y: 1 }, opacity: 1, rotation: 0 };
	assert.deepEqual((await savedAction(page, 'show')).imageProperties, expected);
	assert.equal(await page.inputValue('[data-param="imageProperties"] label:has-text("Opacity") input'), '1');

	const held = await page.evaluate(() => {
		const editor = Engine.get(Engine.activeSetImagePropertiesEditor);
		return { actionId: editor.actionId, value: editor.value };
	});
	assert.deepEqual(held, { actionId: 'show', value: expected });

	// A drag on the game view reports a whole value through the store.
	await page.evaluate(() => Engine.get(Engine.activeSetImagePropertiesEditor).onChange({ inGameImageId: 'cat', position: { x: 140, y: 20 }, scale: { x: 2, y: 2 }, opacity: 0.5, rotation: 10 }));
	const dragged = { inGameImageId: 'cat', position: { x: 100, y: 20 }, scale: { x: 2, y: 2 }, opacity: 0.5, rotation: 10 };
	assert.deepEqual((await savedAction(page, 'show')).imageProperties, dragged);
	assert.equal(await page.inputValue('[data-param="imageProperties"] label:has-text("X") >> nth=0 >> input'), '100');

	await page.evaluate(() => Engine.showForm(null));
	assert.equal(await page.evaluate(() => Engine.get(Engine.activeSetImagePropertiesEditor)), null);
});
