// The asset pack maker as an author meets it: production build, headless Chromium, the real
// origin-private file system.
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

const SETTINGS = '/asset-pack-maker/asset-pack-settings';
const EMPTY_ASSETS = { images: [], animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [] };

/** A maker page without a save-file picker, so "Save pack" downloads. */
async function openMaker(t, path = '/asset-pack-maker') {
	const opened = await openEditorPage(site, t);
	await opened.context.addInitScript(() => {
		delete window.showSaveFilePicker;
		window.qmMaker = {
			async folder(create = false) {
				return (await navigator.storage.getDirectory()).getDirectoryHandle('qm-asset-pack-maker', { create });
			},
			async manifest() {
				try {
					return JSON.parse(await (await (await (await this.folder()).getFileHandle('pack.json')).getFile()).text());
				} catch {
					return null;
				}
			},
			async writeManifest(value) {
				const file = await (await this.folder(true)).getFileHandle('pack.json', { create: true });
				const writable = await file.createWritable();
				await writable.write(JSON.stringify(value));
				await writable.close();
			},
			async files() {
				const out = [];
				const walk = async (dir, at) => {
					for await (const [name, handle] of dir.entries()) {
						if (handle.kind === 'directory') await walk(handle, `${at}${name}/`);
						else out.push(`${at}${name}`);
					}
				};
				try {
					await walk(await this.folder(), '');
				} catch {
					// no folder yet
				}
				return out.sort();
			},
			/** Files as a file manager drops or a clipboard pastes them; images are drawn here. */
			async files_(specs) {
				const make = async (spec) => {
					if (!spec.width) return new File([spec.text ?? 'x'], spec.name, { type: spec.type ?? '' });
					const canvas = new OffscreenCanvas(spec.width, spec.height);
					const g = canvas.getContext('2d');
					g.fillStyle = '#3a6';
					g.fillRect(0, 0, spec.width, spec.height);
					g.fillStyle = '#a36';
					for (let x = 0; x < spec.width; x += 16) g.fillRect(x, 0, 8, 8);
					return new File([await canvas.convertToBlob({ type: 'image/png' })], spec.name, { type: 'image/png' });
				};
				const data = new DataTransfer();
				for (const spec of specs) data.items.add(spec.bytes ? new File([new Uint8Array(spec.bytes)], spec.name, { type: spec.type }) : await make(spec));
				return data;
			},
			async drop(selector, specs) {
				const data = await this.files_(specs);
				const target = document.querySelector(selector);
				for (const type of ['dragenter', 'dragover', 'drop']) target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true, clientX: 400, clientY: 300 }));
			}
		};
	});
	await opened.page.goto(`${site.origin}${path}`);
	return opened;
}

const LIST = '[data-testid="maker-asset-list"]';
const manifestOf = (page) => page.evaluate(() => qmMaker.manifest());
/** The stored manifest once `check` holds for it. */
async function waitForManifest(page, check) {
	for (let i = 0; i < 200; i++) {
		const manifest = await manifestOf(page);
		if (manifest !== null && check(manifest)) return manifest;
		await page.waitForTimeout(50);
	}
	throw new Error(`the stored manifest never met ${check}`);
}

async function goToCategory(page, label) {
	await page.getByRole('navigation').getByRole('link', { name: label }).click();
	await page.getByRole('heading', { name: label, level: 1 }).waitFor();
}

test('a first visit lands on the settings page with the empty manifest stored', async (t) => {
	const { page, errors } = await openMaker(t);
	await page.waitForURL(`**${SETTINGS}`);
	await page.getByRole('heading', { name: 'Asset pack', level: 1 }).waitFor();
	assert.deepEqual(await waitForManifest(page, () => true), { formatVersion: 2, name: '', assets: EMPTY_ASSETS });
	// The blank page the browser opened with, then the settings page: the bare address was replaced.
	assert.equal(await page.evaluate(() => history.length), 2);
	assert.deepEqual(errors, []);
});

