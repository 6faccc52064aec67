// The browser storage back end in headless Chromium, over the origin-private file system: its
// handles stand in for the folder the user would pick, and each test gets a fresh browser profile.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { build } from 'esbuild';
import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static-server.mjs';

const FOLDER = 'qm_a1_castle';
const STORY = { metadata: { storyId: 'a1', schemaVersion: 3 }, name: 'Castle', maps: [] };
const NOT_AVAILABLE = ' is not available because this browser does not support File System Access API.';

let browser;
let server;
let site;
let bundle;

before(async () => {
	const entry = fileURLToPath(new URL('../../story/storage/browser.ts', import.meta.url));
	const built = await build({ entryPoints: [entry], bundle: true, format: 'iife', globalName: 'QmStorage', write: false });
	bundle = built.outputFiles[0].text;
	site = mkdtempSync(join(tmpdir(), 'qm-storage-'));
	writeFileSync(join(site, 'index.html'), '<!doctype html><title>storage</title>');
	server = await serveFolder(site);
	browser = await launchChromium();
});
after(async () => {
	await browser?.close();
	await server?.close();
	if (site) rmSync(site, { recursive: true, force: true });
});

/** Runs in the page: disk and IndexedDB inspection that bypasses the back end, and a stub picker. */
function pageHelpers() {
	async function dir(path, create = false) {
		let folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('Projects', { create: true });
		for (const part of path.split('/').filter(Boolean)) folder = await folder.getDirectoryHandle(part, { create });
		return folder;
	}
	const split = (path) => [path.split('/').slice(0, -1).join('/'), path.split('/').at(-1)];
	window.disk = {
		dir,
		async read(path) {
			const [parent, name] = split(path);
			try {
				return await (await (await (await dir(parent)).getFileHandle(name)).getFile()).text();
			} catch (error) {
				if (error.name === 'NotFoundError') return null;
				throw error;
			}
		},
		async write(path, text) {
			const [parent, name] = split(path);
			const writable = await (await (await dir(parent, true)).getFileHandle(name, { create: true })).createWritable();
			await writable.write(text);
			await writable.close();
		},
		mkdir: (path) => dir(path, true),
		async remove(path) {
			const [parent, name] = split(path);
			await (await dir(parent)).removeEntry(name, { recursive: true });
		},
		/** Every entry under the path with file contents, sorted: a snapshot to compare. */
		async tree(path = '') {
			const out = [];
			const walk = async (folder, prefix) => {
				for await (const entry of folder.values()) {
					if (entry.kind === 'directory') {
						out.push(`${prefix}${entry.name}/`);
						await walk(entry, `${prefix}${entry.name}/`);
					} else out.push(`${prefix}${entry.name}=${await (await entry.getFile()).text()}`);
				}
			};
			await walk(await dir(path), '');
			return out.sort();
		}
	};
	async function withDb(use) {
		// Opening a database that does not exist would create it without stores.
		if (!(await indexedDB.databases()).some((db) => db.name === 'qm-maker-storage')) return null;
		const db = await new Promise((resolve, reject) => {
			const request = indexedDB.open('qm-maker-storage');
			request.onsuccess = () => resolve(request.result);
			request.onerror = () => reject(request.error);
		});
		try {
			return await use(db);
		} finally {
			db.close();
		}
	}
	const shown = (record) =>
		Object.fromEntries(Object.entries(record).map(([k, v]) => [k, v instanceof FileSystemHandle ? `<dir ${v.name}>` : v]));
	window.rawDb = (storeName) =>
		withDb(
			(db) =>
				new Promise((resolve, reject) => {
					const store = db.transaction(storeName).objectStore(storeName);
					const request = store.getAll();
					request.onsuccess = () => resolve({ version: db.version, keyPath: store.keyPath, records: request.result.map(shown) });
					request.onerror = () => reject(request.error);
				})
		);
	window.rawPut = (storeName, record) =>
		withDb(
			(db) =>
				new Promise((resolve, reject) => {
					const transaction = db.transaction(storeName, 'readwrite');
					transaction.objectStore(storeName).put(record);
					transaction.oncomplete = resolve;
					transaction.onerror = () => reject(transaction.error);
				})
		);
	window.failure = async (promise) => {
		try {
			await promise;
			return null;
		} catch (error) {
			return error.message;
		}
	};
	window.fetchBytes = async (url) => {
		try {
			return [...new Uint8Array(await (await fetch(url)).arrayBuffer())];
		} catch {
			return null;
		}
	};
	window.picker = { calls: 0, result: 'root', mode: null };
	window.showDirectoryPicker = async (options) => {
		picker.calls++;
		picker.mode = options?.mode;
		if (picker.result === 'abort') throw new DOMException('The user aborted a request.', 'AbortError');
		if (picker.result === 'fail') throw new DOMException('The picker broke.', 'SecurityError');
		return dir('');
	};
	window.backend = QmStorage.createBrowserBackend();
}

