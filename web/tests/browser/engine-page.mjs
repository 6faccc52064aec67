// One Chromium and one loopback site with the engine's test entry for a test file; pages open on
// the play-test path, so the app mode is "playtest", or on a path of another mode.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from './engine-bundle.mjs';
import { serveFolder } from './static-server.mjs';

const PAGE_PATHS = { playtest: 'editor/fixture/play', editor: 'editor/fixture/maps/a', 'game-preview': 'editor/fixture/settings' };

/** `entry` (a test entry beside this file) and `html` replace the engine's own test page. */
export function useEnginePages({ mode = 'playtest', entry = 'engine-fixture.ts', html = ENGINE_PAGE } = {}) {
	const path = PAGE_PATHS[mode];
	let browser;
	let server;
	let site;

	before(async () => {
		site = mkdtempSync(join(tmpdir(), 'qm-engine-'));
		writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/${entry}`));
		// The app mode comes from the path: a segment "play" is the play-test page.
		mkdirSync(join(site, path), { recursive: true });
		writeFileSync(join(site, path, 'index.html'), html);
		server = await serveFolder(site);
		browser = await launchChromium();
	});
	after(async () => {
		await browser?.close();
		await server?.close();
		if (site) rmSync(site, { recursive: true, force: true });
	});

	async function openPage(t) {
		const page = await browser.newPage();
		const console = [];
		page.on('console', (m) => console.push({ type: m.type(), text: m.text() }));
		t.after(() => page.close());
		await page.goto(`${server.origin}/${path}/`);
		return { page, console };
	}

	/** A page with the world story running on map "a" and the loop stopped. */
	async function openWorld(t) {
		const opened = await openPage(t);
		await opened.page.evaluate(async () => {
			await Engine.boot(Engine.worldStory());
			Engine.pauseLoop();
			Engine.step(2);
		});
		return opened;
	}

	return { openPage, openWorld };
}
