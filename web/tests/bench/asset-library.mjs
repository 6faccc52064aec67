// Asset library search speed in headless Chromium on the production editor build: the time from a
// keystroke in the search box of 5,000 animations (50 match) to the painted list, next to the same
// keystroke in a library holding only those 50, alternated round by round (goal ≤ 2 ×).
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite, storyText } from '../browser/editor-site.mjs';

const ROUNDS = 7;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const anim = (id, name) => ({ id, name, url: `${id}.png`, frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 });
const torches = Array.from({ length: 50 }, (_, i) => anim(`t${i}`, `Torch ${i}`));
const others = Array.from({ length: 4950 }, (_, i) => anim(`w${i}`, `Walk cycle ${i}`));

const site = await startEditorSite();
const cleanups = [];
const t = { after: (fn) => cleanups.push(fn) };

async function library(folder, animations) {
	const { page } = await openEditorPage(site, t, { localStorage: starterShown(folder, EXAMPLE_FOLDER) });
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, text]) => qmDisk.write(file, text), [`${folder}/story.json`, storyText(folder, 'Bench', 3, { animations })]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}/editor/${folder}/project-assets/animations`);
	await page.locator('[data-testid="asset-grid"] button[data-asset-id]').first().waitFor();
	return page;
}

/** Milliseconds from "torch" replacing a search that showed nothing to the next painted frame: both
 * libraries then build the same 50 cards, so the difference is the search over the catalogue. */
const keystroke = (page) =>
	page.evaluate(async () => {
		const input = document.querySelector('[data-area="asset-library"] input[aria-label="Search"]');
		const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
		input.value = 'zzz';
		input.dispatchEvent(new Event('input', { bubbles: true }));
		await frame();
		const start = performance.now();
		input.value = 'torch';
		input.dispatchEvent(new Event('input', { bubbles: true }));
		await frame();
		const elapsed = performance.now() - start;
		if (document.querySelectorAll('[data-testid="asset-grid"] button[data-asset-id]').length === 0) throw new Error('nothing shown');
		return elapsed;
	});

try {
	const big = await library('qm_b0000001_big', [...others.slice(0, 2475), ...torches, ...others.slice(2475)]);
	const small = await library('qm_b0000002_small', torches);
	const bigTimes = [];
	const smallTimes = [];
	for (let round = 0; round < ROUNDS; round++) {
		bigTimes.push(await keystroke(big));
		smallTimes.push(await keystroke(small));
	}
	const ratio = median(bigTimes) / median(smallTimes);
	console.log(
		`library search keystroke, 5,000 animations (50 match): ${median(bigTimes).toFixed(1)} ms vs ${median(smallTimes).toFixed(1)} ms with only the 50, ratio ${ratio.toFixed(2)} (goal ≤ 2)`
	);
} finally {
	for (const cleanup of cleanups) await cleanup();
	await site.close();
}