async function prepare(page) {
	await page.goto(`${server.origin}/`);
	await page.addScriptTag({ content: bundle });
	await page.addScriptTag({ content: `(${pageHelpers})()` });
}

/** A page in a fresh profile (empty file system and IndexedDB), with the back end as `backend`. */
async function openStorage(t) {
	const context = await browser.newContext();
	t.after(() => context.close());
	const page = await context.newPage();
	const log = [];
	page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
	page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
	await prepare(page);
	const run = (fn, arg) => page.evaluate(fn, arg);
	return { page, log, run };
}

/** A page whose projects root is already chosen and which holds FOLDER with its story. */
async function openProject(t) {
	const opened = await openStorage(t);
	await opened.run(({ folder, story }) => backend.writeStoryData(folder, story), { folder: FOLDER, story: STORY });
	return opened;
}

test('the projects root is chosen in the picker, a cancel leaves it unset, and a reload finds it again', async (t) => {
	const { page, run } = await openStorage(t);
	const fresh = await run(async (folder) => ({
		id: backend.id,
		capabilities: backend.getCapabilities(),
		hasRoot: await backend.hasProjectsRoot(),
		rootDir: await backend.getRootDir(),
		projectDir: await backend.getProjectDir(folder),
		listed: await backend.listProjectDirectories()
	}), FOLDER);
	assert.deepEqual(fresh, {
		id: 'web-fsa',
		capabilities: { runtime: 'web', canPersist: true, canOpenPath: false, canPluginFolderOps: true, canRenameProjectDirectory: false },
		hasRoot: false,
		rootDir: '',
		projectDir: FOLDER,
		listed: []
	});

	const cancelled = await run(async () => {
		picker.result = 'abort';
		return { chosen: await backend.chooseProjectsRoot(), hasRoot: await backend.hasProjectsRoot() };
	});
	assert.deepEqual(cancelled, { chosen: false, hasRoot: false });
	assert.equal(await run(() => ((picker.result = 'fail'), failure(backend.chooseProjectsRoot()))), 'The picker broke.');

	const chosen = await run(async (folder) => {
		picker.result = 'root';
		return {
			chosen: await backend.chooseProjectsRoot(),
			mode: picker.mode,
			hasRoot: await backend.hasProjectsRoot(),
			dirs: [await backend.getRootDir(), await backend.getProjectDir(folder), await backend.getAssetsDir(folder), await backend.getPluginsDir(folder)],
			meta: await rawDb('meta'),
			projects: await rawDb('projects')
		};
	}, FOLDER);
	assert.deepEqual(chosen, {
		chosen: true,
		mode: 'readwrite',
		hasRoot: true,
		dirs: ['Projects', `Projects/${FOLDER}`, `Projects/${FOLDER}/assets`, `Projects/${FOLDER}/plugins`],
		meta: { version: 1, keyPath: 'key', records: [{ key: 'root-handle', value: '<dir Projects>' }] },
		projects: { version: 1, keyPath: 'folderName', records: [] }
	});

	await prepare(page);
	const reopened = await run(async () => {
		picker.result = 'fail';
		return { hasRoot: await backend.hasProjectsRoot(), rootDir: await backend.getRootDir(), pickerCalls: picker.calls };
	});
	assert.deepEqual(reopened, { hasRoot: true, rootDir: 'Projects', pickerCalls: 0 });
});

