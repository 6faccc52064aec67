// The asset library as a user meets it: production build, browser storage back end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite, storyText, waitForStory as waitForProjectStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const FOLDER = 'qm_11b7a7e5_library';
const ASSETS = `/editor/${FOLDER}/project-assets`;
const anim = (id, name, extra = {}) => ({ id, name, url: `${id}.png`, frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0, ...extra });
const placement = (id) => ({ id, mapObjectId: 'barrel', position: { x: 16, y: 16 } });
const layout = (id, name) => ({ id, name, key: id });

const STORY = {
	maps: [
		{ id: 'map-one', name: 'One', mapObjects: [placement('p1')] },
		{ id: 'map-two', name: 'Two', mapObjects: [placement('p2'), { ...placement('p3'), mapObjectId: 'crate' }] }
	],
	images: [
		{ id: 'torch', name: 'Torch', url: 'torch.png', metadata: { packName: 'Dungeon <b>Pack</b>', author: 'Kim Lee', license: 'CC0' } },
		{ id: 'face', name: 'Face portrait', url: 'face.png', hidden: true },
		{ id: 'door', name: 'Door', url: 'door.png' }
	],
	animations: [anim('walk', 'Walk'), anim('swim', 'Swim')],
	mapObjects: [
		{ id: 'barrel', name: 'Barrel', src: 'barrel.png' },
		{ id: 'crate', name: 'Crate', src: 'crate.png' }
	],
	gameUI: {
		dialogLayouts: [layout('d1', 'Plain'), layout('d2', 'Fancy')],
		defaultDialogLayoutId: 'd1',
		choiceLayouts: [layout('c1', 'Choices')],
		defaultChoiceLayoutId: 'c1'
	}
};

async function openLibrary(t, path) {
	const opened = await openEditorPage(site, t, { localStorage: starterShown(FOLDER, EXAMPLE_FOLDER) });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, text]) => qmDisk.write(file, text), [`${FOLDER}/story.json`, storyText('lib1', 'Library', 3, STORY)]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	opened.historyBefore = await page.evaluate(() => history.length);
	await page.goto(`${site.origin}${ASSETS}${path}`);
	return opened;
}

const waitForStory = (page, check) => waitForProjectStory(page, FOLDER, check);
const heading = (page) => page.locator('[data-area="asset-library"] h1');
const cards = (page) => page.getByTestId('asset-grid').locator('button[data-asset-id]');
const cardIds = async (page) => (await cards(page).evaluateAll((nodes) => nodes.map((node) => node.dataset.assetId)));

test('the library without a category lands on the animations in place of the history entry', async (t) => {
	const { page, errors, historyBefore } = await openLibrary(t, '');
	await page.waitForURL(`**${ASSETS}/animations`);
	await assert.doesNotReject(heading(page).filter({ hasText: 'Animations' }).waitFor());
	assert.equal(await page.evaluate(() => history.length), historyBefore + 1);
	assert.deepEqual(await cardIds(page), ['walk', 'swim']);
	assert.deepEqual(errors, []);
});

test('paths naming no category, no asset, a malformed or a hidden asset show a list', async (t) => {
	const { page, errors } = await openLibrary(t, '/foo');
	await heading(page).filter({ hasText: 'Animations' }).waitFor();
	for (const path of ['/images/zzz', '/images/%E0%A4%A', '/images/face']) {
		await page.goto(`${site.origin}${ASSETS}${path}`);
		await heading(page).filter({ hasText: 'Images' }).waitFor({ timeout: 30000 }).catch(async () => assert.fail(`${path}: ${await page.locator('body').innerText()} ${errors}`));
		assert.deepEqual(await cardIds(page), ['torch', 'door'], path);
		assert.equal(await page.getByTestId('asset-detail').count(), 0, path);
	}
	assert.deepEqual(errors, []);
});

test('search finds assets by name, pack name and author; a card opens its page with the pack credits as text', async (t) => {
	const { page } = await openLibrary(t, '/images');
	await heading(page).filter({ hasText: 'Images' }).waitFor();
	const search = page.getByRole('searchbox', { name: 'Search' });
	for (const [query, ids] of [
		['trch', ['torch']],
		['TRCH', ['torch']],
		['dungeon', ['torch']],
		['kim', ['torch']],
		['   ', ['torch', 'door']],
		['zz', []]
	]) {
		await search.fill(query);
		await page.waitForFunction((n) => document.querySelectorAll('[data-testid="asset-grid"] button[data-asset-id]').length === n, ids.length);
		assert.deepEqual(await cardIds(page), ids, query);
	}
	await assert.doesNotReject(page.getByText('No assets found.').waitFor());
	await search.fill('');
	await page.getByRole('button', { name: 'List view' }).click();
	await cards(page).first().waitFor();
	assert.equal(await page.getByRole('button', { name: 'List view' }).getAttribute('aria-pressed'), 'true');
	await cards(page).first().focus();
	await page.keyboard.press('Enter');
	await page.waitForURL(`**${ASSETS}/images/torch`);
	await heading(page).filter({ hasText: 'Edit image' }).waitFor();
	assert.deepEqual(await page.getByTestId('pack-info').locator('p').allInnerTexts(), ['From asset pack: Dungeon <b>Pack</b>', 'Author: Kim Lee', 'License: CC0']);
	await page.getByRole('button', { name: 'Back' }).click();
	await page.waitForURL(`**${ASSETS}/images`);
});

