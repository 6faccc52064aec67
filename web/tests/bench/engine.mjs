// Frame time of a 200 × 200-cell map while the camera pans, with three terrain layers next to one;
// then a full-layer re-tile next to a one-cell re-tile. Headless Chromium, WebGL via SwiftShader:
// compare the lines with each other, not with a real GPU.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const SIDE = 200;
const FRAMES = 240;
const WARM_UP = 30;

const site = mkdtempSync(join(tmpdir(), 'qm-engine-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/engine-fixture.ts`));
mkdirSync(join(site, 'editor', 'bench', 'play'), { recursive: true });
writeFileSync(join(site, 'editor', 'bench', 'play', 'index.html'), ENGINE_PAGE);
const server = await serveFolder(site);
const browser = await launchChromium();

/** Runs in the page: a story whose map has `layers` terrain layers of SIDE × SIDE cells. */
function benchStory(side, layers) {
	const story = Engine.worldStory();
	// Ragged grass with holes, so blob tiles of every kind occur; stamps and sparse patches above it.
	const ground = {};
	const stamps = {};
	const patches = {};
	for (let x = 0; x < side; x++) {
		ground[x] = {};
		stamps[x] = {};
		patches[x] = {};
		for (let y = 0; y < side; y++) {
			if ((x * 7 + y * 13) % 11 !== 0) ground[x][y] = 'grass';
			if ((x + y) % 9 === 0) stamps[x][y] = `tileset__stones__${(x + y) % 2}`;
			if (Math.floor(x / 5) % 3 === 0 && Math.floor(y / 5) % 3 === 0) patches[x][y] = 'grass';
		}
	}
	const grids = [patches, stamps, ground].slice(3 - layers);
	story.gameConfig = { width: 1280, height: 960, zoom: 1, mode: 'fit' };
	story.maps = [
		{
			id: 'big',
			name: 'big',
			tileSize: 16,
			mapObjects: [],
			initialActions: [],
			storyEvents: [],
			terrainLayers: grids.map((terrainGrid, i) => ({ id: `layer${i}`, name: `Layer ${i}`, terrainGrid }))
		}
	];
	story.player.startingMap = 'big';
	return story;
}

async function panFrames(page, layers) {
	return page.evaluate(
		async ({ side, layers, frames, warmUp, storySource }) => {
			const story = (0, eval)(`(${storySource})`)(side, layers);
			const scene = await Engine.boot(story);
			Engine.pauseLoop();
			const camera = scene.cameras.main;
			camera.stopFollow();
			const gl = window.game.renderer.gl;
			const span = side * 16 - camera.width;
			const times = [];
			for (let i = 0; i < frames + warmUp; i++) {
				// Diagonal sweep across the map and back.
				const t = (i % 120) / 120;
				const along = (t < 0.5 ? t * 2 : 2 - t * 2) * span;
				camera.setScroll(along, along * 0.75);
				const began = performance.now();
				Engine.step(1);
				gl.finish();
				if (i >= warmUp) times.push(performance.now() - began);
			}
			return times;
		},
		{ side: SIDE, layers, frames: FRAMES, warmUp: WARM_UP, storySource: benchStory.toString() }
	);
}

async function retileTimes(page) {
	return page.evaluate(() => {
		const scene = Engine.activeMap.scene();
		const layer = scene.map.terrainLayers.at(-1);
		const full = [];
		for (let i = 0; i < 5; i++) {
			const began = performance.now();
			Engine.rebuildTerrainLayer(scene, layer);
			full.push(performance.now() - began);
		}
		const log = console.log;
		const one = [];
		for (let i = 0; i < 200; i++) {
			// Cells well inside the grid, toggled between grass and an unknown terrain: always local.
			const x = 10 + (i % 150);
			const y = 10 + ((i * 7) % 150);
			const value = layer.terrainGrid[x][y] === 'grass' ? 'moss' : 'grass';
			layer.terrainGrid[x][y] = value;
			const began = performance.now();
			console.log = () => {};
			Engine.refreshTerrainAround(scene, layer, x, y, value);
			console.log = log;
			one.push(performance.now() - began);
		}
		return { full, one };
	});
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[xs.length >> 1];
const p95 = (xs) => sorted(xs)[Math.floor(xs.length * 0.95)];
const ms = (x) => `${x.toFixed(2)} ms`;

try {
	for (const layers of [3, 1]) {
		const page = await browser.newPage();
		await page.goto(`${server.origin}/editor/bench/play/`);
		const times = await panFrames(page, layers);
		console.log(
			`engine: camera pan over ${SIDE} × ${SIDE} cells, ${layers} terrain layer${layers > 1 ? 's' : ''}: median ${ms(median(times))}/frame, p95 ${ms(p95(times))} (${FRAMES} frames)`
		);
		if (layers === 3) {
			const { full, one } = await retileTimes(page);
			console.log(`engine: full-layer re-tile of ${SIDE} × ${SIDE} cells: median ${ms(median(full))}`);
			console.log(`engine: one-cell re-tile (3 × 3 window): median ${ms(median(one))}, p95 ${ms(p95(one))}`);
		}
		await page.close();
	}
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
