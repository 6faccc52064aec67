// The example project exported by the real host, as a user does it: the archive holds every asset
// file byte for byte and its game, served by a plain web server, loads every picture it names. A
// file that cannot be read fails the export and leaves nothing at the chosen path.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';
import { launchChromium } from '../../../web/tests/browser/chromium.mjs';
import { serveFolder } from '../../../web/tests/browser/static-server.mjs';
import { buildExampleStory } from '../../../web/scripts/example-project/index.mjs';
import { bundleForPage } from './bundle.mjs';
import { buildDir } from './host-process.mjs';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();
const { story, bundle } = buildExampleStory();
let projects;
let folder;

before(async () => {
	projects = join(suite.home, '.local/share/app.quillmere.qmmaker/projects');
	// The project list puts the example in place; it is ready once its last asset file is in.
	for (let i = 0; i < 1200 && !folder; i++) {
		const found = existsSync(projects) ? readdirSync(projects).find((name) => existsSync(join(projects, name, 'assets'))) : undefined;
		if (found && readdirSync(join(projects, found, 'assets')).length === bundle.files.size) folder = found;
		else await new Promise((resolve) => setTimeout(resolve, 50));
	}
	assert.ok(folder, 'the example project was put in place');
	const code = await bundleForPage(
		{ exporter: 'play/export-game.ts', facade: 'story/storage/facade.ts', services: 'lib/host/services.ts' },
		'qmExport'
	);
	// The page may still be settling on its first route; a script it drops is given again.
	for (let attempt = 0; ; attempt++) {
		try {
			await new Promise((resolve) => setTimeout(resolve, 500));
			await suite.host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);
			break;
		} catch (error) {
			if (attempt === 10) throw error;
		}
	}
});

/**
 * Exports the project to `target` in the host's page; the progress reports and the failure, if any.
 * With `vanishing`, that asset file is removed once the export has found it, before the host copies it.
 */
function exportTo(target, vanishing = null) {
	return suite.host.evaluate(`
		const { exporter, facade, services } = window.qmExport;
		const story = await facade.readStoryData(${JSON.stringify(folder)});
		const vanishing = ${JSON.stringify(vanishing)};
		const progress = [];
		const found = async (folderName, keys) => {
			const paths = await facade.assetFilePaths(folderName, keys);
			if (vanishing) await services.remove(paths.get(vanishing));
			return paths;
		};
		try {
			await exporter.exportGameToFile(${JSON.stringify(folder)}, story, ${JSON.stringify(target)}, (step, done, total) => progress.push([step, done, total]),
				{ assetFilePaths: found, writeZip: services.writeZip });
			return { progress };
		} catch (error) {
			return { progress, error: error.message };
		}
	`, 120000);
}