test('writing a story creates the project (asking for a root first), unless the folder must already exist', async (t) => {
	const { run } = await openStorage(t);
	const created = await run(async ({ folder, story }) => {
		await backend.writeStoryData(folder, story);
		return {
			pickerCalls: picker.calls,
			onDisk: await disk.read(`${folder}/story.json`),
			read: await backend.readStoryData(folder),
			exists: await backend.projectExists(folder),
			records: (await rawDb('projects')).records
		};
	}, { folder: FOLDER, story: STORY });
	assert.equal(created.pickerCalls, 1);
	assert.equal(created.onDisk, JSON.stringify(STORY, null, 2));
	assert.deepEqual(created.read, STORY);
	assert.equal(created.exists, true);
	assert.deepEqual(created.records, [{ folderName: FOLDER, fullPath: `Projects/${FOLDER}`, handle: `<dir ${FOLDER}>` }]);

	const guarded = await run(async ({ folder, story }) => {
		const missing = [
			await failure(backend.writeStoryData('qm_b2_gone', story, { mustExist: true })),
			await failure(backend.writeAsset('qm_b2_gone', 'a.png', new Uint8Array([1]))),
			await failure(backend.writePluginFile('qm_b2_gone', 'dice.qm-maker.js', 'export default {}'))
		];
		await backend.writeStoryData(folder, { ...story, name: 'Keep' }, { mustExist: true });
		return { missing, tree: await disk.tree(), saved: (await backend.readStoryData(folder)).name, exists: await backend.projectExists('qm_b2_gone') };
	}, { folder: FOLDER, story: STORY });
	assert.deepEqual(guarded.missing, Array(3).fill('The project folder "qm_b2_gone" no longer exists.'));
	assert.deepEqual(guarded.tree, [`${FOLDER}/`, `${FOLDER}/story.json=${JSON.stringify({ ...STORY, name: 'Keep' }, null, 2)}`]);
	assert.equal(guarded.saved, 'Keep');
	assert.equal(guarded.exists, false);
});

test('projects are listed from remembered folders first, then from the root, each under its full path', async (t) => {
	const { run } = await openProject(t);
	const listings = await run(async (story) => {
		await backend.writeStoryData('qm_c3_tower', story);
		await disk.mkdir('qm_0_cellar');
		await disk.write('notes.txt', 'not a project');
		// A folder remembered under another root is not part of this one.
		const elsewhere = await (await navigator.storage.getDirectory()).getDirectoryHandle('qm_z9_away', { create: true });
		await rawPut('projects', { folderName: 'qm_z9_away', fullPath: 'Other/qm_z9_away', handle: elsewhere });
		const first = await backend.listProjectDirectories();
		const second = await backend.listProjectDirectories();
		return { first, second };
	}, STORY);
	const entry = (folderName) => ({ folderName, fullPath: `Projects/${folderName}` });
	assert.deepEqual(listings.first, [entry(FOLDER), entry('qm_c3_tower'), entry('qm_0_cellar')]);
	assert.deepEqual(listings.second, [entry('qm_0_cellar'), entry(FOLDER), entry('qm_c3_tower')]);

	// Deleted outside the browser: the record keeps it listed, but its story reads as missing.
	const gone = await run(async () => {
		await disk.remove('qm_c3_tower');
		return { listed: (await backend.listProjectDirectories()).map((e) => e.folderName), story: await backend.readStoryData('qm_c3_tower') };
	});
	assert.ok(gone.listed.includes('qm_c3_tower'));
	assert.equal(gone.story, null);
});

test('a story that is missing reads as null quietly, one that is not JSON with a warning', async (t) => {
	const { run, log } = await openProject(t);
	const cases = [
		{ name: 'no project folder', folder: 'qm_b2_none', setup: null, warns: false },
		{ name: 'folder without story.json', folder: 'qm_b3_empty', setup: { mkdir: 'qm_b3_empty' }, warns: false },
		{ name: 'invalid JSON', folder: 'qm_b4_broken', setup: { write: ['qm_b4_broken/story.json', '{"name": '] }, warns: true },
		{ name: 'story.json is a folder', folder: 'qm_b5_odd', setup: { mkdir: 'qm_b5_odd/story.json' }, warns: true }
	];
	for (const { name, folder, setup, warns } of cases) {
		log.length = 0;
		const story = await run(async ({ folder, setup }) => {
			if (setup?.mkdir) await disk.mkdir(setup.mkdir);
			if (setup?.write) await disk.write(...setup.write);
			return backend.readStoryData(folder);
		}, { folder, setup });
		assert.equal(story, null, name);
		const warnings = log.filter((line) => line.startsWith('warning: Error reading story data:'));
		assert.equal(warnings.length, warns ? 1 : 0, name);
	}
});