test('an author builds a pack and saves it as my-pack.qmpack', async (t) => {
	const { page, errors } = await openMaker(t);
	await page.getByLabel('Pack name').fill('My Pack!');
	await page.getByLabel('Pack name').press('Tab');
	const license = page.getByRole('combobox', { name: 'License' });
	await license.fill('cc');
	assert.equal(await page.getByRole('option').count(), 6);
	await page.getByRole('option', { name: 'CC-BY 4.0' }).click();
	await waitForManifest(page, (m) => m.name === 'My Pack!' && m.license === 'CC-BY 4.0');

	await goToCategory(page, 'Images');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'Red Chest.png', width: 16, height: 16 }]), LIST);
	const imageDialog = page.locator('dialog[open]');
	await imageDialog.getByRole('heading', { name: 'Create Image' }).waitFor();
	await page.waitForFunction(() => document.querySelector('dialog[open] input[aria-label="Image name"]')?.value === 'Red Chest');
	await imageDialog.getByRole('button', { name: 'Create image' }).click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();
	assert.match(page.url(), /\/asset-pack-maker\/images\/[^/]+$/);
	await page.getByRole('button', { name: 'Back' }).click();

	await goToCategory(page, 'Animations');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'walk.png', width: 64, height: 16 }]), LIST);
	const animationDialog = page.locator('dialog[open]');
	await animationDialog.getByRole('heading', { name: 'Add sprite sheet' }).waitFor();
	await animationDialog.getByRole('button', { name: 'Define animations' }).click();
	await animationDialog.getByRole('button', { name: 'Create animations' }).click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();

	await goToCategory(page, 'NPCs');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'Ann.png', width: 16, height: 32 }]), LIST);
	const npcDialog = page.locator('dialog[open]');
	await npcDialog.getByRole('heading', { name: 'Create NPC' }).waitFor();
	await npcDialog.getByRole('radio', { name: 'Static' }).check();
	await npcDialog.getByRole('button', { name: 'Create NPC' }).click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();

	await goToCategory(page, 'Tilesets');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'grass.png', width: 64, height: 64 }]), LIST);
	await page.locator('dialog[open]').getByRole('button', { name: 'Create tileset' }).click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();

	await goToCategory(page, 'Autotiles');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'marsh.png', width: 80, height: 48 }]), LIST);
	const autotileCreate = page.locator('dialog[open]').getByRole('button', { name: 'Create autotile' });
	await page.waitForFunction(() => !document.querySelector('dialog[open] .btn-primary')?.disabled);
	await autotileCreate.click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();

	await goToCategory(page, 'Map objects');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'tree.png', width: 16, height: 32 }]), LIST);
	const objectDialog = page.locator('dialog[open]');
	await objectDialog.getByRole('button', { name: 'Configure' }).click();
	await objectDialog.getByRole('button', { name: 'Create map object' }).click();
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();

	await goToCategory(page, 'Images');
	await page.getByPlaceholder('Search assets').fill('zzz');
	await page.getByText('No assets found.').waitFor();
	await page.getByPlaceholder('Search assets').fill('CHEST');
	await page.locator(`${LIST} [data-asset-id]`).first().waitFor();
	await page.getByRole('button', { name: 'List view' }).click();
	assert.equal(await page.getByRole('button', { name: 'List view' }).getAttribute('aria-pressed'), 'true');
	assert.deepEqual(await page.locator(`${LIST} [data-asset-id]`).allTextContents().then((t) => t.map((s) => s.trim())), ['Red Chest']);

	const stored = await waitForManifest(page, (m) => m.assets.mapObjects.length === 1);
	const files = await page.evaluate(() => qmMaker.files());
	assert.ok(files.some((f) => /^assets\/autotile\/[0-9a-z]+-blob$/.test(f)), 'the generated tileset was stored');
	assert.deepEqual(
		Object.fromEntries(Object.entries(stored.assets).map(([list, records]) => [list, records.length])),
		{ images: 1, animations: 2, audio: 0, tilesets: 1, autotiles: 1, mapObjects: 1, npcs: 1 }
	);
	const [npc] = stored.assets.npcs;
	assert.equal(npc.name, 'Ann');
	assert.deepEqual([npc.animationSet.up, npc.animationSet.idleDown], [npc.animations[0], '']);

	await page.getByRole('navigation').getByRole('link', { name: 'Asset pack' }).click();
	await page.getByRole('button', { name: 'Save pack' }).click();
	const download = page.waitForEvent('download');
	await page.locator('dialog[open]').getByRole('button', { name: 'Save pack' }).click();
	const saved = await download;
	assert.equal(saved.suggestedFilename(), 'my-pack.qmpack');
	await page.getByText('Pack exported.').waitFor();
	const zip = await JSZip.loadAsync(await (await saved.createReadStream()).toArray().then(Buffer.concat));
	const names = Object.keys(zip.files);
	assert.equal(names.at(-1), 'pack.json');
	const manifest = JSON.parse(await zip.file('pack.json').async('string'));
	assert.equal(manifest.name, 'My Pack!');
	const referenced = [
		...manifest.assets.images.map((r) => r.url),
		...manifest.assets.animations.map((r) => r.url),
		...manifest.assets.tilesets.map((r) => r.src),
		...manifest.assets.mapObjects.map((r) => r.src),
		...manifest.assets.autotiles.flatMap((r) => [r.terrainSrc, r.autoTilesetSrc])
	];
	assert.equal(referenced.length, 7);
	for (const path of referenced) assert.ok(names.includes(path), `${path} is in the pack`);
	assert.deepEqual(errors, []);

	const story = await importIntoProject(t, await zip.generateAsync({ type: 'nodebuffer' }));
	assert.deepEqual(
		[story.images, story.terrainTilesets, story.terrains, story.mapObjects, story.characters].map((list) => list.map((r) => r.name)),
		[['Red Chest'], ['grass'], ['marsh'], ['tree'], ['Ann']]
	);
	assert.equal(story.animations.length, 2);
});

