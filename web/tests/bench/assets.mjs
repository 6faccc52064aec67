// Animation wizard speed in headless Chromium, each figure a ratio of two cases measured in one
// page, alternated round by round:
// - creating 16 runs of 16 frames from a 4096 × 4096 sheet (cut and written as the wizard does it),
//   next to one decode plus one drawImage, toBlob and the same write per run (goal ≤ 1.3 ×);
// - the frame time while dragging a run on the grid of that sheet (16-pixel frames: 65,536 cells),
//   next to the same drag on a 256 × 256 sheet (goal ≤ 1.5 ×).
import { chromium } from 'playwright-core';
import { serveFolder } from '../browser/static-server.mjs';
import { buildControlsHarness } from '../browser/ui-harness.mjs';

const ROUNDS = 5;
const MOVES = 60;

const harness = await buildControlsHarness('assets-harness');
const server = await serveFolder(harness.outDir);
// Frames are not held to the display rate, so a frame takes as long as its work.
const browser = await chromium.launch({
	executablePath: '/usr/bin/chromium',
	headless: true,
	args: ['--no-sandbox', '--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync', '--no-first-run', '--disable-background-networking']
});

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

async function page() {
	const p = await browser.newPage({ viewport: { width: 1280, height: 900 } });
	await p.goto(`${server.origin}/index.html`);
	return p;
}

try {
	const create = await page();
	await create.evaluate(async () => {
		const sheet = await Assets.sheet(256, 256, 16, 16, 'big.png');
		window.qmSheet = URL.createObjectURL(sheet);
		window.qmRuns = Array.from({ length: 16 }, (_, i) => ({ startCol: 0, startRow: i * 16, endCol: 15, endRow: i * 16 }));
		window.qmWizard = async () => {
			const t = performance.now();
			await Assets.writeRunStrips(qmSheet, 16, 16, qmRuns, Assets.writeStrip);
			return performance.now() - t;
		};
		window.qmBaseline = async () => {
			const t = performance.now();
			const image = new Image();
			image.src = qmSheet;
			await image.decode();
			for (const run of qmRuns) {
				const canvas = document.createElement('canvas');
				canvas.width = 256;
				canvas.height = 16;
				canvas.getContext('2d').drawImage(image, 0, run.startRow * 16, 256, 16, 0, 0, 256, 16);
				const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
				await Assets.writeStrip(blob);
			}
			return performance.now() - t;
		};
	});
	const wizard = [];
	const baseline = [];
	for (let round = 0; round < ROUNDS; round++) {
		wizard.push(await create.evaluate(() => qmWizard()));
		baseline.push(await create.evaluate(() => qmBaseline()));
	}
	const createRatio = median(wizard) / median(baseline);
	console.log(
		`create 16 runs from 4096 × 4096: ${median(wizard).toFixed(1)} ms vs ${median(baseline).toFixed(1)} ms baseline, ratio ${createRatio.toFixed(2)} (goal ≤ 1.3)`
	);

	/** A page with the grid of a sheet of cells × cells 16-pixel frames. */
	async function dragPage(cells) {
		const p = await page();
		await p.evaluate(async (cells) => {
			const sheet = await Assets.sheet(cells, cells, 16, 16, 'grid.png');
			Assets.showGrid(URL.createObjectURL(sheet), 16, 16);
		}, cells);
		await p.getByRole('application', { name: 'Sprite sheet grid' }).waitFor();
		return p;
	}
	/** Mean frame time of a drag along the grid's first row, one move every 16 px. */
	const measure = (p) =>
		p.evaluate(async (moves) => {
			const grid = document.querySelector('[aria-label="Sprite sheet grid"]');
			const box = grid.getBoundingClientRect();
			const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
			const at = (i) => ({ clientX: box.left + ((i % 16) + 0.5) * 16, clientY: box.top + 8, bubbles: true, button: 0 });
			grid.dispatchEvent(new MouseEvent('mousedown', at(0)));
			await frame();
			const t = performance.now();
			for (let i = 1; i <= moves; i++) {
				window.dispatchEvent(new MouseEvent('mousemove', at(i)));
				await frame();
			}
			const elapsed = (performance.now() - t) / moves;
			window.dispatchEvent(new MouseEvent('mouseup', at(moves)));
			return elapsed;
		}, MOVES);
	const big = await dragPage(256);
	const small = await dragPage(16);
	const bigTimes = [];
	const smallTimes = [];
	for (let round = 0; round < ROUNDS; round++) {
		bigTimes.push(await measure(big));
		smallTimes.push(await measure(small));
	}
	const dragRatio = median(bigTimes) / median(smallTimes);
	console.log(
		`drag frame on 4096 × 4096 grid: ${median(bigTimes).toFixed(2)} ms vs ${median(smallTimes).toFixed(2)} ms on 256 × 256, ratio ${dragRatio.toFixed(2)} (goal ≤ 1.5)`
	);
} finally {
	await browser.close();
	await server.close();
	harness.cleanup();
}
