// Asset packs as a user meets them: production build, browser storage back end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import JSZip from 'jszip';
import { openEditorPage, starterShown, startEditorSite, storyText, waitForStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const PROJECT_ID = 'fa11ed00';
const FOLDER = `qm_${PROJECT_ID}_packs`;
// A 1 × 1 PNG, so previews have something real to draw.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

const MANIFEST = {
	formatVersion: 2,
	name: 'Forest pack',
	description: 'Trees and friends',
	author: 'Ann',
	assets: {
		images: [{ id: 'sky', name: 'Sky', url: 'images/sky-sky.png' }],
		animations: [{ id: 'walk', name: 'Walk', url: 'animations/walk-walk.png', frameWidth: 1, frameHeight: 1, frameRate: 4, margin: 0, spacing: 0 }],
		audio: [],
		tilesets: [{ id: 'grass', name: 'Grass', tileSize: 16, src: 'tilesets/grass-grass.png' }],
		autotiles: [],
		mapObjects: [{ id: 'tree', name: 'Tree', src: 'map-objects/tree-tree.png' }],
		npcs: [{ id: 'ann', name: 'Ann', key: 'ann', description: '', animations: ['walk'], animationSet: { up: 'walk', down: 'walk', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' } }]
	}
};

async function packBytes(files) {
	const zip = new JSZip();
	for (const [name, content] of Object.entries(files)) zip.file(name, content);
	return zip.generateAsync({ type: 'nodebuffer' });
}

const forestPack = () =>
	packBytes({
		'images/sky-sky.png': PNG,
		'animations/walk-walk.png': PNG,
		'tilesets/grass-grass.png': PNG,
		'map-objects/tree-tree.png': PNG,
		'pack.json': JSON.stringify(MANIFEST, null, 2)
	});

/** A project on the browser back end; `marked` leaves the first-time starter dialog out. */
async function openProject(t, { marked = true, route } = {}) {
	const opened = await openEditorPage(site, t, { localStorage: marked ? starterShown(FOLDER) : {} });
	const { page } = opened;
	if (route) await route(opened.context);
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, text]) => qmDisk.write(file, text), [`${FOLDER}/story.json`, storyText('s1', 'Packs', 3)]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}/settings`);
	await page.getByRole('button', { name: 'Import pack' }).waitFor();
	return opened;
}

/** Drops a file on the visible pack drop zone the way a file manager does. */
async function dropPack(page, bytes, name = 'forest.qmpack') {
	await page.evaluate(
		([data, fileName]) => {
			const zone = [...document.querySelectorAll('dialog[open] [role="group"][aria-label="Drop your asset pack (.qmpack)"]')][0];
			const transfer = new DataTransfer();
			transfer.items.add(new File([new Uint8Array(data)], fileName, { type: 'application/x-qmpack' }));
			zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
		},
		[[...bytes], name]
	);
}

const cardNames = (dialog) => dialog.getByTestId('pack-card').locator('span.line-clamp-2').allTextContents();

test('a dropped pack is browsed, searched and added to the project', async (t) => {
	const { page, errors } = await openProject(t);
	await page.getByRole('button', { name: 'Import pack' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import asset pack' });
	await dialog.getByText('Drop an exported asset pack').waitFor();
	await dropPack(page, await forestPack());
	await dialog.getByRole('heading', { name: 'Forest pack' }).waitFor();
	assert.deepEqual(await cardNames(dialog), ['Grass', 'Tree', 'Ann', 'Sky']);

	await dialog.getByPlaceholder('Search assets').fill('TR');
	assert.deepEqual(await cardNames(dialog), ['Tree']);
	await dialog.getByPlaceholder('Search assets').fill('');
	await dialog.getByRole('button', { name: 'Images' }).click();
	assert.deepEqual(await cardNames(dialog), ['Sky']);
	await dialog.getByRole('button', { name: 'Images' }).click();

	const tree = dialog.getByTestId('pack-card').filter({ hasText: 'Tree' });
	await tree.hover();
	await tree.getByRole('button', { name: 'Add' }).click();
	await tree.getByText('Added').waitFor();
	await page.getByText('Imported Tree').waitFor();

	await dialog.getByRole('button', { name: 'Add all (3)' }).click();
	const confirm = page.locator('dialog[open]').filter({ hasText: 'This will add 3 assets to your project. Are you sure?' }).last();
	await confirm.getByRole('heading', { name: 'Add all assets' }).waitFor();
	await confirm.getByRole('button', { name: 'Add all', exact: true }).click();
	await page.getByText('Imported 3 assets.').waitFor();
	assert.equal(await dialog.getByText('Added').count(), 4);

	const story = await waitForStory(page, FOLDER, (s) => (s.characters ?? []).length === 1);
	assert.deepEqual(story.mapObjects.map((o) => [o.id, o.metadata.packName]), [['tree', 'Forest pack']]);
	assert.deepEqual(story.animations.map((a) => [a.id, a.hidden]), [['walk', true]]);
	assert.deepEqual(story.terrainTilesets.map((x) => x.id), ['grass']);
	assert.deepEqual(story.images.map((x) => x.id), ['sky']);
	const files = await page.evaluate((folder) => qmDisk.list(`${folder}/assets`), FOLDER);
	assert.ok(files.includes(story.mapObjects[0].src), 'the map object file is in the project');
	assert.deepEqual(errors, []);
});

/** A pack of nothing but `count` images, each a real PNG. */
function manyImages(count) {
	const images = Array.from({ length: count }, (_, i) => ({ id: `img${i}`, name: `Image ${i}`, url: `images/img${i}.png` }));
	const files = Object.fromEntries(images.map((image) => [image.url, PNG]));
	const assets = { images, animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [] };
	return { ids: images.map((image) => image.id), bytes: packBytes({ ...files, 'pack.json': JSON.stringify({ ...MANIFEST, assets }) }) };
}

async function addAllAndWait(page, dialog, ids) {
	await dialog.getByRole('button', { name: `Add all (${ids.length})` }).click();
	const confirm = page.locator('dialog[open]').filter({ hasText: 'This will add' }).last();
	await confirm.getByRole('button', { name: 'Add all', exact: true }).click();
	await page.getByText(`Imported ${ids.length} assets.`).waitFor();
	await dialog.getByRole('button', { name: 'Add all (0)' }).waitFor();
	const story = await waitForStory(page, FOLDER, (s) => (s.images ?? []).length === ids.length);
	assert.deepEqual(story.images.map((x) => x.id), ids);
}

test('a pack of many entries draws a bounded number of cards, more as the list scrolls or the keyboard moves on, and previews those in view', async (t) => {
	const { page, errors } = await openProject(t);
	const { ids, bytes } = manyImages(300);
	await page.getByRole('button', { name: 'Import pack' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import asset pack' });
	await dropPack(page, await bytes);
	const cards = dialog.getByTestId('pack-card');
	await cards.filter({ hasText: 'Image 0' }).locator('img[src^="blob:"]').waitFor();
	const drawnAtFirst = await cards.count();
	assert.ok(drawnAtFirst >= 12 && drawnAtFirst <= 64, `${drawnAtFirst} cards drawn at first`);
	assert.ok((await dialog.locator('img[src^="blob:"]').count()) < drawnAtFirst, 'only cards in view have previews');

	// Tabbing past the last card drawn reaches the next one.
	await cards.nth(drawnAtFirst - 1).getByRole('button', { name: 'Add' }).focus();
	await page.keyboard.press('Tab');
	const focused = await page.evaluate(() => document.activeElement?.closest('[data-testid="pack-card"]')?.textContent ?? '');
	assert.match(focused, new RegExp(`^\\s*Image ${drawnAtFirst}\\s`));

	const last = cards.filter({ hasText: 'Image 299' });
	for (let i = 0; i < ids.length && (await last.count()) === 0; i++) await cards.last().scrollIntoViewIfNeeded();
	await last.locator('img[src^="blob:"]').waitFor();
	assert.equal(await cards.count(), ids.length);
	assert.deepEqual(errors, []);
});

test('a pack of many entries is added whole before its list is scrolled', async (t) => {
	const { page, errors } = await openProject(t);
	const { ids, bytes } = manyImages(300);
	await page.getByRole('button', { name: 'Import pack' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import asset pack' });
	await dropPack(page, await bytes);
	await addAllAndWait(page, dialog, ids);
	assert.ok((await dialog.getByTestId('pack-card').count()) <= 64, 'the list is still drawn only near the view');
	assert.deepEqual(errors, []);
});

test('a pack dropped 200 ms after opening stays; a zip-slip pack and a bomb are refused in the upload view', async (t) => {
	const { page } = await openProject(t);
	await page.getByRole('button', { name: 'Import pack' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import asset pack' });

	const slip = await packBytes({ 'pack.json': JSON.stringify(MANIFEST), 'xx/evil.png': PNG });
	const patched = Buffer.from(slip.toString('latin1').replaceAll('xx/evil.png', '../evil.png'), 'latin1');
	await dropPack(page, patched, 'slip.qmpack');
	await dialog.getByText('Import failed: unsafe entry name "../evil.png"').waitFor();

	// A small file of many entries that each unpack to a mebibyte of zeros.
	const bomb = new JSZip();
	bomb.file('pack.json', JSON.stringify(MANIFEST));
	const zeros = Buffer.alloc(1 << 20);
	for (let i = 0; i < 100; i++) bomb.file(`images/z${i}.png`, zeros);
	const bombBytes = await bomb.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
	assert.ok(bombBytes.length < 200_000);
	await dropPack(page, bombBytes, 'bomb.qmpack');
	await dialog.getByText('Import failed: the pack unpacks too large').waitFor();

	await dialog.getByText('Close', { exact: true }).click();
	await page.getByRole('button', { name: 'Import pack' }).click();
	await page.waitForTimeout(200);
	await dropPack(page, await forestPack());
	await dialog.getByRole('heading', { name: 'Forest pack' }).waitFor();
	await page.waitForTimeout(1300);
	assert.equal(await dialog.getByRole('heading', { name: 'Forest pack' }).isVisible(), true);
});

test('a starter pack chosen twice is downloaded once', async (t) => {
	let downloads = 0;
	const route = async (context) => {
		await context.route(`${site.origin}/_app/env.js`, (r) =>
			r.fulfill({ contentType: 'text/javascript', body: `export const env=${JSON.stringify({ PUBLIC_ASSET_PACK_STARTER_BASE_URL: `${site.origin}/starter/list` })}` })
		);
		await context.route(`${site.origin}/starter/list`, (r) =>
			r.fulfill({ json: { assetPacks: [{ name: 'Forest', author: 'Ann', thumbnail: '', packFile: 'files/forest.qmpack' }, { name: 'Bad', author: 5, thumbnail: '', packFile: 'x' }] } })
		);
		const bytes = await forestPack();
		await context.route(`${site.origin}/starter/files/forest.qmpack`, (r) => {
			downloads++;
			return r.fulfill({ body: bytes, contentType: 'application/x-qmpack' });
		});
	};
	const { page } = await openProject(t, { route });
	await page.getByRole('button', { name: 'Browse assets' }).click();
	const dialog = page.getByRole('dialog', { name: 'Starter assets' });
	await dialog.getByText('By Ann').waitFor();
	assert.equal(await dialog.getByTestId('starter-pack').count(), 1);
	await dialog.getByTestId('starter-pack').click();
	await dialog.getByRole('heading', { name: 'Forest pack' }).waitFor();
	await dialog.getByRole('button', { name: 'Back' }).click();
	await dialog.getByTestId('starter-pack').click();
	await dialog.getByRole('heading', { name: 'Forest pack' }).waitFor();
	assert.equal(downloads, 1);
});

test('a new project offers the starter assets once; closing remembers it and points to them', async (t) => {
	const { page } = await openProject(t, { marked: false });
	const dialog = page.getByRole('dialog', { name: 'Add starter assets for your project' });
	await dialog.getByText('No starter packs available.').waitFor();
	await dialog.getByText('Close', { exact: true }).click();
	const toast = page.getByRole('alert').filter({ hasText: 'Starter assets can always be found in project settings.' });
	await toast.waitFor();
	assert.equal(await page.evaluate((id) => localStorage.getItem(`qm-starter-packs-shown-${id}`), PROJECT_ID), '1');

	await toast.getByRole('button', { name: 'Browse assets' }).click();
	await page.getByRole('dialog', { name: 'Starter assets' }).waitFor();
	// The request leaves the address once the navigation that brought it has settled.
	await page.waitForURL((url) => !url.searchParams.has('openStarterAssets'));

	await page.reload();
	await page.getByRole('button', { name: 'Import pack' }).waitFor();
	await page.waitForTimeout(300);
	assert.equal(await page.getByRole('dialog', { name: 'Add starter assets for your project' }).isVisible(), false);
});
