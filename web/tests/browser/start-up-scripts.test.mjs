// What the project list loads: its own page and the storage layer, never the game framework, the
// engine or the editor, which come with the first project page; and its route modules are named in
// the shell, so they load alongside the router rather than after it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

// A text each part's code carries in the build: the framework's banner, the engine's overlay
// canvas id, a label of the map editor's layer panel and a toast of the action-list keys.
const SIGNS = { framework: 'Phaser v', engine: 'grid-overlay-canvas', 'map editor': 'Untitled layer', 'action lists': 'Paste undone' };

/** The parts of `signs` whose code is in the scripts the page has asked for so far. */
async function partsLoaded(requests, signs = SIGNS) {
	const scripts = [...new Set(requests.filter((url) => url.endsWith('.js')))];
	const texts = await Promise.all(scripts.map(async (url) => (await fetch(url)).text()));
	return Object.keys(signs).filter((part) => texts.some((text) => text.includes(signs[part])));
}

test('the project list loads no game framework, engine or editor code; opening a project loads them', async (t) => {
	const { page, requests, errors } = await openEditorPage(site, t, { localStorage: starterShown(EXAMPLE_FOLDER) });
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	const example = page.getByRole('button', { name: /Mirefield/ });
	await example.getByText('Example project').waitFor();
	await page.waitForLoadState('networkidle');
	assert.deepEqual(await partsLoaded(requests), []);

	await example.click();
	await page.waitForURL(/\/maps\/[^/]+$/);
	await page.locator('#game canvas').first().waitFor();
	assert.deepEqual(await partsLoaded(requests), Object.keys(SIGNS));
	assert.deepEqual(errors, []);
});

test('every route module a start asks for before the project list shows is preloaded by the shell', async (t) => {
	const { page, requests } = await openEditorPage(site, t);
	await page.goto(`${site.origin}/`);
	await page.getByRole('heading', { name: 'All projects' }).waitFor();
	const shell = await (await fetch(`${site.origin}/index.html`)).text();
	const preloaded = new Set([...shell.matchAll(/<link href="([^"]+)" rel="modulepreload">/g)].map(([, href]) => href));
	const routeModules = requests.map((url) => new URL(url).pathname).filter((path) => path.startsWith('/_app/immutable/nodes/'));
	assert.ok(routeModules.length >= 3, routeModules.join(', '));
	assert.deepEqual(routeModules.filter((path) => !preloaded.has(path)), []);
});

// The crash-report SDK's global carrier key.
const CRASH_REPORTS = { 'crash-report SDK': '__SENTRY__' };

test('the crash-report SDK is fetched only when the deployment gives a crash-report address', async (t) => {
	for (const [dsn, expected] of [
		['', []],
		[`http://0123456789abcdef0123456789abcdef@${new URL(site.origin).host}/42`, Object.keys(CRASH_REPORTS)]
	]) {
		const { context, page, requests, errors } = await openEditorPage(site, t);
		await context.route(`${site.origin}/_app/env.js`, async (route) => {
			const settings = await (await route.fetch()).text();
			assert.match(settings, /PUBLIC_CRASH_REPORT_DSN:""/);
			const body = settings.replace('PUBLIC_CRASH_REPORT_DSN:""', `PUBLIC_CRASH_REPORT_DSN:${JSON.stringify(dsn)}`);
			await route.fulfill({ contentType: 'text/javascript', body });
		});
		await page.goto(`${site.origin}/`);
		await page.getByRole('heading', { name: 'All projects' }).waitFor();
		await page.waitForLoadState('networkidle');
		assert.deepEqual(await partsLoaded(requests, CRASH_REPORTS), expected, `crash-report address "${dsn}"`);
		assert.deepEqual(errors, []);
	}
});