/** Adds every asset of a pack to a new project on the browser back end; resolves with its story. */
async function importIntoProject(t, bytes) {
	const folder = 'qm_fa11ed01_maker';
	const { page } = await openEditorPage(site, t, { localStorage: starterShown(folder) });
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, text]) => qmDisk.write(file, text), [`${folder}/story.json`, storyText('s1', 'Made', 3)]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Made').first().waitFor();
	await page.goto(`${site.origin}/editor/${folder}/settings`);
	await page.getByRole('button', { name: 'Import pack' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import asset pack' });
	await dialog.getByText('Drop an exported asset pack').waitFor();
	await page.evaluate((data) => {
		const zone = document.querySelector('dialog[open] [role="group"][aria-label="Drop your asset pack (.qmpack)"]');
		const transfer = new DataTransfer();
		transfer.items.add(new File([new Uint8Array(data)], 'my-pack.qmpack', { type: 'application/x-qmpack' }));
		zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
	}, [...bytes]);
	await dialog.getByRole('heading', { name: 'My Pack!' }).waitFor();
	await dialog.getByRole('button', { name: /^Add all/ }).click();
	await page.locator('dialog[open]').last().getByRole('button', { name: 'Add all', exact: true }).click();
	await page.getByText(/^Imported \d+ assets\.$/).waitFor();
	return waitForStory(page, folder, (s) => (s.characters ?? []).length === 1 && (s.terrains ?? []).length === 1);
}

test('drops that a page cannot take are refused with a toast', async (t) => {
	const { page } = await openMaker(t, '/asset-pack-maker/images');
	await page.getByRole('heading', { name: 'Images', level: 1 }).waitFor();
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'a.png', width: 16, height: 16 }, { name: 'b.png', width: 16, height: 16 }]), LIST);
	await page.getByText('Only the first file was used.').waitFor();
	await page.locator('dialog[open]').getByRole('heading', { name: 'Create Image' }).waitFor();
	await page.locator('dialog[open]').getByRole('button', { name: 'Cancel' }).click();

	await goToCategory(page, 'Audio');
	await page.evaluate((list) => qmMaker.drop(list, [{ name: 'face.png', width: 16, height: 16 }]), LIST);
	await page.getByText('This category accepts audio file only.').waitFor();
	assert.equal(await page.locator('dialog[open]').count(), 0);
	const stored = await page.evaluate(() => qmMaker.files());
	assert.deepEqual(stored.map((f) => f.replace(/\/[^/]+-a\.png$/, '/*-a.png')), ['assets/asset/*-a.png', 'pack.json'], 'only the first image was stored');
});

test('an edit reloaded 100 ms later is kept', async (t) => {
	const { page } = await openMaker(t);
	await page.getByLabel('Pack name').waitFor();
	await page.getByLabel('Author').fill('Quick Hands');
	await page.getByLabel('Author').press('Tab');
	await page.waitForTimeout(100);
	await page.reload();
	await page.getByLabel('Author').waitFor();
	assert.equal(await page.getByLabel('Author').inputValue(), 'Quick Hands');
	await waitForManifest(page, (m) => m.author === 'Quick Hands');
});