test('the player has no "+ Create" and no delete', async (t) => {
	const { page } = await openLibrary(t, '/player');
	await heading(page).filter({ hasText: 'Player' }).waitFor();
	assert.equal(await page.getByRole('button', { name: '+ Create' }).count(), 0);
	await cards(page).first().click();
	await page.locator('[data-area="player-editor"]').waitFor({ state: 'attached' });
	assert.equal(await page.getByRole('button', { name: /^Delete/ }).count(), 0);
});

async function deleteShown(page, label) {
	await page.getByRole('button', { name: label }).click();
	await page.getByRole('dialog').getByRole('button', { name: 'Delete', exact: true }).click();
}

test('deleting the default dialogue layout passes the default on, the last one leaves none', async (t) => {
	const { page } = await openLibrary(t, '/dialogue-layouts/d1');
	await page.getByText('Default layout').waitFor();
	await deleteShown(page, 'Delete dialogue layout');
	await page.waitForURL(`**${ASSETS}/dialogue-layouts`);
	await waitForStory(page, (story) => story.gameUI.dialogLayouts.length === 1 && story.gameUI.defaultDialogLayoutId === 'd2');
	await cards(page).first().click();
	await page.getByText('Default layout').waitFor();
	await deleteShown(page, 'Delete dialogue layout');
	const story = await waitForStory(page, (s) => s.gameUI.dialogLayouts.length === 0);
	assert.equal(story.gameUI.defaultDialogLayoutId, null);
});

test('"+ Create" in dialogue layouts adds the next numbered layout and opens it, keeping the default', async (t) => {
	const { page } = await openLibrary(t, '/dialogue-layouts');
	await heading(page).filter({ hasText: 'Dialogue layouts' }).waitFor();
	await page.getByRole('button', { name: '+ Create' }).click();
	const story = await waitForStory(page, (s) => s.gameUI.dialogLayouts.length === 3);
	const added = story.gameUI.dialogLayouts[2];
	assert.equal(added.name, 'Dialogue Layout 3');
	assert.equal(story.gameUI.defaultDialogLayoutId, 'd1');
	await page.waitForURL(`**${ASSETS}/dialogue-layouts/${added.id}`);
	await page.getByRole('button', { name: 'Set as default' }).click();
	await waitForStory(page, (s) => s.gameUI.defaultDialogLayoutId === added.id);
});

test('deleting a map object removes its placements on every map', async (t) => {
	const { page } = await openLibrary(t, '/map-objects/barrel');
	await heading(page).filter({ hasText: 'Edit map object' }).waitFor();
	await deleteShown(page, 'Delete map object');
	await page.waitForURL(`**${ASSETS}/map-objects`);
	const story = await waitForStory(page, (s) => s.mapObjects.length === 1);
	assert.deepEqual(story.mapObjects.map((o) => o.id), ['crate']);
	assert.deepEqual(story.maps.map((m) => (m.mapObjects ?? []).map((p) => p.id)), [[], ['p3']]);
});

test('every edit on an asset page reaches the story at once; opening one adds only the missing type', async (t) => {
	const { page } = await openLibrary(t, '/map-objects/crate');
	await heading(page).filter({ hasText: 'Edit map object' }).waitFor();
	const opened = await waitForStory(page, (s) => s.mapObjects?.[1]?.type === 'static');
	assert.deepEqual(opened.mapObjects[1], { ...STORY.mapObjects[1], type: 'static' });
	await page.getByRole('textbox', { name: 'Map object name' }).fill('Big crate');
	await waitForStory(page, (s) => s.mapObjects[1].name === 'Big crate');
	const depth = page.getByRole('spinbutton', { name: 'Depth sorting origin (%)' });
	await depth.fill('40');
	await depth.press('Tab');
	const story = await waitForStory(page, (s) => s.mapObjects[1].depthOrigin === 40);
	assert.equal(story.mapObjects[1].name, 'Big crate');
});

/** Drops a small generated PNG on the named drop zone, as a file manager does. */
async function dropPng(page, label, name) {
	await page.getByRole('group', { name: label }).waitFor();
	await page.evaluate(
		async ({ label, name }) => {
			const canvas = document.createElement('canvas');
			canvas.width = 64;
			canvas.height = 32;
			const context = canvas.getContext('2d');
			context.fillStyle = '#c33';
			context.fillRect(0, 0, 64, 32);
			const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
			const data = new DataTransfer();
			data.items.add(new File([blob], name, { type: 'image/png' }));
			const zone = document.querySelector(`[role="group"][aria-label="${label}"]`);
			zone.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
		},
		{ label, name }
	);
}

