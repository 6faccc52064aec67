import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bundleForPage } from './bundle.mjs';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

let home;
let host;
let projects;

before(async () => {
	home = tempHome();
	projects = join(home.home, '.local/share/app.quillmere.qmmaker/projects');
	host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	// The project list puts the example project in place first; the tests start without it.
	await host.evaluate(`for (let i = 0; i < 300 && !document.body.innerText.includes('Mirefield'); i++) await new Promise((r) => setTimeout(r, 50));
		return true;`);
	rmSync(projects, { recursive: true, force: true });
	const code = await bundleForPage(
		{ desktop: 'story/storage/desktop.ts', services: 'lib/host/services.ts', bridge: 'lib/host/bridge.ts', assets: 'story/assets.ts' },
		'qmStorage'
	);
	await host.evaluate(`(0, eval)(${JSON.stringify(code)}); window.qmBackend = window.qmStorage.desktop.createDesktopBackend(); return true;`);
});

after(async () => {
	await host.close();
	home.cleanup();
});

const folder = 'qm_0a1b2c3d_mirefield';

test('the desktop back end keeps projects as folders under the app data folder', async () => {
	const result = await host.evaluate(`
		const b = window.qmBackend;
		await b.writeStoryData(${JSON.stringify(folder)}, { storyName: 'Mirefield', metadata: { lastUpdated: 1 } });
		const listed = await b.listProjectDirectories();
		const story = await b.readStoryData(${JSON.stringify(folder)});
		const key = encodeURIComponent('asset-k1-Fën & Marsh.png'.replace(/ /g, '-'));
		const bytes = new Uint8Array(70000).map((_, i) => (i * 31) & 255);
		await b.writeAsset(${JSON.stringify(folder)}, key, new Blob([bytes]));
		const url = await b.getAssetUrl(${JSON.stringify(folder)}, key);
		const loaded = new Uint8Array(await (await fetch(url)).arrayBuffer());
		return { listed, story, key, url, same: loaded.length === bytes.length && loaded.every((v, i) => v === bytes[i]), assets: await b.listAssets(${JSON.stringify(folder)}) };
	`);
	assert.deepEqual(result.listed, [{ folderName: folder, fullPath: join(projects, folder) }]);
	assert.equal(result.story.storyName, 'Mirefield');
	assert.equal(result.same, true);
	assert.deepEqual(result.assets, [result.key]);
	assert.match(result.url, /^asset:\/\/localhost\/%2F/);
	const onDisk = readFileSync(join(projects, folder, 'assets', result.key));
	assert.equal(onDisk.length, 70000);
	assert.equal(JSON.parse(readFileSync(join(projects, folder, 'story.json'), 'utf8')).storyName, 'Mirefield');
});

test('a traversal key or folder name is refused and nothing outside "assets" changes', async () => {
	const storyBefore = readFileSync(join(projects, folder, 'story.json'), 'utf8');
	const outcomes = await host.evaluate(`
		const b = window.qmBackend;
		const out = {};
		for (const key of ['../story.json', '..%2Fstory.json', 'a/b.png', '..']) {
			out[key] = {
				url: await b.getAssetUrl(${JSON.stringify(folder)}, key),
				read: await b.readAssetBinary(${JSON.stringify(folder)}, key),
				write: await b.writeAsset(${JSON.stringify(folder)}, key, new Uint8Array([1])).then(() => 'written', (e) => e.message)
			};
		}
		out.folder = await b.writeStoryData('qm_0a1b2c3d_../../escape', {}).then(() => 'written', (e) => e.message);
		return out;
	`);
	for (const key of ['../story.json', '..%2Fstory.json', 'a/b.png', '..']) {
		assert.equal(outcomes[key].url, null, key);
		assert.equal(outcomes[key].read, null, key);
		assert.match(outcomes[key].write, /^Invalid asset key/, key);
	}
	assert.match(outcomes.folder, /^Invalid project folder name/);
	assert.equal(readFileSync(join(projects, folder, 'story.json'), 'utf8'), storyBefore);
	assert.deepEqual(readdirSync(join(projects, folder)).sort(), ['assets', 'story.json']);
	assert.equal(existsSync(join(home.home, '.local/share/escape')), false);
});

