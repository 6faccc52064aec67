// The asset library's search filter in headless Chromium: 5,000 animation entries searched by
// name, pack name and author (fields normalised once per catalogue), next to a plain lower-case
// `includes` over their names, the same queries, alternated round by round (goal ≤ 3 ×).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const ROUNDS = 9;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const site = mkdtempSync(join(tmpdir(), 'qm-library-filter-bench-'));
writeFileSync(join(site, 'library.js'), await bundleEngineEntry(`${web}tests/bench/library-filter-entry.ts`));
writeFileSync(join(site, 'index.html'), '<!doctype html><meta charset="utf-8"><title>library filter</title><script src="/library.js"></script>');
const server = await serveFolder(site);
const browser = await launchChromium();

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/index.html`);
	await page.evaluate(() => {
		const packs = ['Dungeon Pack', 'Forest Tiles', 'Town Folk', 'Sea Life'];
		const authors = ['Kim Lee', 'Ada Moss', 'Jo Park'];
		window.qmEntries = Array.from({ length: 5000 }, (_, i) => {
			const name = i % 100 === 7 ? `Torch ${i}` : `Walk cycle ${i}`;
			const metadata = i % 3 === 0 ? { packName: packs[i % 4], author: authors[i % 3] } : undefined;
			return { category: 'Animation', id: `a${i}`, name, hidden: false, data: { id: `a${i}`, name, metadata } };
		});
		window.qmIndex = Engine.indexCatalogue(qmEntries);
		window.qmQueries = ['t', 'to', 'tor', 'torc', 'torch', 'kim', 'walk 12', 'zz'];
		const time = (run) => {
			const start = performance.now();
			let found = 0;
			for (let repeat = 0; repeat < 20; repeat++) for (const query of qmQueries) found += run(query);
			return [performance.now() - start, found];
		};
		window.qmOurs = () => time((query) => Engine.filterLibrary(qmIndex, 'Animation', query).length);
		window.qmBare = () =>
			time((query) => {
				const wanted = query.toLowerCase();
				return qmEntries.filter((entry) => entry.name.toLowerCase().includes(wanted)).length;
			});
	});
	const ours = [];
	const bare = [];
	for (let round = 0; round < ROUNDS; round++) {
		ours.push((await page.evaluate(() => qmOurs()))[0]);
		bare.push((await page.evaluate(() => qmBare()))[0]);
	}
	const ratio = median(ours) / median(bare);
	console.log(`library search filter over 5,000 entries (name, pack, author): ${median(ours).toFixed(1)} ms vs ${median(bare).toFixed(1)} ms for a lower-case includes over names, ratio ${ratio.toFixed(2)} (goal ≤ 3)`);
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
