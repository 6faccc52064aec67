// The asset pack maker inside the desktop app: its files live in the webview's origin-private
// storage across restarts, and "Save pack" goes through the host's save dialog.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bundleForPage } from './bundle.mjs';
import { homeEnv, PAGE_HELPERS, startTestHost, tempHome } from './host-process.mjs';

const HELPERS = `${PAGE_HELPERS}
	const storedManifest = async () => {
		try {
			const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('qm-asset-pack-maker');
			return JSON.parse(await (await (await folder.getFileHandle('pack.json')).getFile()).text());
		} catch {
			return null;
		}
	};
`;

let home;
let checker;
before(async () => {
	home = tempHome();
	checker = await bundleForPage({ pack: 'packs/open-pack.ts', host: 'lib/host/services.ts' }, 'qmPackCheck');
});
after(() => home.cleanup());

async function openMakerPage(path) {
	const host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	await host.evaluate(`location.assign(${JSON.stringify(path)}); return true;`);
	await host.next('page');
	return host;
}

test('an image made in the maker is there after a restart, with its preview', async (t) => {
	const first = await openMakerPage('/asset-pack-maker/images');
	t.after(() => first.kill());
	const made = await first.evaluate(`${HELPERS}
		const writable = typeof FileSystemFileHandle.prototype.createWritable === 'function';
		const list = await until(() => document.querySelector('[data-testid="maker-asset-list"]'), 'the asset list');
		const canvas = document.createElement('canvas');
		canvas.width = 16;
		canvas.height = 16;
		canvas.getContext('2d').fillRect(0, 0, 16, 16);
		const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
		const data = new DataTransfer();
		data.items.add(new File([blob], 'Gem Stone.png', { type: 'image/png' }));
		for (const type of ['dragenter', 'dragover', 'drop']) list.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
		const dialog = await until(() => openDialog(), 'the create dialog');
		const create = await until(() => { const b = button(dialog, 'Create image'); return b && !b.disabled && b; }, 'the create button');
		create.click();
		await until(() => /\\/asset-pack-maker\\/images\\/./.test(location.pathname), 'the record page');
		const stored = await until(async () => (await storedManifest())?.assets.images[0], 'the stored image');
		return { writable, name: stored.name, url: stored.url };`);
	assert.equal(made.writable, true, 'createWritable is on');
	assert.equal(made.name, 'Gem Stone');
	assert.match(made.url, /^asset\/.+-Gem-Stone\.png$/);
	// An edit the window closes on, well within the autosave's pause, is written before it goes.
	await first.evaluate(`${HELPERS}
		const link = await until(() => document.querySelector('nav a[href$="/asset-pack-settings"]'), 'the settings link');
		link.click();
		const author = await until(() => document.querySelector('input[aria-label="Author"]'), 'the author field');
		author.value = 'Closing Hands';
		author.dispatchEvent(new Event('input', { bubbles: true }));
		author.dispatchEvent(new Event('change', { bubbles: true }));
		return true;`);
	assert.deepEqual(await first.close(), { code: 0, signal: null });

	const second = await openMakerPage('/asset-pack-maker/images');
	try {
		const shown = await second.evaluate(`${HELPERS}
			const tile = await until(() => document.querySelector('[data-testid="maker-asset-list"] [data-asset-id]'), 'the image tile');
			const img = await until(() => { const i = tile.querySelector('img'); return i && i.complete && i.naturalWidth > 0 && i; }, 'the preview');
			return { name: tile.textContent.trim(), width: img.naturalWidth, src: img.src.slice(0, 5) };`);
		assert.deepEqual(shown, { name: 'Gem Stone', width: 16, src: 'blob:' });
		assert.equal(await second.evaluate(`${HELPERS} return (await storedManifest()).author;`), 'Closing Hands');
	} finally {
		await second.close();
	}
});

test('"Save pack" writes the file chosen in the save dialog, and the pack opens with every asset', async (t) => {
	const chosen = join(home.home, 'my-pack.qmpack');
	t.after(() => rmSync(chosen, { force: true }));
	const host = await openMakerPage('/asset-pack-maker/images');
	t.after(() => host.close());
	await host.evaluate(`${HELPERS}
		await until(async () => (await storedManifest())?.assets.images.length === 1, 'the image of the first test');
		const link = await until(() => document.querySelector('nav a[href$="/asset-pack-settings"]'), 'the settings link');
		link.click();
		const name = await until(() => document.querySelector('input[aria-label="Pack name"]'), 'the name field');
		name.value = 'My Pack!';
		name.dispatchEvent(new Event('input', { bubbles: true }));
		name.dispatchEvent(new Event('change', { bubbles: true }));
		button(document, 'Save pack').click();
		button(await until(() => openDialog(), 'the confirmation'), 'Save pack').click();
		return true;`);
	host.answerDialog(chosen);
	await host.evaluate(`${HELPERS} await until(() => visibleText().includes('Pack exported.'), 'the toast'); return true;`);
	assert.ok(existsSync(chosen));
	const opened = await host.evaluate(`
		(0, eval)(${JSON.stringify(checker)});
		const { pack, host } = window.qmPackCheck;
		const bytes = await host.readFile(${JSON.stringify(chosen)});
		const { manifest, files } = await pack.openPack(new File([bytes], 'my-pack.qmpack'));
		return { name: manifest.name, images: manifest.assets.images.map((i) => [i.name, files.has(i.url)]) };`);
	assert.deepEqual(opened, { name: 'My Pack!', images: [['Gem Stone', true]] });
	assert.equal(readFileSync(chosen).subarray(0, 2).toString('latin1'), 'PK');
});