test('"+ Create" opens the wizard: a new image opens its page, a new tileset stays on the list', async (t) => {
	const { page, errors } = await openLibrary(t, '/images');
	await heading(page).filter({ hasText: 'Images' }).waitFor();
	await page.getByRole('button', { name: '+ Create' }).click();
	await dropPng(page, 'Drop or paste image', 'lantern.png');
	await page.getByRole('button', { name: 'Create image' }).click();
	const withImage = await waitForStory(page, (s) => s.images?.length === 4);
	const image = withImage.images[3];
	assert.equal(image.name, 'lantern');
	await page.waitForURL(`**${ASSETS}/images/${image.id}`);
	await heading(page).filter({ hasText: 'Edit image' }).waitFor();

	await page.goto(`${site.origin}${ASSETS}/tilesets`);
	await heading(page).filter({ hasText: 'Tilesets' }).waitFor();
	await page.getByRole('button', { name: '+ Create' }).click();
	await dropPng(page, 'Drop or paste tileset image', 'forest.png');
	await page.getByRole('button', { name: 'Create tileset' }).click();
	await waitForStory(page, (s) => s.terrainTilesets?.length === 1);
	await cards(page).first().waitFor();
	assert.ok(page.url().endsWith(`${ASSETS}/tilesets`));
	assert.deepEqual(errors, []);
});

test('"+ Create new Animation" in an open picker makes the new animation the active option and the value', async (t) => {
	const { page, errors } = await openLibrary(t, '/animations');
	await heading(page).filter({ hasText: 'Animations' }).waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/maps/map-one`);
	const panel = page.getByTestId('map-editor-panel');
	await panel.getByRole('tab', { name: 'Events' }).click();
	await panel.getByRole('button', { name: '+ Action...' }).first().click();
	await page.getByRole('dialog', { name: 'Add game action' }).getByRole('button', { name: /Play player animation/ }).first().click();

	const trigger = page.locator('[data-parameter="animationId"] [role="combobox"]');
	await trigger.click();
	await page.getByRole('listbox').waitFor();
	await page.getByRole('button', { name: '+ Create new Animation' }).click();
	await page.getByRole('radio', { name: 'Static' }).check();
	await dropPng(page, 'Drop or paste image', 'bell.png');
	await page.getByRole('button', { name: 'Create', exact: true }).click();

	const saved = await waitForStory(page, (s) => s.animations?.length === 3 && s.maps[0].initialActions?.[0]?.animationId);
	const created = saved.animations[2];
	assert.equal(saved.maps[0].initialActions[0].animationId, created.id);
	assert.deepEqual(saved.player.animations, [created.id], 'the new animation joins the player');
	const active = page.locator(`#${await trigger.getAttribute('aria-activedescendant')}`);
	assert.equal((await active.textContent()).trim(), created.name);
	assert.ok(await active.isVisible());
	assert.deepEqual(errors, []);
});

test('small pixel art fills its card with sharp pixels, and no card ends in an empty band', async (t) => {
	const { page } = await openEditorPage(site, t, { localStorage: starterShown(EXAMPLE_FOLDER) });
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').first().waitFor();
	for (const [slug, names] of [
		['map-objects', ['Lantern post', 'Cottage', 'Signpost']],
		['player', ['Player']]
	]) {
		await page.goto(`${site.origin}/editor/${EXAMPLE_FOLDER}/project-assets/${slug}`);
		for (const name of names) {
			const card = cards(page).filter({ hasText: name });
			// The drawing: an image once loaded, or an animation strip once its frames are known.
			const drawn = card.locator('img[alt="Asset preview"], [data-frame]');
			await page.waitForFunction(
				(element) => (element.tagName === 'IMG' ? element.complete && element.naturalWidth > 0 : element.style.backgroundSize !== ''),
				await drawn.elementHandle()
			);
			const shown = await card.evaluate((button) => {
				const element = button.querySelector('img[alt="Asset preview"], [data-frame]');
				const picture = element.getBoundingClientRect();
				const box = element.closest('.bg-base-200').getBoundingClientRect();
				// An image's own pixels are inside its element, centred by object-fit.
				const scale = element.tagName === 'IMG' ? Math.min(picture.width / element.naturalWidth, picture.height / element.naturalHeight) : 1;
				const width = element.tagName === 'IMG' ? element.naturalWidth * scale : picture.width;
				const height = element.tagName === 'IMG' ? element.naturalHeight * scale : picture.height;
				return {
					fills: Math.max(width / box.width, height / box.height),
					rendering: getComputedStyle(element).imageRendering,
					band: button.getBoundingClientRect().bottom - button.querySelector('span').getBoundingClientRect().bottom
				};
			});
			assert.ok(shown.fills > 0.95, `${name} fills ${Math.round(shown.fills * 100)} % of its preview box`);
			assert.equal(shown.rendering, 'pixelated', name);
			assert.ok(shown.band < 8, `${name}: ${shown.band} px of card under its name`);
		}
	}
});