test('a link in "assets" to a file outside the project is neither listed, read nor given a URL', async () => {
	const secret = join(home.home, 'private-notes.txt');
	writeFileSync(secret, 'not for the game');
	symlinkSync(secret, join(projects, folder, 'assets', 'asset-k2-notes.png'));
	const result = await host.evaluate(`
		const b = window.qmBackend;
		const f = ${JSON.stringify(folder)};
		const key = 'asset-k2-notes.png';
		const story = { images: [{ id: 'i', name: 'Notes', url: key }] };
		return {
			listed: await b.listAssets(f),
			url: await b.getAssetUrl(f, key),
			read: await b.readAssetBinary(f, key),
			map: Object.keys(await window.qmStorage.assets.buildAssetUrlMap(f, story))
		};
	`);
	assert.equal(result.listed.includes('asset-k2-notes.png'), false);
	assert.equal(result.listed.length, 1);
	assert.equal(result.url, null);
	assert.equal(result.read, null);
	assert.deepEqual(result.map, result.listed);
});

test('a rename landing between the check and a write re-creates nothing', async () => {
	const renamed = 'qm_0a1b2c3d_moved';
	const outcomes = await host.evaluate(`
		const { services, bridge, desktop } = window.qmStorage;
		const f = ${JSON.stringify(folder)};
		const project = ${JSON.stringify(join(projects, folder))};
		const moved = ${JSON.stringify(join(projects, renamed))};
		const out = {};
		const writes = {
			autosave: (b) => b.writeStoryData(f, { storyName: 'Lost?' }, { mustExist: true }),
			asset: (b) => b.writeAsset(f, 'asset-k3-new.png', new Uint8Array([1])),
			plugin: (b) => b.writePluginFile(f, 'dice.qm-maker.js', 'export default {}')
		};
		for (const [kind, write] of Object.entries(writes)) {
			// The rename lands right after the back end has seen the project folder exist.
			const racing = { ...services, assetUrl: bridge.convertFileSrc, async exists(path) {
				const found = await services.exists(path);
				if (path === project && found) await services.rename(project, moved);
				return found;
			} };
			out[kind] = await write(desktop.createDesktopBackend(racing)).then(() => 'written', (e) => e.message);
			await services.rename(moved, project);
		}
		return out;
	`);
	for (const kind of ['autosave', 'asset', 'plugin'])
		assert.equal(outcomes[kind], `The project folder "${folder}" no longer exists.`, kind);
	assert.deepEqual(readdirSync(projects), [folder]);
	assert.deepEqual(readdirSync(join(projects, folder)).sort(), ['assets', 'story.json']);
	assert.equal(JSON.parse(readFileSync(join(projects, folder, 'story.json'), 'utf8')).storyName, 'Mirefield');
});

test('projects are renamed and deleted as folders', async () => {
	const renamed = 'qm_0a1b2c3d_mirefield-2';
	const result = await host.evaluate(`
		const b = window.qmBackend;
		await b.renameProjectDirectory(${JSON.stringify(folder)}, ${JSON.stringify(renamed)});
		const afterRename = (await b.listProjectDirectories()).map((e) => e.folderName);
		await b.deleteProjectDirectory(${JSON.stringify(renamed)});
		return { afterRename, exists: await b.projectExists(${JSON.stringify(renamed)}), listed: await b.listProjectDirectories() };
	`);
	assert.deepEqual(result.afterRename, [renamed]);
	assert.equal(result.exists, false);
	assert.deepEqual(result.listed, []);
	assert.deepEqual(readdirSync(projects), []);
});

test('a migration backup is the stored bytes, copied by the host; an earlier differing backup is kept', async () => {
	const project = join(projects, 'qm_0a1b2c3d_bytes');
	mkdirSync(project, { recursive: true });
	const stored = Buffer.concat([Buffer.from('{"storyName":"'), Buffer.from([0xff, 0xfe, 0xc3, 0x28]), Buffer.from('"}')]);
	writeFileSync(join(project, 'story.json'), stored);
	writeFileSync(join(project, 'story.backup-schema-v0.json'), 'an earlier backup');
	const story = await host.evaluate(`
		const b = window.qmBackend;
		await b.backupStoryData('qm_0a1b2c3d_bytes', 0);
		await b.backupStoryData('qm_0a1b2c3d_bytes', 0);
		return b.readStoryData('qm_0a1b2c3d_bytes');
	`);
	assert.equal(story.storyName, '\ufffd\ufffd\ufffd(');
	const names = readdirSync(project);
	const kept = names.find((name) => /^story\.backup-schema-v0-\d+\.json$/.test(name));
	assert.deepEqual(names.sort(), [kept, 'story.backup-schema-v0.json', 'story.json']);
	assert.deepEqual(readFileSync(join(project, 'story.backup-schema-v0.json')), stored);
	assert.deepEqual(readFileSync(join(project, 'story.json')), stored);
	assert.equal(readFileSync(join(project, kept), 'utf8'), 'an earlier backup');
	rmSync(project, { recursive: true });
});