test('a backup copies story.json unchanged, keeps an earlier differing one and refuses without a story', async (t) => {
	const { run } = await openStorage(t);
	const result = await run(async (folder) => {
		await backend.chooseProjectsRoot();
		await disk.mkdir(folder);
		const missing = await failure(backend.backupStoryData(folder, 2));
		const afterMissing = await disk.tree(folder);
		const noProject = await failure(backend.backupStoryData('qm_b2_none', 2));
		await disk.write(`${folder}/story.json`, '{ "v": 1 }');
		await backend.backupStoryData(folder, 2);
		const first = await disk.read(`${folder}/story.backup-schema-v2.json`);
		await disk.write(`${folder}/story.json`, '{"v":2}');
		await backend.backupStoryData(folder, 2);
		const tree = await disk.tree(folder);
		// Bytes that are not UTF-8 are backed up as they are.
		const bytes = [0x7b, 0x22, 0xff, 0xfe, 0xc3, 0x28, 0x22, 0x7d];
		await disk.write(`${folder}/story.json`, new Uint8Array(bytes));
		await backend.backupStoryData(folder, 0);
		const backup = await (await (await disk.dir(folder)).getFileHandle('story.backup-schema-v0.json')).getFile();
		return { missing, afterMissing, noProject, first, tree, exact: [...new Uint8Array(await backup.arrayBuffer())].join() === bytes.join() };
	}, FOLDER);
	assert.equal(result.exact, true);
	assert.equal(result.missing, 'Cannot back up missing story.json.');
	assert.deepEqual(result.afterMissing, []);
	assert.equal(result.noProject, 'Could not access the selected project folder in browser mode.');
	assert.equal(result.first, '{ "v": 1 }');
	const kept = result.tree.filter((entry) => /^story\.backup-schema-v2-\d+\.json=/.test(entry));
	assert.deepEqual(kept.map((entry) => entry.split('=').slice(1).join('=')), ['{ "v": 1 }']);
	assert.deepEqual(result.tree.filter((entry) => !kept.includes(entry)), ['story.backup-schema-v2.json={"v":2}', 'story.json={"v":2}']);
});

test('assets round-trip as bytes from any content type and only files are listed', async (t) => {
	const { run } = await openProject(t);
	const result = await run(async (folder) => {
		const before = { listed: await backend.listAssets(folder), url: await backend.getAssetUrl(folder, 'a.png'), bytes: await backend.readAssetBinary(folder, 'a.png') };
		await backend.writeAsset(folder, 'a.png', new Uint8Array([1, 2, 3]));
		await backend.writeAsset(folder, 'b.bin', new Uint8Array([4, 5]).buffer);
		await backend.writeAsset(folder, 'c.txt', new Blob(['hi']));
		await disk.mkdir(`${folder}/assets/sub`);
		const read = async (key) => [...((await backend.readAssetBinary(folder, key)) ?? [])];
		return {
			before,
			bytes: [await read('a.png'), await read('b.bin'), await read('c.txt')],
			missing: [await backend.readAssetBinary(folder, 'nope.png'), await backend.getAssetUrl(folder, 'nope.png')],
			listed: (await backend.listAssets(folder)).sort()
		};
	}, FOLDER);
	assert.deepEqual(result.before, { listed: [], url: null, bytes: null });
	assert.deepEqual(result.bytes, [[1, 2, 3], [4, 5], [104, 105]]);
	assert.deepEqual(result.missing, [null, null]);
	assert.deepEqual(result.listed, ['a.png', 'b.bin', 'c.txt']);
});