test('a stored manifest of another version shows the failure box until Reset, without touching storage', async (t) => {
	const { page } = await openMaker(t, '/');
	await page.evaluate(async () => {
		await qmMaker.writeManifest({ formatVersion: 3, name: 'Future', assets: {} });
		const assets = await (await qmMaker.folder(true)).getDirectoryHandle('assets', { create: true });
		const file = await assets.getFileHandle('old.png', { create: true });
		const writable = await file.createWritable();
		await writable.write('old');
		await writable.close();
	});
	await page.goto(`${site.origin}/asset-pack-maker/images`);
	const box = page.getByRole('alert').filter({ hasText: 'Failed to load maker project' });
	await box.getByText('Unsupported asset pack format version: 3').waitFor();
	await page.waitForTimeout(600);
	assert.deepEqual(await manifestOf(page), { formatVersion: 3, name: 'Future', assets: {} });
	assert.deepEqual(await page.evaluate(() => qmMaker.files()), ['assets/old.png', 'pack.json']);

	await box.getByRole('button', { name: 'Reset' }).click();
	await page.locator('dialog[open]').getByRole('button', { name: 'Clear asset pack' }).click();
	await page.getByRole('heading', { name: 'Images', level: 1 }).waitFor();
	assert.deepEqual(await manifestOf(page), { formatVersion: 2, name: '', assets: EMPTY_ASSETS });
	assert.deepEqual(await page.evaluate(() => qmMaker.files()), ['pack.json']);
});

test('an empty manifest, as a first save cut short leaves it, is set aside; the maker opens and keeps the files', async (t) => {
	const { page, errors } = await openMaker(t, '/');
	await page.evaluate(async () => {
		const folder = await qmMaker.folder(true);
		await folder.getFileHandle('pack.json', { create: true });
		const assets = await folder.getDirectoryHandle('assets', { create: true });
		const writable = await (await assets.getFileHandle('old.png', { create: true })).createWritable();
		await writable.write('old');
		await writable.close();
	});
	await page.goto(`${site.origin}${SETTINGS}`);
	await page.getByRole('heading', { name: 'Asset pack', level: 1 }).waitFor();
	await page.getByText('The saved pack.json could not be read (it is empty). The pack starts empty; its files were kept.').waitFor();
	assert.deepEqual(await waitForManifest(page, () => true), { formatVersion: 2, name: '', assets: EMPTY_ASSETS });
	assert.deepEqual(await page.evaluate(() => qmMaker.files()), ['assets/old.png', 'pack.json', 'pack.json.damaged']);

	// Edits are stored as before, whole.
	await page.getByLabel('Pack name').fill('Again');
	await page.getByLabel('Pack name').press('Tab');
	await waitForManifest(page, (m) => m.name === 'Again');
	await page.reload();
	await page.getByRole('heading', { name: 'Asset pack', level: 1 }).waitFor();
	assert.equal(await page.getByLabel('Pack name').inputValue(), 'Again');
	assert.deepEqual(await page.evaluate(() => qmMaker.files()), ['assets/old.png', 'pack.json', 'pack.json.damaged']);
	assert.deepEqual(errors, []);
});

test('a zip-slip pack is refused in the import dialog and the working pack stays', async (t) => {
	const { page } = await openMaker(t);
	await page.getByLabel('Pack name').fill('Kept');
	await page.getByLabel('Pack name').press('Tab');
	await waitForManifest(page, (m) => m.name === 'Kept');
	const before = await page.evaluate(() => qmMaker.files());

	const zip = new JSZip();
	zip.file('pack.json', JSON.stringify({ formatVersion: 2, name: 'Evil', assets: EMPTY_ASSETS }));
	zip.file('xx/evil.png', 'x');
	const slip = Buffer.from((await zip.generateAsync({ type: 'nodebuffer' })).toString('latin1').replaceAll('xx/evil.png', '../evil.png'), 'latin1');
	await page.getByRole('button', { name: 'Import' }).click();
	const dialog = page.getByRole('dialog', { name: 'Import project' });
	await dialog.getByText('Importing will replace your current project!').waitFor();
	await page.evaluate(async (bytes) => {
		const data = await qmMaker.files_([{ name: 'slip.qmpack', type: 'application/x-qmpack', bytes }]);
		const zone = document.querySelector('dialog[open] [role="group"]');
		zone.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
	}, [...slip]);
	await dialog.getByText('slip.qmpack').waitFor();
	await dialog.getByRole('button', { name: 'Import project' }).click();
	await dialog.getByText('Import failed: unsafe entry name "../evil.png"').waitFor();
	assert.equal(await dialog.isVisible(), true);
	assert.equal((await manifestOf(page)).name, 'Kept');
	assert.deepEqual(await page.evaluate(() => qmMaker.files()), before);
});

