// One Chromium and one loopback static site for a test file: `prepare` writes the site's files
// into a fresh folder before the first test; everything is removed after the last.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static-server.mjs';

export function useBrowserSite(prepare) {
	const site = {};
	before(async () => {
		site.dir = mkdtempSync(join(tmpdir(), 'qm-site-'));
		await prepare(site.dir);
		site.server = await serveFolder(site.dir);
		site.origin = site.server.origin;
		site.browser = await launchChromium();
	});
	after(async () => {
		await site.browser?.close();
		await site.server?.close();
		if (site.dir) rmSync(site.dir, { recursive: true, force: true });
	});
	return site;
}