test('URL keys resolve to themselves for asset URLs but are no files to read', async (t) => {
	const { run } = await openProject(t);
	// A file that happens to carry a URL-like key's name is still not what the key means.
	await run((folder) => disk.write(`${folder}/assets/DATA:abc`, 'x'), FOLDER);
	for (const key of ['data:text/plain,hi', 'DATA:abc', 'https://example.com/x.png', 'http://example.com/y', 'blob:http://x/1', 'file:///tmp/a.png']) {
		const result = await run(async ({ folder, key }) => [await backend.getAssetUrl(folder, key), await backend.readAssetBinary(folder, key)], { folder: FOLDER, key });
		assert.deepEqual(result, [key, null], key);
	}
});

test('object URLs are made once per asset and revoked on rewrite, delete and page hide', async (t) => {
	const { run } = await openProject(t);
	const result = await run(async (folder) => {
		await backend.writeAsset(folder, 'a.png', new Uint8Array([1, 2, 3]));
		const first = await backend.getAssetUrl(folder, 'a.png');
		const again = await backend.getAssetUrl(folder, 'a.png');
		const firstBytes = await fetchBytes(first);
		await backend.writeAsset(folder, 'a.png', new Uint8Array([9]));
		const rewritten = await backend.getAssetUrl(folder, 'a.png');
		const afterRewrite = { old: await fetchBytes(first), current: await fetchBytes(rewritten) };
		await backend.deleteAsset(folder, 'a.png');
		const afterDelete = { url: await backend.getAssetUrl(folder, 'a.png'), old: await fetchBytes(rewritten), onDisk: await disk.read(`${folder}/assets/a.png`) };
		const deleteMissing = await failure(backend.deleteAsset(folder, 'a.png'));

		await backend.writeAsset(folder, 'b.png', new Uint8Array([7]));
		const beforeHide = await backend.getAssetUrl(folder, 'b.png');
		window.dispatchEvent(new Event('pagehide'));
		const afterHide = await backend.getAssetUrl(folder, 'b.png');
		return {
			sameTwice: first === again,
			firstBytes,
			newUrl: rewritten !== first,
			afterRewrite,
			afterDelete,
			deleteMissing,
			hidden: { old: await fetchBytes(beforeHide), fresh: afterHide !== beforeHide && (await fetchBytes(afterHide)) }
		};
	}, FOLDER);
	assert.deepEqual(result, {
		sameTwice: true,
		firstBytes: [1, 2, 3],
		newUrl: true,
		afterRewrite: { old: null, current: [9] },
		afterDelete: { url: null, old: null, onDisk: null },
		deleteMissing: null,
		hidden: { old: null, fresh: [7] }
	});
});

test('asset keys that are not one plain file name read as missing, refuse writes and touch nothing', async (t) => {
	const { run } = await openProject(t);
	await run(async (folder) => {
		await disk.write(`${folder}/secret.txt`, 'secret');
		await disk.write(`${folder}/assets/sub/x.png`, 'x');
		await disk.write(`${folder}/assets/a.png`, 'a');
	}, FOLDER);
	const badKeys = ['', ' ', '.', '..', '../secret.txt', 'sub/x.png', 'sub\\x.png', '/a.png', 'a\0b', '%2F', 'sub%2Fx.png', '%2e%2e', '%2e%2e%2Fsecret.txt', 'assets/a.png', ' a.png', '%E0%A4%A'];
	for (const key of badKeys) {
		const result = await run(async ({ folder, key }) => {
			const before = await disk.tree();
			const outcome = {
				url: await backend.getAssetUrl(folder, key),
				bytes: await backend.readAssetBinary(folder, key),
				write: await failure(backend.writeAsset(folder, key, new Uint8Array([0]))),
				delete: await failure(backend.deleteAsset(folder, key))
			};
			return { ...outcome, untouched: JSON.stringify(await disk.tree()) === JSON.stringify(before) };
		}, { folder: FOLDER, key });
		assert.equal(result.url, null, JSON.stringify(key));
		assert.equal(result.bytes, null, JSON.stringify(key));
		assert.match(result.write ?? '', /Invalid asset key/, JSON.stringify(key));
		assert.match(result.delete ?? '', /Invalid asset key/, JSON.stringify(key));
		assert.ok(result.untouched, JSON.stringify(key));
	}

	for (const key of ['asset-abc-My%20File.png', 'with space.png', 'ünïcode.png', 'a..b.png']) {
		const result = await run(async ({ folder, key }) => {
			await backend.writeAsset(folder, key, new Uint8Array([5]));
			const stored = await disk.read(`${folder}/assets/${key}`);
			const bytes = [...(await backend.readAssetBinary(folder, key))];
			const url = await fetchBytes(await backend.getAssetUrl(folder, key));
			await backend.deleteAsset(folder, key);
			return { stored: stored !== null, bytes, url, deleted: (await disk.read(`${folder}/assets/${key}`)) === null };
		}, { folder: FOLDER, key });
		assert.deepEqual(result, { stored: true, bytes: [5], url: [5], deleted: true }, key);
	}
});

