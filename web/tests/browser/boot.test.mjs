import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import JSZip from 'jszip';
import { PUBLIC_SETTINGS } from '../../scripts/public-settings.mjs';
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
	assert.deepEqual(Object.keys(result.env).sort(), [...PUBLIC_SETTINGS].sort(), 'only the listed settings reach the page');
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
	for (const [name, entry] of Object.entries(zip.files)) {
		if (!name.startsWith('_app/immutable/') || !name.endsWith('.js')) continue;
		const script = await entry.async('string');
		assert.doesNotMatch(script, /posthog|sentry/i, `${name} carries no analytics or crash-report client`);
	}

	const server = await serveFolder(site);
	t.after(server.close);
	const { page, errors } = await openPage(`${server.origin}/games/demo/index.html`);
	await page.getByTestId('player-home').waitFor();
	assert.equal(await page.title(), 'Quillmere');
	assert.deepEqual(errors, []);
	await page.close();
});
