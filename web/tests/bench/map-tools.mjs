// Map tool speed and history size in headless Chromium on a 200 × 200-cell map, each figure a
// ratio of two cases measured in one page, alternated round by round:
// - a 50-cell free-hand terrain stroke, a 50-cell erase stroke, 20-step rectangle and ellipse
//   drags, and a 20-step rectangle drag of a 2 × 2 tile stamp, each next to one full re-tile of
//   the same layer (goal for the rectangle drags ≤ 1 ×);
// - one stamped tile set on the dense layer with the stamp tool, next to one full re-tile of it
//   (goal ≥ 50 × cheaper);
// - 1,000 edits made through the tools (one-cell paints, 2 × 2 stamps, 20-step rectangle drags,
//   placements) on a layer of its own above the ground, then all undone and all redone: undo-all
//   and redo-all next to making them (goal ≤ 1 × each);
// - the heap the history holds after garbage collection next to one copy of the layer's grid.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../browser/chromium.mjs';
import { bundleEngineEntry, ENGINE_PAGE, web } from '../browser/engine-bundle.mjs';
import { serveFolder } from '../browser/static-server.mjs';

const SIDE = 200;
const STROKE_CELLS = 50;
const STROKE_ROUNDS = 6;
const DRAG_STEPS = 20;
const EDITS = 1000;
const EDIT_ROUNDS = 2;
const STAMP_ROUNDS = 15;