test('project folder names that are not one plain project folder are refused before any access', async (t) => {
	const { run } = await openProject(t);
	for (const folder of ['', 'castle', '..', `${FOLDER}/x`, `../${FOLDER}`, 'qm_a1_a%2Fb', 'qm_a1_a\\b']) {
		const result = await run(async ({ folder, story }) => {
			const before = await disk.tree();
			const calls = picker.calls;
			const readers = [
				await backend.readStoryData(folder),
				await backend.projectExists(folder),
				await backend.listAssets(folder),
				await backend.getAssetUrl(folder, 'a.png'),
				await backend.readAssetBinary(folder, 'a.png'),
				await backend.listPluginFiles(folder, '.js'),
				await backend.readPluginSource(folder, 'a.js')
			];
			const writers = [
				backend.writeStoryData(folder, story),
				backend.backupStoryData(folder, 2),
				backend.deleteProjectDirectory(folder),
				backend.writeAsset(folder, 'a.png', new Uint8Array([1])),
				backend.deleteAsset(folder, 'a.png'),
				backend.writePluginFile(folder, 'a.js', ''),
				backend.getProjectDir(folder)
			];
			const failures = [];
			for (const writer of writers) failures.push(await failure(writer));
			const unchanged = JSON.stringify(await disk.tree()) === JSON.stringify(before);
			return { readers, failures, unchanged, pickerCalls: picker.calls - calls };
		}, { folder, story: STORY });
		assert.deepEqual(result.readers, [null, false, [], null, null, [], null], folder);
		for (const message of result.failures) assert.match(message ?? '', /Invalid project folder name/, folder);
		assert.ok(result.unchanged, folder);
		assert.equal(result.pickerCalls, 0, folder);
	}
});

test('plugin files are listed by case-sensitive suffix and their names must be plain', async (t) => {
	const { run } = await openProject(t);
	const result = await run(async (folder) => {
		const before = { listed: await backend.listPluginFiles(folder, '.qm-maker.js'), source: await backend.readPluginSource(folder, 'a.qm-maker.js') };
		await backend.writePluginFile(folder, 'a.qm-maker.js', 'export default 1;');
		await backend.writePluginFile(folder, 'B.QM-MAKER.JS', '');
		await backend.writePluginFile(folder, 'c.js', '');
		await disk.mkdir(`${folder}/plugins/d.qm-maker.js`);
		const refused = [];
		for (const name of ['../a.qm-maker.js', 'x/a.qm-maker.js', '..', '']) {
			refused.push([await backend.readPluginSource(folder, name), await failure(backend.writePluginFile(folder, name, 'x'))]);
		}
		return {
			before,
			listed: await backend.listPluginFiles(folder, '.qm-maker.js'),
			source: await backend.readPluginSource(folder, 'a.qm-maker.js'),
			missing: await backend.readPluginSource(folder, 'z.qm-maker.js'),
			refused,
			tree: await disk.tree(`${folder}/plugins`)
		};
	}, FOLDER);
	assert.deepEqual(result.before, { listed: [], source: null });
	assert.deepEqual(result.listed, ['a.qm-maker.js']);
	assert.equal(result.source, 'export default 1;');
	assert.equal(result.missing, null);
	for (const [read, write] of result.refused) {
		assert.equal(read, null);
		assert.match(write ?? '', /Invalid plugin file name/);
	}
	assert.deepEqual(result.tree, ['B.QM-MAKER.JS=', 'a.qm-maker.js=export default 1;', 'c.js=', 'd.qm-maker.js/']);
});

