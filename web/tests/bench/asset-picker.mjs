// Asset picker speed in headless Chromium, in an action form of the event editors' test page:
// opening the picker and one keystroke, to the painted list, with 5,000 animation options next to
// 50, each in its own page, alternated round by round (goal ≤ 1.5 ×).
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, web } from '../browser/engine-bundle.mjs';
import { EVENT_EDITORS_PAGE } from '../browser/event-editors-page.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const ROUNDS = 7;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const site = mkdtempSync(join(tmpdir(), 'qm-asset-picker-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/event-editors-fixture.ts`));
mkdirSync(join(site, 'editor', 'fixture', 'maps', 'a'), { recursive: true });
writeFileSync(join(site, 'editor', 'fixture', 'maps', 'a', 'index.html'), EVENT_EDITORS_PAGE);
const server = await serveFolder(site);
const browser = await launchChromium();

async function pickerPage(count) {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/editor/fixture/maps/a/`);
	await page.evaluate(async (count) => {
		const story = Engine.worldStory();
		story.maps[0].terrainLayers[0].terrainGrid = {};
		story.animations = Array.from({ length: count }, (_, i) => ({ id: `an${i}`, name: `Anim ${i}`, url: 'anim-wave.png', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }));
		story.maps[0].initialActions.push({ id: 'fx', type: 'fixtureAction', name: 'Fixture' });
		await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		Engine.showForm('fx');
	}, count);
	await page.locator('[role="combobox"]').waitFor();
	return page;
}

/** Milliseconds from the click that opens the list, then one typed "1", to the next painted frame. */
const openAndType = (page) =>
	page.evaluate(async () => {
		const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
		const trigger = document.querySelector('[role="combobox"]');
		const start = performance.now();
		trigger.click();
		await frame();
		const search = document.activeElement?.tagName === 'INPUT' ? document.activeElement : document.querySelector('input[placeholder^="Search animation"]');
		search.value = '1';
		search.dispatchEvent(new Event('input', { bubbles: true }));
		await frame();
		const elapsed = performance.now() - start;
		if (!document.querySelector('[role="option"]')) throw new Error('no option shown');
		search.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
		await frame();
		return elapsed;
	});

try {
	const big = await pickerPage(5000);
	const small = await pickerPage(50);
	const bigTimes = [];
	const smallTimes = [];
	for (let round = 0; round < ROUNDS; round++) {
		bigTimes.push(await openAndType(big));
		smallTimes.push(await openAndType(small));
	}
	const ratio = median(bigTimes) / median(smallTimes);
	console.log(`asset picker open and one keystroke: 5,000 options ${median(bigTimes).toFixed(1)} ms vs 50 options ${median(smallTimes).toFixed(1)} ms, ratio ${ratio.toFixed(2)} (goal ≤ 1.5)`);
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