const site = mkdtempSync(join(tmpdir(), 'qm-map-tools-bench-'));
writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/engine-fixture.ts`));
// A map editor path: the app mode is "editor".
mkdirSync(join(site, 'editor', 'bench', 'maps', 'big'), { recursive: true });
writeFileSync(join(site, 'editor', 'bench', 'maps', 'big', 'index.html'), ENGINE_PAGE);
const server = await serveFolder(site);
const browser = await launchChromium();

/** Runs in the page: boots a 200 × 200 grass map with the map tools and returns helpers. */
async function setUp(side) {
	const story = Engine.worldStory();
	const grid = {};
	for (let x = 0; x < side; x++) {
		grid[x] = {};
		for (let y = 0; y < side; y++) grid[x][y] = (x * 7 + y * 13) % 11 === 0 ? 'moss' : 'grass';
	}
	story.maps = [
		{
			id: 'big',
			name: 'big',
			tileSize: 16,
			mapObjects: [],
			initialActions: [],
			storyEvents: [],
			mapCollisions: [],
			terrainLayers: [
				{ id: 'top', name: 'Top', terrainGrid: {} },
				{ id: 'ground', name: 'Ground', terrainGrid: grid }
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
	const pointer = (x, y, isDown) => ({ worldX: x * 16 + 8, worldY: y * 16 + 8, isDown, button: 0, middleButtonDown: () => false });
	/** A press, moves over `cells` and a release, given to the active tool. */
	window.stroke = (cells) => {
		const tool = controller.toolManager.activeTool;
		tool.onPointerDown?.(pointer(...cells[0], true));
		for (const cell of cells.slice(1)) tool.onPointerMove?.(pointer(...cell, true));
		tool.onPointerUp?.(pointer(...cells.at(-1), false));
	};
	window.use = (tool, fields = {}, layer = 'ground') => {
		Engine.activeTerrainLayer.set(layer);
		Object.assign(Engine.mapEditorState, fields);
		controller.toolManager.setActiveTool(tool);
	};
	window.bench = { scene, controller };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const ms = (x) => `${x.toFixed(2)} ms`;

try {
	const page = await browser.newPage();
	await page.goto(`${server.origin}/editor/bench/maps/big/`);
	await page.evaluate(`(${setUp.toString()})(${SIDE})`);

	const strokes = await page.evaluate(
		({ cells, rounds, steps }) => {
			const { scene, controller } = window.bench;
			const times = { paint: [], erase: [], rectangle: [], ellipse: [], stampRectangle: [], retile: [] };
			const line = (row) => Array.from({ length: cells }, (_, i) => [20 + i, row]);
			const drag = (row) => Array.from({ length: steps }, (_, i) => [100 + i, row + (i >> 1)]);
			const shape = (drawMode) => ({ tileSource: 'autotile', drawMode, selectedTerrain: 'moss' });
			const stones = [['tileset__stones__0', 'tileset__stones__1'], ['tileset__stones__1', 'tileset__stones__0']];
			for (let round = 0; round < rounds; round++) {
				const row = 20 + round * 3;
				for (const [kind, tool, fields, path] of [
					['paint', 'tileDraw', shape('point'), line(row)],
					['erase', 'tileErase', {}, line(row)],
					['rectangle', 'tileDraw', shape('rectangle'), drag(row)],
					['ellipse', 'tileDraw', shape('ellipse'), drag(row)],
					['stampRectangle', 'tileDraw', { tileSource: 'tileset', drawMode: 'rectangle', selectedStampTiles: stones }, drag(row)]
				]) {
					window.use(tool, fields);
					let began = performance.now();
					window.stroke(path);
					times[kind].push(performance.now() - began);
					began = performance.now();
					Engine.rebuildTerrainLayer(scene, scene.map.terrainLayers[1]);
					times.retile.push(performance.now() - began);
					controller.commandManager.undo();
				}
			}
			return times;
		},
		{ cells: STROKE_CELLS, rounds: STROKE_ROUNDS, steps: DRAG_STEPS }
	);
	const retile = median(strokes.retile);
	const labels = {
		paint: `${STROKE_CELLS}-cell free-hand terrain stroke`,
		erase: `${STROKE_CELLS}-cell free-hand erase stroke`,
		rectangle: `${DRAG_STEPS}-step rectangle drag`,
		ellipse: `${DRAG_STEPS}-step ellipse drag`,
		stampRectangle: `${DRAG_STEPS}-step rectangle drag of a 2 × 2 tile stamp`
	};
	const goals = { rectangle: '; goal ≤ 1 ×', stampRectangle: '; goal ≤ 1 ×' };
	for (const [kind, label] of Object.entries(labels))
		console.log(
			`map tools: ${label} vs one full re-tile of a ${SIDE} × ${SIDE} layer: ` +
				`${(median(strokes[kind]) / retile).toFixed(2)} × (median ${ms(median(strokes[kind]))} vs ${ms(retile)}, ${STROKE_ROUNDS} of each, alternated${goals[kind] ?? ''})`
		);

	const stamped = await page.evaluate((rounds) => {
		const { scene } = window.bench;
		const times = { edit: [], retile: [] };
		console.log = () => {};
		window.use('tileDraw', { tileSource: 'tileset', drawMode: 'point', selectedStampTiles: [['tileset__stones__1']] });
		for (let round = 0; round < rounds; round++) {
			let began = performance.now();
			Engine.rebuildTerrainLayer(scene, scene.map.terrainLayers[1]);
			times.retile.push(performance.now() - began);
			// Cells well inside the dense layer, each its own click; ten timed together for a
			// reading well above the clock's grain.
			const cells = Array.from({ length: 10 }, (_, i) => [30 + ((round * 37 + i * 11) % 140), 30 + ((round * 53 + i * 7) % 140)]);
			began = performance.now();
			for (const cell of cells) window.stroke([cell]);
			times.edit.push((performance.now() - began) / cells.length);
			cells.forEach(() => window.bench.controller.commandManager.undo());
		}
		return times;
	}, STAMP_ROUNDS);
	const [stampEdit, stampRetile] = [median(stamped.edit), median(stamped.retile)];
	console.log(
		`map tools: one stamped tile set on a dense ${SIDE} × ${SIDE} layer vs one full re-tile of it: ${(stampRetile / stampEdit).toFixed(0)} × cheaper ` +
			`(median ${ms(stampEdit)} vs ${ms(stampRetile)}, ${STAMP_ROUNDS} of each, alternated; goal ≥ 50 ×)`
	);

	const cdp = await page.context().newCDPSession(page);
	const heap = async () => {
		await cdp.send('HeapProfiler.collectGarbage');
		return (await cdp.send('Runtime.getHeapUsage')).usedSize;
	};
	const gridHeapBefore = await heap();
	await page.evaluate(() => (window.gridCopy = structuredClone(window.bench.scene.map.terrainLayers[1].terrainGrid)));
	const gridHeap = (await heap()) - gridHeapBefore;
	await page.evaluate(() => delete window.gridCopy);

	const rounds = [];
	let historyHeap = 0;
	for (let round = 0; round < EDIT_ROUNDS; round++) {
		const before = await heap();
		const made = await page.evaluate((edits) => {
			const stones = [['tileset__stones__0', 'tileset__stones__1'], ['tileset__stones__1', 'tileset__stones__0']];
			const kinds = [
				(i) => (window.use('tileDraw', { tileSource: 'autotile', drawMode: 'point', selectedTerrain: 'moss' }, 'top'), window.stroke([[i % 60, (i * 7) % 60]])),
				(i) => (window.use('tileDraw', { tileSource: 'tileset', drawMode: 'point', selectedStampTiles: stones }, 'top'), window.stroke([[(i * 3) % 60, (i * 5) % 60]])),
				(i) => {
					window.use('tileDraw', { tileSource: 'autotile', drawMode: 'rectangle', selectedTerrain: 'moss' }, 'top');
					const x = (i * 11) % 40;
					const y = (i * 13) % 40;
					window.stroke(Array.from({ length: 20 }, (_, s) => [x + s, y + (s >> 1)]));
				},
				(i) => (window.use('placeMapObject', { selectedMapObject: 'crate' }), window.stroke([[(i * 17) % 190, (i * 19) % 190]]))
			];
			const began = performance.now();
			for (let i = 0; i < edits; i++) kinds[i % 4](i);
			return performance.now() - began;
		}, EDITS);
		historyHeap = (await heap()) - before;
		const back = await page.evaluate(() => {
			const manager = window.bench.controller.commandManager;
			const steps = manager.undoStack.length;
			let began = performance.now();
			while (manager.undoStack.length) manager.undo();
			const undo = performance.now() - began;
			began = performance.now();
			while (manager.redoStack.length) manager.redo();
			const redo = performance.now() - began;
			// The next round starts with an empty history.
			while (manager.undoStack.length) manager.undo();
			manager.redoStack = [];
			return { undo, redo, steps };
		});
		rounds.push({ made, ...back });
	}
	const made = median(rounds.map((r) => r.made));
	const undo = median(rounds.map((r) => r.undo));
	const redo = median(rounds.map((r) => r.redo));
	console.log(
		`map tools: undo of all ${EDITS} edits vs making them: ${(undo / made).toFixed(2)} × (median ${ms(undo)} vs ${ms(made)}, ` +
			`${rounds[0].steps} undo steps, ${EDIT_ROUNDS} rounds; goal ≤ 1 ×)`
	);
	console.log(`map tools: redo of all ${EDITS} edits vs making them: ${(redo / made).toFixed(2)} × (median ${ms(redo)} vs ${ms(made)}; goal ≤ 1 ×)`);
	console.log(
		`map tools: heap held by the history of ${EDITS} edits vs one copy of the ${SIDE} × ${SIDE} layer grid: ` +
			`${(historyHeap / gridHeap).toFixed(2)} × (${(historyHeap / 1024).toFixed(0)} KiB vs ${(gridHeap / 1024).toFixed(0)} KiB, after garbage collection)`
	);
	await page.close();
} finally {
	await browser.close();
	await server.close();
	rmSync(site, { recursive: true, force: true });
}
