// Frame time of the map editor while one free-hand terrain stroke runs on a 200 × 200-cell map
// with three layers, with the event preview on (an "On start" list of 50 spawns and 50 moves,
// so 50 ghosts) next to the same map with the preview off, in one page, alternated round by round.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const SIDE = 200;
const NPCS = 50;
const STROKE_CELLS = 60;
const ROUNDS = 8;

const site = mkdtempSync(join(tmpdir(), 'qm-event-preview-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/engine-fixture.ts`));
// A map editor path: the app mode is "editor".
mkdirSync(join(site, 'editor', 'bench', 'maps', 'big'), { recursive: true });
writeFileSync(join(site, 'editor', 'bench', 'maps', 'big', 'index.html'), ENGINE_PAGE);
const server = await serveFolder(site);
const browser = await launchChromium();

/** Runs in the page: boots the map with the map tools and the preview, and returns helpers. */
async function setUp({ side, npcs }) {
	const story = Engine.savesStory();
	const layer = (fill) => {
		const grid = {};
		for (let x = 0; x < side; x++) {
			grid[x] = {};
			for (let y = 0; y < side; y++) if (fill(x, y)) grid[x][y] = (x * 7 + y * 13) % 11 === 0 ? 'moss' : 'grass';
		}
		return grid;
	};
	const initialActions = [];
	for (let i = 0; i < npcs; i++) {
		const id = `npc-${i}`;
		initialActions.push({ id: `spawn-${i}`, type: 'spawnNPCAction', name: 'Spawn', characterId: 'c-guard', inGameCharacterId: id, position: { x: (i % 10) * 40, y: Math.floor(i / 10) * 40 } });
		initialActions.push({ id: `move-${i}`, type: 'moveNpcAction', name: 'Move', inGameCharacterId: id, position: { x: (i % 10) * 40 + 16, y: Math.floor(i / 10) * 40 + 8 }, faceDirection: 'left' });
	}
	story.maps = [
		{
			id: 'big',
			name: 'big',
			tileSize: 16,
			mapObjects: [],
			initialActions,
			storyEvents: [],
			mapCollisions: [],
			terrainLayers: [
				{ id: 'top', name: 'Top', terrainGrid: {} },
				{ id: 'middle', name: 'Middle', terrainGrid: layer((x, y) => (x + y) % 5 === 0) },
				{ id: 'ground', name: 'Ground', terrainGrid: layer(() => true) }
			]
		}
	];
	story.player.startingMap = 'big';
	const scene = await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
	Engine.pauseLoop();
	Engine.activeTerrainLayer.set('ground');
	Engine.snapToGrid.set(true);
	console.log = () => {};
	const controller = Engine.toolsControllerOf(scene);
	Object.assign(Engine.mapEditorState, { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'moss' });
	controller.toolManager.setActiveTool('tileDraw');
	const pointer = (x, y, isDown) => ({ worldX: x * 16 + 8, worldY: y * 16 + 8, isDown, button: 0, middleButtonDown: () => false });
	const preview = Engine.mapEditorServices().eventPreview;
	window.bench = {
		ghosts: () => scene.children.list.filter((o) => o instanceof Engine.NpcActor).length,
		setPreview(on) {
			scene.unsubNpcPreviews?.();
			scene.unsubNpcPreviews = on ? preview.start(scene) : null;
		},
		/** The time of each frame of a stroke: the pointer reaching the next cell, then the frame. */
		strokeFrames(cells) {
			const tool = controller.toolManager.activeTool;
			const times = [];
			tool.onPointerDown?.(pointer(...cells[0], true));
			Engine.step(1);
			for (const cell of [...cells.slice(1), null]) {
				const began = performance.now();
				if (cell) tool.onPointerMove?.(pointer(...cell, true));
				else tool.onPointerUp?.(pointer(...cells.at(-1), false));
				Engine.step(1);
				times.push(performance.now() - began);
			}
			controller.commandManager.undo();
			return times;
		}
	};
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const ms = (x) => `${x.toFixed(2)} ms`;

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/editor/bench/maps/big/`);
	await page.evaluate(`(${setUp.toString()})(${JSON.stringify({ side: SIDE, npcs: NPCS })})`);
	const result = await page.evaluate(
		({ cells, rounds }) => {
			const frames = { on: [], off: [] };
			const ghosts = {};
			for (let round = 0; round < rounds; round++) {
				const row = 20 + round * 3;
				const line = Array.from({ length: cells }, (_, i) => [20 + i, row]);
				const order = round % 2 ? ['off', 'on'] : ['on', 'off'];
				for (const mode of order) {
					window.bench.setPreview(mode === 'on');
					ghosts[mode] = window.bench.ghosts();
					frames[mode].push(...window.bench.strokeFrames(line));
				}
			}
			return { frames, ghosts };
		},
		{ cells: STROKE_CELLS, rounds: ROUNDS }
	);
	// Per stroke, the mean frame: the timer's 0.1 ms steps are too coarse for single frames.
	const strokeMeans = (frames) =>
		Array.from({ length: ROUNDS }, (_, i) => frames.slice(i * STROKE_CELLS, (i + 1) * STROKE_CELLS).reduce((a, b) => a + b, 0) / STROKE_CELLS);
	const on = median(strokeMeans(result.frames.on));
	const off = median(strokeMeans(result.frames.off));
	const worst = (xs) => Math.max(...xs);
	console.log(
		`event preview: frame time during a ${STROKE_CELLS}-cell free-hand terrain stroke on a ${SIDE} × ${SIDE} map with 3 layers, ` +
			`preview on (${NPCS} spawns and moves, ${result.ghosts.on} ghosts) vs off (${result.ghosts.off} ghosts): ${(on / off).toFixed(2)} × ` +
			`(median of the strokes' mean frame ${ms(on)} vs ${ms(off)}, slowest frame ${ms(worst(result.frames.on))} vs ${ms(worst(result.frames.off))}, ` +
			`${ROUNDS} strokes of each, alternated)`
	);
	await page.close();
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
