// The map editor's events library in headless Chromium (a production build of the panel):
// - opening the "Events library" tab at 1,000 story events of one action each, next to opening it
//   at 10, alternated round by round, each from the click to the first frame painted after it
//   (goal ≤ 3 ×);
// - a click on another tab made right after the library opened at 1,000 events, from the click's
//   time stamp to the first frame after the tab switched (goal ≤ 100 ms).
import { buildHarness } from '../browser/ui-harness.mjs';
import { launchChromium } from '../browser/chromium.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const SMALL = 10;
const LARGE = 1000;
const ROUNDS = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const harness = await buildHarness('../bench/events-library');
const server = await serveFolder(harness.outDir, { fallback: 'index.html' });
const browser = await launchChromium();

/** Runs in the page: loads `events` story events, then opens the library and times it to the next painted frame. */
async function open(events) {
	await window.qmLoad(events);
	await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
	const tab = [...document.querySelectorAll('[role="tab"]')].find((element) => element.textContent.trim() === 'Events library');
	const began = performance.now();
	tab.click();
	await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
	const took = performance.now() - began;
	if (!document.querySelector('[data-story-event-id="ev0"]')) throw new Error('the library showed no event');
	return took;
}

/** Runs in the page: the time from the next click on the "Variables" tab to the first frame after it switched. */
function answerToNextTabClick() {
	const tab = [...document.querySelectorAll('[role="tab"]')].find((element) => element.textContent.trim() === 'Variables');
	return new Promise((resolve) => {
		tab.addEventListener(
			'click',
			(event) => {
				const clicked = event.timeStamp;
				const waitForSwitch = () => {
					if (tab.getAttribute('aria-selected') === 'true') resolve(performance.now() - clicked);
					else requestAnimationFrame(waitForSwitch);
				};
				requestAnimationFrame(waitForSwitch);
			},
			{ once: true }
		);
	});
}

try {
	const page = await browser.newPage({ viewport: { width: 900, height: 900 } });
	await page.goto(`${server.origin}/editor/proj/maps/m1`);
	await page.getByRole('tab', { name: 'Events library' }).waitFor();
	const box = await page.getByRole('tab', { name: 'Variables' }).boundingBox();
	const times = { [SMALL]: [], [LARGE]: [] };
	const answers = [];
	for (let round = 0; round < ROUNDS; round++) {
		for (const events of [SMALL, LARGE]) times[events].push(await page.evaluate(open, events));
		// A tab click while the large library may still be filling.
		await page.evaluate(async (events) => {
			await window.qmLoad(events);
		}, LARGE);
		const answer = page.evaluate(answerToNextTabClick);
		await page.getByRole('tab', { name: 'Events library' }).click();
		await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
		answers.push(await answer);
	}
	const small = median(times[SMALL]);
	const large = median(times[LARGE]);
	console.log(
		`events library: opening at ${LARGE} events vs at ${SMALL}: ${(large / small).toFixed(2)} × ` +
			`(median ${large.toFixed(1)} ms vs ${small.toFixed(1)} ms, ${ROUNDS} of each, alternated; goal ≤ 3 ×)`
	);
	console.log(`events library: a tab click right after opening at ${LARGE} events answers in ${median(answers).toFixed(1)} ms (median of ${ROUNDS}; goal ≤ 100 ms)`);
	await page.close();
} finally {
	await browser.close();
	await server.close();
	harness.cleanup();
}