test('the example exported by the host holds every asset file byte for byte, and its game loads them all', async (t) => {
	const exports = join(suite.home, 'exports');
	mkdirSync(exports);
	const target = join(exports, 'mirefield.zip');
	const result = await exportTo(target);
	assert.equal(result.error, undefined);
	const assetReports = result.progress.filter(([step]) => step === 'Loading assets');
	assert.deepEqual(assetReports.at(-1), ['Loading assets', bundle.files.size, bundle.files.size]);
	assert.ok(assetReports.length > bundle.files.size / 2, `progress per file: ${assetReports.length} reports`);
	assert.deepEqual(result.progress.at(-1), ['Packaging', 1, 1]);
	assert.deepEqual(readdirSync(exports), ['mirefield.zip'], 'no temporary is left beside it');

	const site = join(suite.home, 'site');
	const game = join(site, 'games', 'mirefield');
	mkdirSync(game, { recursive: true });
	execFileSync('unzip', ['-q', target, '-d', game]);
	const listing = execFileSync('unzip', ['-Z1', target], { encoding: 'utf8' }).trim().split('\n');
	const container = execFileSync('unzip', ['-Z1', join(buildDir, 'web', 'game-container.zip')], { encoding: 'utf8' })
		.trim()
		.split('\n')
		.filter((name) => !name.endsWith('/'));
	assert.deepEqual(listing.slice(0, container.length), container, 'the player build comes first, in its order');
	assert.ok(container.includes('index.html'));
	assert.deepEqual(listing.slice(container.length, -1).sort(), [...bundle.files.keys()].map((key) => `game-assets/${key}`).sort());
	assert.equal(listing.at(-1), 'game.dat');
	assert.ok(!/^\s*\S+\s+Defl/m.test(execFileSync('unzip', ['-v', target], { encoding: 'utf8' })), 'every entry is stored');
	assert.deepEqual(readdirSync(join(game, 'game-assets')).sort(), [...bundle.files.keys()].sort());
	for (const key of bundle.files.keys())
		assert.ok(readFileSync(join(game, 'game-assets', key)).equals(readFileSync(join(projects, folder, 'assets', key))), key);

	const server = await serveFolder(site);
	const browser = await launchChromium();
	t.after(async () => {
		await browser.close();
		await server.close();
	});
	const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
	const answers = new Map();
	const warnings = [];
	page.on('response', (response) => {
		const path = decodeURIComponent(new URL(response.url()).pathname);
		if (path.includes('/game-assets/')) answers.set(path.slice(path.lastIndexOf('/') + 1), response.status());
	});
	page.on('console', (message) => {
		if (/Skipping|Failed to process file|Could not/.test(message.text())) warnings.push(message.text());
	});
	page.on('pageerror', (error) => warnings.push(error.message));
	await page.goto(`${server.origin}/games/mirefield/index.html`);
	await page.locator('canvas').first().waitFor({ timeout: 60_000 });
	// The game loads every file of the story but the terrains' source pictures, which only the editor uses.
	const sources = new Set((story.terrains ?? []).map((terrain) => terrain.terrainSrc));
	const loaded = [...bundle.files.keys()].filter((key) => !sources.has(key));
	for (let i = 0; i < 600 && loaded.some((key) => !answers.has(key)); i++) await page.waitForTimeout(50);
	assert.deepEqual(loaded.filter((key) => answers.get(key) !== 200), [], JSON.stringify([...answers]));
	assert.deepEqual([...answers].filter(([, status]) => status !== 200), []);
	assert.deepEqual(warnings, []);
});

test('a file that vanishes during the export fails it, naming the file, and nothing is written at the path', async () => {
	const key = [...bundle.files.keys()].find((name) => name.endsWith('.wav'));
	const path = join(projects, folder, 'assets', key);
	const bytes = readFileSync(path);
	const exports = join(suite.home, 'exports-failed');
	mkdirSync(exports);
	const target = join(exports, 'game.zip');
	writeFileSync(target, 'an earlier export');
	try {
		const result = await exportTo(target, key);
		assert.equal(result.error, `Export failed: 1 file could not be read: ${key}: No such file or directory`);
		assert.ok(!result.progress.some(([step]) => step === 'Packaging'));
		assert.equal(readFileSync(target, 'utf8'), 'an earlier export');
		assert.deepEqual(readdirSync(exports), ['game.zip'], 'no temporary is left beside it');
	} finally {
		writeFileSync(path, bytes);
	}
});

test('a path the host may not write, an unsafe entry name or a file the host does not serve is refused with nothing written', async () => {
	const refused = await suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const attempt = (archive) => b.invoke('plugin:fs|write_zip', new Uint8Array([1]), { headers: { archive: encodeURIComponent(JSON.stringify(archive)) } }).then(() => 'written', (e) => String(e));
		return [
			await attempt({ path: '/etc/qm-export.zip', entries: [{ name: 'game.dat', size: 1 }] }),
			await attempt({ path: ${JSON.stringify(join(suite.home, 'x.zip'))}, entries: [{ name: '../game.dat', size: 1 }] }),
			await attempt({ path: ${JSON.stringify(join(suite.home, 'x.zip'))}, entries: [{ name: 'a', path: '/etc/passwd' }, { name: 'game.dat', size: 1 }] }),
			await attempt({ path: ${JSON.stringify(join(suite.home, 'x.zip'))}, entries: [{ name: 'game.dat', size: 2 }] }),
			await attempt({ path: ${JSON.stringify(join(suite.home, 'x.zip'))}, entries: [{ served: '/no-such-container.zip' }, { name: 'game.dat', size: 1 }] })
		];
	`);
	assert.match(refused[0], /^forbidden path: /);
	assert.match(refused[1], /"entries\[0\]\.name" must be a relative path/);
	assert.match(refused[2], /^forbidden path: /);
	assert.match(refused[3], /runs past the end of the body/);
	assert.equal(refused[4], 'the host serves no file /no-such-container.zip');
	assert.ok(!existsSync(join(suite.home, 'x.zip')));
});
