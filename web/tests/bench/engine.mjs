// Terrain speed in headless Chromium (WebGL via SwiftShader), each figure a ratio of two cases
// measured in one page, alternated in blocks so machine noise falls on both alike:
// - frame time while the camera pans a 200 × 200-cell map with three densely filled terrain
//   layers shown, next to the same map with only one of them shown (goal: at most 1.5 ×);
// - a full-layer re-tile next to a one-cell re-tile of a 200 × 200 layer (goal: the one-cell
//   re-tile at least 50 × faster).
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const SIDE = 200;
const BLOCK_FRAMES = 30;
const BLOCKS = 16;
const WARM_UP = 30;
const RETILE_ROUNDS = 40;

const site = mkdtempSync(join(tmpdir(), 'qm-engine-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/engine-fixture.ts`));
mkdirSync(join(site, 'editor', 'bench', 'play'), { recursive: true });
writeFileSync(join(site, 'editor', 'bench', 'play', 'index.html'), ENGINE_PAGE);
const server = await serveFolder(site);
const browser = await launchChromium();

/** Runs in the page: three SIDE × SIDE terrain layers with every cell painted. */
function denseStory(side) {
	const story = Engine.worldStory();
	const fill = (value) => {
		const grid = {};
		for (let x = 0; x < side; x++) {
			grid[x] = {};
			for (let y = 0; y < side; y++) grid[x][y] = value(x, y);
		}
		return grid;
	};
	// Grass with a few holes on top (so blob tiles of every kind occur), stamps in the middle,
	// solid grass at the bottom.
	const grids = [
		fill((x, y) => ((x * 7 + y * 13) % 11 === 0 ? 'moss' : 'grass')),
		fill((x, y) => `tileset__stones__${(x + y) % 2}`),
		fill(() => 'grass')
	];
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

/** Frame times with all three layers shown and with only the bottom one, in alternating blocks. */
function panFrames(page) {
	return page.evaluate(
		async ({ side, blockFrames, blocks, warmUp, storySource }) => {
			const scene = await Engine.boot((0, eval)(`(${storySource})`)(side));
			Engine.pauseLoop();
			const camera = scene.cameras.main;
			camera.stopFollow();
			const gl = window.game.renderer.gl;
			const span = side * 16 - camera.width;
			const upper = scene.map.terrainLayers.slice(0, 2).map((layer) => layer.id);
			const times = { 3: [], 1: [] };
			let frame = 0;
			// A block's mean frame time: single frames are too short for the page's coarse clock.
			const run = (count, into) => {
				const began = performance.now();
				for (let i = 0; i < count; i++, frame++) {
					// Diagonal sweep across the map and back.
					const t = (frame % 120) / 120;
					const along = (t < 0.5 ? t * 2 : 2 - t * 2) * span;
					camera.setScroll(along, along * 0.75);
					Engine.step(1);
					gl.finish();
				}
				into?.push((performance.now() - began) / count);
			};
			run(warmUp, null);
			for (let block = 0; block < blocks * 2; block++) {
				const layers = block % 2 === 0 ? 3 : 1;
				for (const id of upper) scene.setLayerVisibility(id, layers === 3);
				// Switching the case redraws what is shown; that is the bench's doing, not panning.
				run(2, null);
				run(blockFrames, times[layers]);
			}
			return times;
		},
		{ side: SIDE, blockFrames: BLOCK_FRAMES, blocks: BLOCKS, warmUp: WARM_UP, storySource: denseStory.toString() }
	);
}

/** Full rebuilds and one-cell re-tiles of the bottom layer, alternated. */
function retileTimes(page, rounds) {
	return page.evaluate((rounds) => {
		const scene = Engine.activeMap.scene();
		const layer = scene.map.terrainLayers.at(-1);
		const log = console.log;
		const full = [];
		const one = [];
		for (let i = 0; i < rounds; i++) {
			let began = performance.now();
			Engine.rebuildTerrainLayer(scene, layer);
			full.push(performance.now() - began);
			// Cells well inside the grid, toggled between grass and an unknown terrain: always local.
			const x = 10 + ((i * 37) % 150);
			const y = 10 + ((i * 53) % 150);
			const value = layer.terrainGrid[x][y] === 'grass' ? 'moss' : 'grass';
			layer.terrainGrid[x][y] = value;
			console.log = () => {};
			began = performance.now();
			Engine.refreshTerrainAround(scene, layer, x, y);
			one.push(performance.now() - began);
			console.log = log;
		}
		return { full, one };
	}, rounds);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const ms = (x) => `${x.toFixed(2)} ms`;

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/editor/bench/play/`);
	const frames = await panFrames(page);
	const [three, one] = [median(frames[3]), median(frames[1])];
	console.log(
		`engine: camera pan over ${SIDE} × ${SIDE} cells, 3 dense terrain layers vs 1: ${(three / one).toFixed(2)} × ` +
			`(median block mean ${ms(three)} vs ${ms(one)} per frame, ${BLOCKS} alternating blocks of ${BLOCK_FRAMES} frames each; goal ≤ 1.5 ×)`
	);
	const retile = await retileTimes(page, RETILE_ROUNDS);
	const [full, cell] = [median(retile.full), median(retile.one)];
	console.log(
		`engine: one-cell re-tile vs full-layer re-tile of ${SIDE} × ${SIDE} cells: ${(full / cell).toFixed(0)} × faster ` +
			`(median ${ms(cell)} vs ${ms(full)}, ${RETILE_ROUNDS} of each, alternated; goal ≥ 50 ×)`
	);
	await page.close();
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
