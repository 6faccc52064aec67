// Packs opened with the program: named on its command line, read through the host and offered in
// the open project's import dialog one at a time, and added from where they lie on disk.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { closeSync, mkdirSync, openSync, readdirSync, readFileSync, writeFileSync, ftruncateSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { buildDir, homeEnv, PAGE_HELPERS, startTestHost, tempHome } from './host-process.mjs';

const PROJECT_ID = '9ac40000';
const FOLDER = `qm_${PROJECT_ID}_packed`;

/** A fresh home holding one project, removed after the test. */
function seededHome(t) {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const projects = join(home, '.local/share/app.quillmere.qmmaker/projects');
	mkdirSync(join(projects, FOLDER), { recursive: true });
	const story = {
		storyName: 'Packed',
		maps: [{ id: 'map-one', name: 'One' }],
		player: { startingMap: 'map-one' },
		metadata: { storyId: 's1', schemaVersion: 3, qmMakerVersion: '0.25.0', lastUpdated: Date.now() }
	};
	writeFileSync(join(projects, FOLDER, 'story.json'), JSON.stringify(story));
	return home;
}

/** A pack named `name` holding one image, zipped by the system's zip. */
function writePack(dir, file, name) {
	const work = join(dir, `${file}.d`);
	mkdirSync(join(work, 'images'), { recursive: true });
	writeFileSync(join(work, 'images', 'i-dot.png'), 'png');
	const lists = { images: [{ id: 'i', name: `${name} image`, url: 'images/i-dot.png' }], animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [] };
	writeFileSync(join(work, 'pack.json'), JSON.stringify({ formatVersion: 2, name, assets: lists }));
	const path = join(dir, file);
	execFileSync('zip', ['-q', '-r', path, 'images', 'pack.json'], { cwd: work });
	return path;
}

// Opened from the project list as a user does: the page stays, and so does its queue of packs.
const openProjectPage = `${PAGE_HELPERS}
	localStorage.setItem('qm-starter-packs-shown-${PROJECT_ID}', '1');
	const card = await until(() => [...document.querySelectorAll('button')].find((b) => b.textContent.includes('Packed')), 'the project card');
	card.click();
	return true;`;

/** The editor started with `packs` on its command line, the project opened from its list. */
async function projectOpenWithPacks(t, home, packs) {
	const host = startTestHost({ env: homeEnv(home), args: packs });
	t.after(() => host.close());
	await host.next('page');
	await host.evaluate(openProjectPage);
	return host;
}

const dialogPackName = (host) =>
	host.evaluate(`${PAGE_HELPERS}
		return await until(() => openDialog()?.querySelector('[data-testid="pack-browser"] h3')?.textContent, 'a pack in the import dialog');`);

test('two packs on the command line are offered in the project one after the other', async (t) => {
	const home = seededHome(t);
	const first = writePack(home, 'first.qmpack', 'First pack');
	const second = writePack(home, 'Second.QMPACK', 'Second pack');
	const host = await projectOpenWithPacks(t, home, [first, ` ${second} `]);

	assert.equal(await dialogPackName(host), 'First pack');
	await host.evaluate(`${PAGE_HELPERS}
		button(openDialog(), 'Close').click();
		return true;`);
	assert.equal(await dialogPackName(host), 'Second pack');
});

test('a later launch: a missing and an oversized pack get a toast each; the good one waits for a project', async (t) => {
	const home = seededHome(t);
	const good = writePack(home, 'good.qmpack', 'Good pack');
	const huge = join(home, 'huge.qmpack');
	// Sparse: the host answers its size without anything being written or read.
	const fd = openSync(huge, 'w');
	ftruncateSync(fd, 513 * 1024 * 1024);
	closeSync(fd);
	const missing = join(home, 'missing.qmpack');
	const env = homeEnv(home);
	const host = startTestHost({ env });
	t.after(() => host.close());
	assert.equal((await host.next('page')).mounted, 'editor-home');
	// Toasts are collected as they appear: a loaded machine may be slower than their lifetime.
	await host.evaluate(`window.qmToasts = [];
		new MutationObserver(() => {
			for (const p of document.querySelectorAll('[role="alert"] p')) if (!p.dataset.seen) { p.dataset.seen = '1'; qmToasts.push(p.textContent); }
		}).observe(document.body, { subtree: true, childList: true });
		return true;`);

	const later = spawnSync(join(buildDir, 'quillmere'), [missing, huge, good], { env, encoding: 'utf8', timeout: 30000 });
	assert.equal(later.status, 0, later.stderr);
	const toasts = await host.evaluate(`${PAGE_HELPERS}
		return await until(() => qmToasts.length >= 3 && qmToasts, 'three toasts');`);
	assert.equal(toasts.length, 3);
	assert.match(toasts[0], /^Could not open asset pack: .*missing\.qmpack/);
	assert.equal(toasts[1], 'Could not open asset pack: the pack file is too large');
	assert.equal(toasts[2], 'Open a project to view and add asset pack assets.');

	await host.evaluate(openProjectPage);
	assert.equal(await dialogPackName(host), 'Good pack');
});

test('"Add all" on a pack from disk copies its stored files and inflates the rest into the project, byte for byte', async (t) => {
	const home = seededHome(t);
	const work = join(home, 'mixed.d');
	mkdirSync(join(work, 'images'), { recursive: true });
	mkdirSync(join(work, 'audio'), { recursive: true });
	const image = randomBytes(70_000);
	const sound = Buffer.from('la '.repeat(20_000));
	writeFileSync(join(work, 'images', 'i-stone.png'), image);
	writeFileSync(join(work, 'audio', 's-song.ogg'), sound);
	const lists = {
		images: [{ id: 'stone', name: 'Stone', url: 'images/i-stone.png' }],
		audio: [{ id: 'song', name: 'Song', key: 'audio/s-song.ogg' }],
		animations: [], tilesets: [], autotiles: [], mapObjects: [], npcs: []
	};
	writeFileSync(join(work, 'pack.json'), JSON.stringify({ formatVersion: 2, name: 'Mixed pack', assets: lists }));
	const pack = join(home, 'mixed.qmpack');
	// The image stored, as the host copies it; the rest deflated, as the page inflates it.
	execFileSync('zip', ['-q', '-r', '-0', pack, 'images'], { cwd: work });
	execFileSync('zip', ['-q', '-r', pack, 'audio', 'pack.json'], { cwd: work });
	assert.match(execFileSync('unzip', ['-v', pack], { encoding: 'utf8' }), /70000\s+Stored\s+70000.*images\/i-stone\.png/);
	const host = await projectOpenWithPacks(t, home, [pack]);
	assert.equal(await dialogPackName(host), 'Mixed pack');

	await host.evaluate(`${PAGE_HELPERS}
		button(openDialog(), 'Add all (2)').click();
		const confirm = await until(() => [...document.querySelectorAll('dialog[open]')].find((d) => d.textContent.includes('This will add')), 'the confirmation');
		button(confirm, 'Add all').click();
		await until(() => openDialog()?.querySelectorAll('.badge-success').length === 2, 'both cards added');
		return true;`);
	const assets = join(home, '.local/share/app.quillmere.qmmaker/projects', FOLDER, 'assets');
	const written = readdirSync(assets).sort();
	assert.equal(written.length, 2);
	assert.match(written[0], /^audio-[0-9a-z]{8}-s-song\.ogg$/);
	assert.match(written[1], /^image-[0-9a-z]{8}-i-stone\.png$/);
	assert.deepEqual(readFileSync(join(assets, written[0])), sound);
	assert.deepEqual(readFileSync(join(assets, written[1])), image);
});
