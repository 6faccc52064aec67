import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import JSZip from 'jszip';
import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static-server.mjs';

const editorBuild = new URL('../../../build/web/', import.meta.url).pathname;
let browser;

before(async () => {
	browser = await launchChromium();
});
after(async () => {
	await browser?.close();
});

async function openPage(url) {
	const page = await browser.newPage();
	const errors = [];
	page.on('pageerror', (e) => errors.push(e.message));
	await page.goto(url);
	return { page, errors };
}

test('in a plain browser the editor boots and "/" and "/index.html" lead to the editor', async (t) => {
	const server = await serveFolder(editorBuild, { fallback: 'index.html' });
	t.after(server.close);
	for (const path of ['/', '/index.html']) {
		const { page, errors } = await openPage(server.origin + path);
		await page.getByTestId('editor-home').waitFor();
		assert.equal(new URL(page.url()).pathname, '/editor');
		assert.match(await page.getByTestId('editor-home').innerText(), /Browser editor/);
		assert.deepEqual(errors, []);
		await page.close();
	}
});

test('the served settings module and version file have their documented form', async (t) => {
	const server = await serveFolder(editorBuild);
	t.after(server.close);
	const { page } = await openPage(`${server.origin}/favicon.png`);
	const result = await page.evaluate(async () => {
		const { env } = await import('/_app/env.js');
		const version = await (await fetch('/_app/version.json')).json();
		return { env, version };
	});
	assert.equal(result.env.PUBLIC_STANDALONE_GAME_CONTAINER, 'FALSE');
	assert.ok(Object.keys(result.env).every((k) => k.startsWith('PUBLIC_')));
	assert.match(result.version.version, /^\d{13}$/);
	await page.close();
});

test('the player build in "game-container.zip" runs from any sub-folder', async (t) => {
	const zip = await JSZip.loadAsync(readFileSync(join(editorBuild, 'game-container.zip')));
	const site = mkdtempSync(join(tmpdir(), 'qm-site-'));
	t.after(() => rmSync(site, { recursive: true, force: true }));
	const folder = join(site, 'games', 'demo');
	for (const [name, entry] of Object.entries(zip.files)) {
		if (entry.dir) continue;
		mkdirSync(dirname(join(folder, name)), { recursive: true });
		writeFileSync(join(folder, name), await entry.async('nodebuffer'));
	}

	const server = await serveFolder(site);
	t.after(server.close);
	const { page, errors } = await openPage(`${server.origin}/games/demo/index.html`);
	await page.getByTestId('player-home').waitFor();
	assert.equal(await page.title(), 'Quillmere');
	assert.deepEqual(errors, []);
	await page.close();
});