test('deleting a project removes its folder, its record and its object URLs', async (t) => {
	const { run } = await openProject(t);
	const result = await run(async ({ folder, story }) => {
		await backend.writeStoryData('qm_b2_keep', story);
		await backend.writeAsset(folder, 'a.png', new Uint8Array([1]));
		const url = await backend.getAssetUrl(folder, 'a.png');
		await backend.deleteProjectDirectory(folder);
		const state = {
			tree: await disk.tree(),
			records: (await rawDb('projects')).records.map((r) => r.folderName),
			oldUrl: await fetchBytes(url),
			story: await backend.readStoryData(folder),
			exists: await backend.projectExists(folder),
			again: await failure(backend.deleteProjectDirectory(folder))
		};
		// A project made again under the same name must not be served the old file's URL.
		await disk.write(`${folder}/assets/a.png`, 'new');
		const remade = await backend.getAssetUrl(folder, 'a.png');
		return { ...state, remade: remade !== url && (await fetchBytes(remade)) };
	}, { folder: FOLDER, story: STORY });
	assert.deepEqual(result, {
		tree: ['qm_b2_keep/', `qm_b2_keep/story.json=${JSON.stringify(STORY, null, 2)}`],
		records: ['qm_b2_keep'],
		oldUrl: null,
		story: null,
		exists: false,
		again: null,
		remade: [110, 101, 119]
	});
});

test('a refused permission makes readers see nothing and writers fail with their access texts', async (t) => {
	const refusals = [
		{ name: 'denied', query: 'denied', request: 'denied' },
		{ name: 'no permission methods', query: null, request: null }
	];
	for (const { name, query, request } of refusals) {
		const { run } = await openProject(t);
		const result = await run(async ({ folder, story, query, request }) => {
			await backend.writeAsset(folder, 'a.png', new Uint8Array([1]));
			await backend.writePluginFile(folder, 'a.qm-maker.js', 'x');
			const before = await disk.tree();
			const proto = FileSystemHandle.prototype;
			proto.queryPermission = query && (async () => query);
			proto.requestPermission = request && (async () => request);
			const readers = {
				hasRoot: await backend.hasProjectsRoot(),
				rootDir: await backend.getRootDir(),
				listed: await backend.listProjectDirectories(),
				story: await backend.readStoryData(folder),
				exists: await backend.projectExists(folder),
				assets: await backend.listAssets(folder),
				url: await backend.getAssetUrl(folder, 'a.png'),
				bytes: await backend.readAssetBinary(folder, 'a.png'),
				plugins: await backend.listPluginFiles(folder, '.qm-maker.js'),
				source: await backend.readPluginSource(folder, 'a.qm-maker.js'),
				chosen: await backend.chooseProjectsRoot()
			};
			const writers = {
				story: await failure(backend.writeStoryData(folder, story)),
				backup: await failure(backend.backupStoryData(folder, 2)),
				asset: await failure(backend.writeAsset(folder, 'a.png', new Uint8Array([2]))),
				plugin: await failure(backend.writePluginFile(folder, 'a.qm-maker.js', 'y')),
				delete: await failure(backend.deleteProjectDirectory(folder))
			};
			return { readers, writers, unchanged: JSON.stringify(await disk.tree()) === JSON.stringify(before) };
		}, { folder: FOLDER, story: STORY, query, request });
		assert.deepEqual(result.readers, {
			hasRoot: false, rootDir: '', listed: [], story: null, exists: false, assets: [], url: null, bytes: null, plugins: [], source: null, chosen: false
		}, name);
		assert.deepEqual(result.writers, {
			story: 'Could not access the selected project folder in browser mode.',
			backup: 'Could not access the selected project folder in browser mode.',
			asset: 'Could not access project assets folder in browser mode.',
			plugin: 'Could not access project plugins folder in browser mode.',
			delete: 'Project deletion requires access to the configured root folder.'
		}, name);
		assert.ok(result.unchanged, name);
	}
});

