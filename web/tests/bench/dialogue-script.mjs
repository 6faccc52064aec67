// The dialogue script editor's cost of one key (a letter, a space or Enter, typed mid-script), from
// its input events to the rebuilt and laid-out region, in headless Chromium: a 1,000-line script
// next to a 10-line one, both measured in one page and alternated round by round.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const ROUNDS = 8;
const KEYS_PER_ROUND = 40;

const site = mkdtempSync(join(tmpdir(), 'qm-script-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/event-editors-fixture.ts`));
mkdirSync(join(site, 'editor', 'bench', 'maps', 'a'), { recursive: true });
writeFileSync(join(site, 'editor', 'bench', 'maps', 'a', 'index.html'), ENGINE_PAGE.replace('<div id="ui-overlay">', '<div id="panel"></div><div id="ui-overlay">'));
const server = await serveFolder(site);
const browser = await launchChromium();

/** Runs in the page: two editors, and a function typing into one that returns its cost in ms. */
function setUp() {
	const lines = (count) => Array.from({ length: count }, (_, i) => (i % 3 === 0 ? '@wait 500' : i % 3 === 1 ? `Bob: line ${i} of the script` : `plain line ${i}`)).join('\n');
	const boxes = { small: Engine.showScript(lines(10)), large: Engine.showScript(lines(1000)) };
	// The region rebuilds in an animation frame: count the time its callbacks take.
	let frameWork = 0;
	const raf = window.requestAnimationFrame.bind(window);
	window.requestAnimationFrame = (callback) =>
		raf((time) => {
			const start = performance.now();
			callback(time);
			frameWork += performance.now() - start;
		});
	const nextFrame = () => new Promise((resolve) => raf(() => raf(resolve)));
	/** Style and layout of what the key and the rebuild changed, forced after the editor's own frame callbacks. */
	const layoutAfterFrame = (region) =>
		new Promise((resolve) =>
			raf(() => {
				const start = performance.now();
				region.getBoundingClientRect();
				resolve(performance.now() - start);
			})
		);
	window.typeInto = async (name, keys) => {
		const region = boxes[name].querySelector('[data-testid="dialogue-script"]');
		region.focus();
		// The caret after a text halfway through the script, so that lines stand both before and after it.
		const texts = [];
		const walker = document.createTreeWalker(region, NodeFilter.SHOW_TEXT);
		while (walker.nextNode()) texts.push(walker.currentNode);
		const middle = texts[texts.length >> 1];
		getSelection().collapse(middle, middle.length);
		await nextFrame();
		let total = 0;
		for (let i = 0; i < keys; i++) {
			frameWork = 0;
			const start = performance.now();
			if (i % 20 === 19) region.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
			else document.execCommand('insertText', false, i % 6 === 5 ? ' ' : 'x');
			const handled = performance.now() - start;
			const layout = await layoutAfterFrame(region);
			await nextFrame();
			total += handled + frameWork + layout;
		}
		return total / keys;
	};
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/editor/bench/maps/a/`);
	await page.evaluate(setUp);
	const small = [];
	const large = [];
	for (let round = 0; round < ROUNDS; round++) {
		const order = round % 2 === 0 ? ['small', 'large'] : ['large', 'small'];
		for (const name of order) (name === 'small' ? small : large).push(await page.evaluate(([n, k]) => window.typeInto(n, k), [name, KEYS_PER_ROUND]));
	}
	const s = median(small);
	const l = median(large);
	console.log(`dialogue script, one key to rebuilt region: 10 lines ${s.toFixed(3)} ms, 1,000 lines ${l.toFixed(3)} ms, ratio ${(l / s).toFixed(1)}`);
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
