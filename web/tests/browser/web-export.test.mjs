// An exported game as a player meets it: the real player build and a fixture story exported,
// unpacked under a folder named "settings" of a plain static server, played in headless Chromium.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { editorBuild } from './editor-site.mjs';
import { loadExporter } from './export-bundle.mjs';
import { serveFolder } from './static-server.mjs';

const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

let dir;
let server;
let browser;
let fixture;

before(async () => {
	dir = mkdtempSync(join(tmpdir(), 'qm-export-'));
	fixture = await loadExporter(dir);
	const files = { [fixture.CAFE_KEY]: PNG, [fixture.FRAME_KEY]: PNG, [fixture.PORTRAIT_KEY]: PNG };
	const archive = await fixture.exportGameForWeb('qm_1_fixture', fixture.exportStory(), undefined, {
		fetch: async () => new Response(readFileSync(join(editorBuild, 'game-container.zip'))),
		readAsset: async (_folder, key) => files[key] ?? null
	});
	const zipPath = join(dir, 'game.zip');
	writeFileSync(zipPath, Buffer.from(await archive.arrayBuffer()));
	const site = join(dir, 'site');
	const game = join(site, 'games', 'settings');
	mkdirSync(game, { recursive: true });
	execFileSync('unzip', ['-q', zipPath, '-d', game]);
	cpSync(game, join(site, 'corrupt'), { recursive: true });
	writeFileSync(join(site, 'corrupt', 'game.dat'), 'not a story');
	cpSync(game, join(site, 'missing'), { recursive: true });
	rmSync(join(site, 'missing', 'game.dat'));
	server = await serveFolder(site);
	browser = await launchChromium();
});

after(async () => {
	await browser?.close();
	await server?.close();
	if (dir) rmSync(dir, { recursive: true, force: true });
});

async function openGame(t, path) {
	const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
	t.after(() => page.close());
	const answers = [];
	const errors = [];
	page.on('response', (response) => answers.push([decodeURIComponent(new URL(response.url()).pathname), response.status()]));
	page.on('pageerror', (error) => errors.push(error.message));
	await page.goto(`${server.origin}${path}`);
	return { page, answers, errors };
}

test('the exported game plays from a folder named "settings": dialogue, assets, and a save in localStorage', async (t) => {
	const { page, answers, errors } = await openGame(t, '/games/settings/index.html');
	const dialogue = page.locator('.qm-dialogue');
	await dialogue.getByText('Hello from the exported game.').waitFor({ timeout: 30_000 });
	assert.equal((await page.locator('.qm-name-box').innerText()).trim(), 'Wren');

	const assets = answers.filter(([path]) => path.includes('/game-assets/'));
	assert.ok(assets.some(([path]) => path.endsWith(`/game-assets/${fixture.CAFE_KEY}`)), JSON.stringify(assets));
	assert.ok(assets.some(([path]) => path.endsWith(`/game-assets/${fixture.PORTRAIT_KEY}`)), JSON.stringify(assets));
	assert.deepEqual(assets.filter(([, status]) => status !== 200), []);

	await page.keyboard.press('Enter');
	await dialogue.waitFor({ state: 'detached' });

	await page.getByRole('button', { name: 'Game menu' }).click();
	await page.getByRole('button', { name: 'Save / Load' }).click();
	await page.getByPlaceholder('Save name').fill('By the sign');
	await page.locator('dialog[open]').getByRole('button', { name: 'Save', exact: true }).click();
	await page.locator('[data-slot-id]').first().waitFor();
	const saved = await page.evaluate(() =>
		Object.keys(localStorage)
			.filter((key) => key.startsWith('qm-save-export-fixture-slot-'))
			.map((key) => localStorage.getItem(key))
	);
	assert.equal(saved.length, 1);
	assert.equal(saved[0], JSON.stringify(JSON.parse(saved[0])), 'compact JSON');
	assert.equal(JSON.parse(saved[0]).label, 'By the sign');
	assert.deepEqual(errors, []);
});

for (const folder of ['corrupt', 'missing']) {
	test(`a ${folder} "game.dat" shows "Error: Could not load game" and no spinner`, async (t) => {
		const { page } = await openGame(t, `/${folder}/index.html`);
		await page.locator('.no-story-container').getByRole('heading', { name: 'Error: Could not load game' }).waitFor();
		assert.equal(await page.locator('.loading').count(), 0);
	});
}

test('opened from a file: address, the page says it needs a web server', async (t) => {
	const page = await browser.newPage();
	t.after(() => page.close());
	await page.goto(pathToFileURL(join(dir, 'site', 'games', 'settings', 'index.html')).href);
	await page.locator('.file-notice').waitFor();
	assert.match(await page.locator('.file-notice').innerText(), /^This game must be opened from a web server\./);
});