test('a permission granted on request serves writers but not the readers, which never ask', async (t) => {
	const { run } = await openProject(t);
	const result = await run(async ({ folder, story }) => {
		let requests = 0;
		FileSystemHandle.prototype.queryPermission = async () => 'prompt';
		FileSystemHandle.prototype.requestPermission = async () => (requests++, 'granted');
		const readers = [await backend.hasProjectsRoot(), await backend.readStoryData(folder), await backend.listAssets(folder)];
		const asked = requests;
		await backend.writeStoryData(folder, { ...story, name: 'Asked' });
		await backend.writeAsset(folder, 'a.png', new Uint8Array([3]));
		await backend.deleteProjectDirectory(folder);
		return { readers, asked, requested: requests > 0, tree: await disk.tree() };
	}, { folder: FOLDER, story: STORY });
	assert.deepEqual(result, { readers: [false, null, []], asked: 0, requested: true, tree: [] });
});

test('without the File System Access API or IndexedDB readers are empty and writers explain why', async (t) => {
	const { run } = await openStorage(t);
	for (const env of ['picker only', 'IndexedDB only', 'page without picker']) {
		const result = await run(async ({ env, folder, story }) => {
			const backend =
				env === 'picker only'
					? QmStorage.createBrowserBackend({ showDirectoryPicker: window.showDirectoryPicker })
					: env === 'IndexedDB only'
						? QmStorage.createBrowserBackend({ indexedDB })
						: ((window.showDirectoryPicker = undefined), QmStorage.createBrowserBackend());
			const readers = [
				await backend.getRootDir(),
				await backend.getProjectDir(folder),
				await backend.hasProjectsRoot(),
				await backend.chooseProjectsRoot(),
				await backend.listProjectDirectories(),
				await backend.readStoryData(folder),
				await backend.projectExists(folder),
				await backend.listAssets(folder),
				await backend.getAssetUrl(folder, 'data:text/plain,x'),
				await backend.readAssetBinary(folder, 'a.png'),
				await backend.listPluginFiles(folder, '.js'),
				await backend.readPluginSource(folder, 'a.js')
			];
			const writers = [
				await failure(backend.writeStoryData(folder, story)),
				await failure(backend.backupStoryData(folder, 2)),
				await failure(backend.deleteProjectDirectory(folder)),
				await failure(backend.writeAsset(folder, 'a.png', new Uint8Array([1]))),
				await failure(backend.deleteAsset(folder, 'a.png')),
				await failure(backend.writePluginFile(folder, 'a.js', '')),
				await failure(backend.openPath('/tmp')),
				await failure(backend.renameProjectDirectory(folder, 'qm_a1_keep'))
			];
			return { id: backend.id, capabilities: backend.getCapabilities(), readers, writers, pickerCalls: picker.calls, tree: await disk.tree() };
		}, { env, folder: FOLDER, story: STORY });
		assert.deepEqual(result, {
			id: 'web-unsupported',
			capabilities: { runtime: 'web', canPersist: false, canOpenPath: false, canPluginFolderOps: false, canRenameProjectDirectory: false },
			readers: ['', FOLDER, false, false, [], null, false, [], null, null, [], null],
			writers: [
				`Writing projects${NOT_AVAILABLE}`,
				`Backing up projects${NOT_AVAILABLE}`,
				`Deleting projects${NOT_AVAILABLE}`,
				`Writing assets${NOT_AVAILABLE}`,
				`Deleting assets${NOT_AVAILABLE}`,
				`Writing plugin files${NOT_AVAILABLE}`,
				'Opening native folders is not supported in browser mode.',
				'Renaming project directories is not supported in browser mode.'
			],
			pickerCalls: 0,
			tree: []
		}, env);
	}
});

test('an IndexedDB that fails to open is reported, not taken for a missing project', async (t) => {
	const { run } = await openStorage(t);
	const result = await run(async (folder) => {
		const failingDb = {
			open() {
				const request = { error: null };
				setTimeout(() => request.onerror?.());
				return request;
			}
		};
		const backend = QmStorage.createBrowserBackend({ showDirectoryPicker: window.showDirectoryPicker, indexedDB: failingDb });
		return [await failure(backend.hasProjectsRoot()), await failure(backend.readStoryData(folder))];
	}, FOLDER);
	assert.deepEqual(result, ['Failed to open IndexedDB.', 'Failed to open IndexedDB.']);
});