test('the address of a hidden record shows its category page', async (t) => {
	const { page } = await openMaker(t, '/');
	await page.evaluate(() =>
		qmMaker.writeManifest({
			formatVersion: 2,
			name: 'P',
			assets: {
				images: [
					{ id: 'shown', name: 'Shown', url: '' },
					{ id: 'secret', name: 'Secret', url: '', hidden: true }
				],
				animations: [],
				audio: [],
				tilesets: [],
				autotiles: [],
				mapObjects: [],
				npcs: []
			}
		})
	);
	await page.goto(`${site.origin}/asset-pack-maker/images/secret`);
	await page.getByRole('heading', { name: 'Images', level: 1 }).waitFor();
	assert.deepEqual(await page.locator(`${LIST} [data-asset-id]`).evaluateAll((els) => els.map((e) => e.dataset.assetId)), ['shown']);
	await page.goto(`${site.origin}/asset-pack-maker/images/shown`);
	await page.getByRole('heading', { name: 'Edit asset' }).waitFor();
	await page.goto(`${site.origin}/asset-pack-maker/player/shown`);
	await page.getByRole('heading', { name: 'Asset pack', level: 1 }).waitFor();
});

test('the NPC editor sets slots, adds a portrait with its own media, refuses a bad rename and lets an animation go', async (t) => {
	const { page, errors } = await openMaker(t, '/');
	await page.evaluate(() =>
		qmMaker.writeManifest({
			formatVersion: 2,
			name: 'P',
			assets: {
				images: [],
				animations: [{ id: 'walk', name: 'Walk', url: '', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }],
				audio: [],
				tilesets: [],
				autotiles: [],
				mapObjects: [],
				npcs: [{ id: 'npc-1', name: 'Ann', key: 'ann', description: '', animations: ['walk'], portraits: [], dialogueSoundProfiles: [] }]
			}
		})
	);
	await page.goto(`${site.origin}/asset-pack-maker/npcs/npc-1`);
	await page.getByRole('heading', { name: 'Movement animations' }).waitFor();
	await page.getByRole('combobox', { name: 'Idle Down' }).selectOption('walk');
	await waitForManifest(page, (m) => m.assets.npcs[0].animationSet?.idleDown === 'walk');

	await page.getByRole('button', { name: 'Add portrait' }).click();
	const portrait = page.getByRole('dialog', { name: 'Edit portrait' });
	await portrait.getByLabel('Portrait name').waitFor();
	await page.evaluate(async () => {
		const data = await qmMaker.files_([{ name: 'smile.png', width: 16, height: 16 }]);
		document.querySelector('dialog[open] [role="group"]').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
	});
	const withMedia = await waitForManifest(page, (m) => m.assets.npcs[0].portraits[0]?.assetId);
	const [image] = withMedia.assets.images;
	assert.equal(withMedia.assets.npcs[0].portraits[0].assetId, image.id);
	assert.equal(image.hidden, true);
	const keyBefore = withMedia.assets.npcs[0].portraits[0].key;
	await portrait.getByLabel('Portrait name').fill('!!!');
	await portrait.getByLabel('Portrait name').press('Enter');
	await page.waitForTimeout(600);
	assert.equal((await manifestOf(page)).assets.npcs[0].portraits[0].key, keyBefore, 'the rename was refused');
	await portrait.getByRole('button', { name: 'Done' }).click();

	await page.getByRole('button', { name: 'Add sound profile' }).click();
	await page.getByRole('dialog', { name: 'Edit dialogue sound' }).getByRole('button', { name: 'Done' }).click();
	await waitForManifest(page, (m) => m.assets.npcs[0].dialogueSoundProfiles.length === 1);

	await page.locator('[data-testid="editable-list-row"]').filter({ hasText: 'Walk' }).hover();
	await page.getByRole('button', { name: 'Delete Walk' }).click();
	await page.locator('dialog[open]').getByRole('button', { name: 'Delete', exact: true }).click();
	const after = await waitForManifest(page, (m) => m.assets.npcs[0].animations.length === 0);
	assert.equal(after.assets.npcs[0].animationSet.idleDown, '');
	assert.deepEqual(after.assets.animations.map((a) => a.id), ['walk']);
	await goToCategory(page, 'Animations');
	await page.locator(`${LIST} [data-asset-id="walk"]`).waitFor();
	assert.deepEqual(errors, []);
});
