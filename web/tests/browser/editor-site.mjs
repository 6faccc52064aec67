// The production editor build in headless Chromium on the browser storage back end: the folder
// picker hands out a folder of the origin-private file system, and each page gets a fresh profile.
import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static-server.mjs';

export const editorBuild = new URL('../../../build/web/', import.meta.url).pathname;

/** Runs in the page before its scripts: the stub picker and raw access to the picked folder. */
function pageSetup() {
	const projects = async () => (await navigator.storage.getDirectory()).getDirectoryHandle('Projects', { create: true });
	window.showDirectoryPicker = async () => projects();
	async function folderOf(parts, create) {
		let folder = await projects();
		for (const part of parts) folder = await folder.getDirectoryHandle(part, { create });
		return folder;
	}
	const split = (path) => [path.split('/').slice(0, -1), path.split('/').at(-1)];
	window.qmDisk = {
		async read(path) {
			const [parents, name] = split(path);
			try {
				return await (await (await (await folderOf(parents, false)).getFileHandle(name)).getFile()).text();
			} catch {
				return null;
			}
		},
		async write(path, text) {
			const [parents, name] = split(path);
			const file = await (await folderOf(parents, true)).getFileHandle(name, { create: true });
			const writable = await file.createWritable();
			await writable.write(text);
			await writable.close();
		},
		async remove(path) {
			const [parents, name] = split(path);
			await (await folderOf(parents, false)).removeEntry(name, { recursive: true });
		},
		mkdir: (path) => folderOf(path.split('/'), true),
		async list(path = '') {
			const names = [];
			for await (const name of (await folderOf(path.split('/').filter(Boolean), false)).keys()) names.push(name);
			return names.sort();
		}
	};
}

export async function startEditorSite() {
	const server = await serveFolder(editorBuild, { fallback: 'index.html' });
	const browser = await launchChromium();
	return {
		origin: server.origin,
		browser,
		async close() {
			await browser.close();
			await server.close();
		}
	};
}

/**
 * A page of a fresh browser profile with the stub picker; `requests` records every URL asked for,
 * `errors` every uncaught page error.
 */
export async function openEditorPage(site, t, { localStorage = {}, userAgent } = {}) {
	const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 }, userAgent });
	t.after(() => context.close());
	await context.addInitScript(pageSetup);
	await context.addInitScript((entries) => {
		if (sessionStorage.getItem('qm-test-seeded')) return;
		sessionStorage.setItem('qm-test-seeded', '1');
		for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
	}, localStorage);
	const page = await context.newPage();
	const requests = [];
	const errors = [];
	page.on('request', (request) => requests.push(request.url()));
	page.on('pageerror', (error) => errors.push(error.message));
	return { context, page, requests, errors };
}

/** Story JSON as the editor stores it, with the given schema version. */
export const storyText = (storyId, storyName, schemaVersion = 3, extra = {}) =>
	JSON.stringify(
		{
			storyName,
			maps: [{ id: 'map-one', name: 'One' }],
			player: { startingMap: 'map-one' },
			metadata: { storyId, schemaVersion, qmMakerVersion: '0.25.0', lastUpdated: Date.now() },
			...extra
		},
		null,
		2
	);

/** The folder the example project is seeded into. */
export const EXAMPLE_FOLDER = 'qm_mirefield0001_mirefield';

/** Browser storage marking the first-time starter dialog of these project folders as shown. */
export const starterShown = (...folders) =>
	Object.fromEntries(folders.map((folder) => [`qm-starter-packs-shown-${/^qm_([a-z0-9]+)_/.exec(folder)?.[1] ?? folder}`, '1']));

/** The project's stored story once `check` holds; a file autosave is replacing reads as not yet. */
export async function waitForStory(page, folder, check) {
	for (let i = 0; i < 100; i++) {
		const text = await page.evaluate((f) => qmDisk.read(`${f}/story.json`), folder);
		let story = null;
		try {
			story = JSON.parse(text);
		} catch {
			// being replaced
		}
		if (story && check(story)) return story;
		await page.waitForTimeout(100);
	}
	throw new Error('the stored story never reached the expected state');
}
