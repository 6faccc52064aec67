import { get } from 'svelte/store';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { MapRecord, TerrainGrid } from '../../story/types';
import { applyResize, dragBounds, handleAt, handleCursor } from './collision-handles';
import { gridLines, onScreenTileSize, pinchZoom, wheelAction, type ViewGeometry } from './camera-math';
import { CommandManager } from './command-manager.svelte';
import { AddCollisionCommand } from './commands/add-collision';
import { AreaStampCommand } from './commands/area-stamp';
import { CompositeCommand } from './commands/composite';
import { EraseCollisionCommand } from './commands/erase-collision';
import { EraseMapObjectCommand } from './commands/erase-map-object';
import { MoveCollisionCommand } from './commands/move-collision';
import { MoveMapObjectCommand } from './commands/move-map-object';
import { PlaceMapObjectCommand } from './commands/place-map-object';
import { StampCommand } from './commands/stamp';
import { TerrainPaintCommand } from './commands/terrain-paint';
import {
	MAP_TOOL_IDS,
	collisionsVisible,
	initialMapEditorState,
	mapEditorState,
	setMapTool,
	type EditorMode,
	type MapToolId
} from './editor-state.svelte';
import { gridSize, parseStoredZoom } from './editor-stores';
import type { MapTool, ToolContext } from './map-tool';
import { MapToolManager } from './tool-manager';
import { pointerTile, snapPlacement, snapPoint, type SnapSettings } from './snap';
import { areaStamp, stampTopLeft } from './stamp-area';
import { copyGrid, ellipseMask, fillTerrainEllipse, fillTerrainRect, rectCells } from './terrain-edit';
import { recordingPort } from './test-port';
import { Stroke } from './tools/stroke';

const plainMap = (grid: TerrainGrid = {}): MapRecord => ({
	id: 'm',
	name: 'M',
	tileSize: 16,
	mapObjects: [{ id: 'p1', mapObjectId: 'tree', position: { x: 8, y: 8 } }],
	terrainLayers: [{ id: 'L', name: 'Layer', terrainGrid: grid }],
	initialActions: [],
	storyEvents: [],
	mapCollisions: [{ inGameId: 'c1', x: 10, y: 10, width: 20, height: 20 }]
});

/** Filled cells of a grid as "x,y" keys, sorted. */
const cells = (grid: TerrainGrid) =>
	Object.entries(grid)
		.flatMap(([x, rows]) => Object.entries(rows ?? {}).map(([y]) => `${x},${y}`))
		.sort();

/** Mask rows as text: "#" covered, "." not. */
const maskText = (mask: boolean[][]) => mask.map((row) => row.map((v) => (v ? '#' : '.')).join(''));

describe('tool switching state', () => {
	const modes: Record<MapToolId, EditorMode> = {
		panCamera: null,
		tileDraw: 'tile',
		tileErase: 'tile',
		placeMapObject: 'mapObject',
		moveMapObject: 'mapObject',
		eraseMapObject: 'mapObject',
		drawCollision: null,
		moveCollision: null,
		eraseCollision: null,
		pickArea: null
	};
	it.each(MAP_TOOL_IDS)('setMapTool %s sets the tool and its mode, or the preferred one', (tool) => {
		const state = initialMapEditorState();
		setMapTool(tool, {}, state);
		expect([state.mapTool, state.editorMode]).toEqual([tool, modes[tool]]);
		setMapTool(tool, { preferredEditorMode: 'tile' }, state);
		expect(state.editorMode).toBe('tile');
		setMapTool(tool, { preferredEditorMode: null }, state);
		expect(state.editorMode).toBe(modes[tool]);
	});

	it.each([
		{ tab: 'map', tool: 'panCamera', show: true, mode: 'editor', visible: true },
		{ tab: 'map', tool: 'panCamera', show: false, mode: 'editor', visible: false },
		{ tab: 'map', tool: 'moveCollision', show: false, mode: 'editor', visible: true },
		{ tab: 'events', tool: 'moveCollision', show: false, mode: 'editor', visible: false },
		{ tab: 'map', tool: 'drawCollision', show: true, mode: 'play', visible: false },
		{ tab: 'map', tool: 'eraseCollision', show: false, mode: 'game-preview', visible: false }
	] as const)('collisionsVisible on $tab with $tool, showCollisions $show, mode $mode: $visible', ({ tab, tool, show, mode, visible }) => {
		const state = { ...initialMapEditorState(), mapEditorTab: tab, mapTool: tool, showCollisions: show };
		expect(collisionsVisible(mode, state)).toBe(visible);
	});
});

describe('stored settings', () => {
	it.each([
		['', 1],
		['2', 2],
		['not json{', 1],
		['0', 1],
		['-1', 1],
		['"3"', 1],
		['null', 1],
		['1e400', 1]
	])('a stored mapZoom of %j reads as %d', (text, zoom) => {
		const error = vi.spyOn(console, 'error').mockImplementation(() => {});
		expect(parseStoredZoom(text)).toBe(zoom);
		error.mockRestore();
	});

	it('keeps the grid size at least 1', () => {
		gridSize.set(0);
		expect(get(gridSize)).toBe(1);
		gridSize.set(Number.NaN);
		expect(get(gridSize)).toBe(1);
		gridSize.set(4);
	});
});

describe('snapping', () => {
	const settings = (over: Partial<SnapSettings> = {}): SnapSettings => ({ snapToGrid: true, gridSize: 4, tileSize: 16, mapTool: 'placeMapObject', ...over });
	it.each([
		[6, 8],
		[5.9, 4],
		[2, 4]
	])('snapPoint on grid 4 maps %d to %d', (v, expected) => {
		expect(snapPoint({ x: v, y: v }, settings())).toEqual({ x: expected, y: expected });
		expect(snapPoint({ x: v, y: v }, settings({ snapToGrid: false }))).toEqual({ x: v, y: v });
	});
	it.each([
		['placeMapObject', 20],
		['tileDraw', 13],
		['tileErase', 13]
	] as const)('snapPlacement of 13 for %s is %d', (tool, expected) => {
		expect(snapPlacement({ x: 13, y: 13 }, settings({ mapTool: tool }))).toEqual({ x: expected, y: expected });
	});
	it('gives the tile under the pointer to the tile tools', () => {
		expect(pointerTile({ x: 13, y: 40 }, settings({ mapTool: 'tileDraw' }))).toEqual({ x: 0, y: 2 });
	});
});

describe('camera arithmetic', () => {
	const wheel = { deltaX: 10, deltaY: 100, ctrl: false, shift: false, userAgent: 'Linux' };
	it.each([
		[{ ...wheel, ctrl: true }, 2, { kind: 'zoom', zoom: 1.5 }],
		[{ ...wheel, ctrl: true }, 0.5, { kind: 'zoom', zoom: 0.25 }],
		[{ ...wheel, shift: true }, 1, { kind: 'scroll', dx: -100, dy: -10 }],
		[{ ...wheel, shift: true, userAgent: 'Macintosh; Intel Mac OS X' }, 1, { kind: 'scroll', dx: -10, dy: -100 }],
		[wheel, 1, { kind: 'scroll', dx: -10, dy: -100 }]
	])('wheel %o at zoom %d', (input, zoom, action) => {
		expect(wheelAction(input, zoom)).toEqual(action);
	});
	it.each([
		[2, 3],
		[0.01, 0.25],
		[Number.NaN, null],
		[0, null],
		[-1, null],
		[Infinity, null]
	])('pinch by %d from 1.5 gives %s', (factor, zoom) => {
		expect(pinchZoom(1.5, factor)).toBe(zoom);
	});

	const view = (cssPerWorld: number): ViewGeometry => ({
		cssWidth: 800 * cssPerWorld,
		cssHeight: 600 * cssPerWorld,
		pixelRatio: 1,
		cameraWidth: 800,
		cameraHeight: 600,
		zoomX: 1,
		zoomY: 1,
		scrollX: 5,
		scrollY: 0,
		originX: 0.5,
		originY: 0.5,
		tileSize: 16
	});
	it('spaces grid lines at least 14 CSS pixels apart and hides them below 4', () => {
		expect(gridLines(view(0.5)).spacing).toBe(32);
		expect(gridLines(view(1)).spacing).toBe(16);
		expect(onScreenTileSize(view(0.2))).toBeCloseTo(3.2);
		const lines = gridLines(view(1));
		// Scrolled 5 world pixels right: the first line is 11 pixels in.
		expect(lines.xs.slice(0, 2)).toEqual([11.5, 27.5]);
	});
});

describe('grid functions', () => {
	it('fills the worked ellipses', () => {
		expect(maskText(ellipseMask(5, 5))).toEqual(['.###.', '#####', '#####', '#####', '.###.']);
		expect(maskText(ellipseMask(6, 6))).toEqual(['..###.', '.#####', '.#####', '.#####', '.#####', '..###.']);
		expect(maskText(ellipseMask(7, 3))).toEqual(['.#####.', '#######', '.#####.']);
		expect(maskText(ellipseMask(2, 2))).toEqual(['.#', '.#']);
		expect(maskText(ellipseMask(1, 4))).toEqual(['#', '#', '#', '#']);
		expect(ellipseMask(0, 3)).toEqual([[], [], []]);
		const ellipse = fillTerrainEllipse(0, 0, 9, 5, {}, 't');
		expect(ellipse['10']).toEqual({ 2: 't', 3: 't' });
		const mask = ellipseMask(10, 6);
		for (let y = 0; y < 6; y++) for (let x = 0; x < 10; x++) expect(mask[y][x], `${x},${y}`).toBe(ellipse[x]?.[y] === 't');
	});

	it('fills a rectangle into a copy, deleting with null', () => {
		const start = { 1: { 1: 'a' } };
		const filled = fillTerrainRect(2, 2, 0, 5, start, 't');
		expect(cells(filled)).toHaveLength(13);
		expect(start).toEqual({ 1: { 1: 'a' } });
		expect(cells(fillTerrainRect(0, 0, 1, 1, start, null))).toEqual([]);
	});

	it('repeats a stamp over an area from its top-left and cuts ellipse corners', () => {
		const stamp = [
			['a', 'b'],
			['c', 'd']
		];
		expect(areaStamp({ x: 4, y: 2 }, { x: 0, y: 0 }, stamp, 'rectangle')).toEqual({
			left: 0,
			top: 0,
			cells: [
				['a', 'b', 'a', 'b', 'a'],
				['c', 'd', 'c', 'd', 'c'],
				['a', 'b', 'a', 'b', 'a']
			]
		});
		const ellipse = areaStamp({ x: 0, y: 0 }, { x: 4, y: 4 }, stamp, 'ellipse').cells;
		expect([ellipse[0][0], ellipse[0][4], ellipse[4][0], ellipse[4][4], ellipse[2][2]]).toEqual([null, null, null, null, 'a']);
	});

	it.each([
		[[['a']], { x: 10, y: 10 }],
		[[['a', 'b', 'c'], ['d', 'e', 'f']], { x: 9, y: 10 }],
		[[['a', 'b'], ['c', 'd']], { x: 10, y: 10 }]
	])('puts the top-left of stamp %j hovered at (10, 10) at %o', (stamp, topLeft) => {
		expect(stampTopLeft({ x: 10, y: 10 }, stamp)).toEqual(topLeft);
	});
});

describe('collision handles', () => {
	const rect = { x: 10, y: 10, width: 20, height: 20 };
	it.each([
		[{ x: 10, y: 10 }, 'nw'],
		[{ x: 31, y: 9 }, 'ne'],
		[{ x: 10, y: 30 }, 'sw'],
		[{ x: 30, y: 30 }, 'se'],
		[{ x: 20, y: 11 }, 'n'],
		[{ x: 20, y: 29 }, 's'],
		[{ x: 8, y: 20 }, 'w'],
		[{ x: 32, y: 20 }, 'e'],
		[{ x: 20, y: 20 }, null],
		[{ x: 40, y: 20 }, null]
	] as const)('the handle at %o is %s', (p, handle) => {
		expect(handleAt(p, rect, 2)).toBe(handle);
	});
	it('never lets sides cross or shrink below 2', () => {
		expect(applyResize('w', rect, { x: 50, y: 0 }, 2)).toEqual({ x: 28, y: 10, width: 2, height: 20 });
		expect(applyResize('se', rect, { x: 40, y: 50 }, 2)).toEqual({ x: 10, y: 10, width: 30, height: 40 });
		expect(handleCursor('ne')).toBe('nesw-resize');
		expect(dragBounds({ x: 40, y: 40 }, { x: 10, y: 20 })).toEqual({ x: 10, y: 20, width: 30, height: 20 });
	});
});

describe('CommandManager', () => {
	it('undoes, redoes, and drops the redo stack on a new commit', () => {
		const log: string[] = [];
		const command = (name: string) => ({ execute: () => log.push(`do ${name}`), undo: () => log.push(`undo ${name}`) });
		const manager = new CommandManager();
		manager.undo();
		manager.redo();
		expect(manager.state).toEqual({ canUndo: false, canRedo: false });
		manager.commitAndExecute(command('a'));
		manager.commit(command('b'));
		manager.undo();
		expect(manager.state).toEqual({ canUndo: true, canRedo: true });
		manager.redo();
		manager.undo();
		manager.commitAndExecute(command('c'));
		expect(manager.state).toEqual({ canUndo: true, canRedo: false });
		expect(log).toEqual(['do a', 'undo b', 'do b', 'undo b', 'do c']);
	});
});

describe('commands on a plain map', () => {
	let map: MapRecord;
	let port: ReturnType<typeof recordingPort>;
	beforeEach(() => {
		map = plainMap({ 3: { 3: 'old' } });
		port = recordingPort(map);
	});
	const grid = () => map.terrainLayers[0].terrainGrid;
	/** The map with empty grid columns dropped: they hold no cells. */
	const normal = (record: MapRecord) => {
		const copy = structuredClone(record);
		for (const layer of copy.terrainLayers)
			for (const [x, rows] of Object.entries(layer.terrainGrid)) if (Object.keys(rows ?? {}).length === 0) delete layer.terrainGrid[x];
		return copy;
	};
	const roundTrip = (command: { execute(): void; undo(): void }) => {
		const before = normal(map);
		command.execute();
		const after = normal(map);
		command.undo();
		expect(normal(map)).toEqual(before);
		command.execute();
		expect(normal(map)).toEqual(after);
	};

	it('paints and erases one cell, re-tiling around it', () => {
		roundTrip(new TerrainPaintCommand(port, 'L', { x: 3, y: 3 }, 'grass', 'point', null));
		expect(grid()[3]?.[3]).toBe('grass');
		expect(port.calls[0]).toBe('refresh L 3,3');
		roundTrip(new TerrainPaintCommand(port, 'L', { x: 3, y: 3 }, null, 'point', null));
		expect(cells(grid())).toEqual([]);
	});

	it.each(['old', null])('undoes a rectangle stroke back to its start grid when the start cell holds %s', (startValue) => {
		if (startValue === null) map.terrainLayers[0].terrainGrid = {};
		const startGrid = copyGrid(grid());
		const start = { startGrid, startTile: { x: 3, y: 3 } };
		const stroke = new CompositeCommand(port);
		for (const tile of [
			{ x: 3, y: 3 },
			{ x: 5, y: 4 },
			{ x: 0, y: 6 },
			{ x: 3, y: 3 }
		]) {
			const step = new TerrainPaintCommand(port, 'L', tile, 'grass', 'rectangle', start);
			step.execute();
			stroke.add(step);
		}
		expect(cells(grid())).toEqual(['3,3']);
		const writesBefore = port.writes;
		port.calls.length = 0;
		stroke.undo();
		expect(grid()).toEqual(startGrid);
		// One write, and one redraw of just the cells the stroke's shapes covered.
		const covered = [...rectCells(3, 3, 5, 4), ...rectCells(3, 3, 0, 6)].map(([x, y]) => `${x},${y}`);
		expect([port.writes - writesBefore, port.calls.length, port.calls[0].split(' ').slice(0, 2)]).toEqual([1, 1, ['refresh', 'L']]);
		expect(port.calls[0].split(' ').slice(2).sort()).toEqual([...new Set(covered)].sort());
		stroke.execute();
		expect(cells(grid())).toEqual(['3,3']);
		expect(start.startGrid).toEqual(startGrid);
	});

	it('re-tiles each shape step only where the shape changed', () => {
		map.terrainLayers[0].terrainGrid = {};
		const start = { startGrid: {}, startTile: { x: 3, y: 3 } };
		for (const tile of [
			{ x: 3, y: 3 },
			{ x: 4, y: 4 },
			{ x: 4, y: 3 },
			{ x: 4, y: 3 }
		])
			new TerrainPaintCommand(port, 'L', tile, 'grass', 'rectangle', start).execute();
		expect(port.calls).toEqual(['refresh L 3,3', 'refresh L 3,4 4,3 4,4', 'refresh L 3,4 4,4', 'refresh L ']);
	});

	it('stamps, and its undo empties cells that were empty', () => {
		roundTrip(new StampCommand(port, 'L', { x: 2, y: 2 }, [['a', 'b'], ['c', 'd']]));
		expect(cells(grid())).toEqual(['2,2', '2,3', '3,2', '3,3']);
		expect(grid()[3]?.[3]).toBe('d');
	});

	it('fills an area from the start grid', () => {
		const area = areaStamp({ x: 0, y: 0 }, { x: 1, y: 0 }, [['a']], 'rectangle');
		roundTrip(new AreaStampCommand(port, 'L', area, copyGrid(grid())));
		expect(cells(grid())).toEqual(['0,0', '1,0', '3,3']);
	});

	it('writes a stroke back once, at its end; its undo and redo redraw only the cells it changed, once', () => {
		const commands = new CommandManager();
		const stroke = new Stroke({ port, commands } as unknown as ToolContext);
		for (const [x, y, stamp] of [
			[2, 2, [['a', 'b']]],
			[3, 2, [['b', 'c']]],
			[3, 3, [['old']]]
		] as const)
			stroke.run(new StampCommand(stroke.port, 'L', { x, y }, stamp));
		expect([port.writes, port.calls]).toEqual([0, ['refresh L 2,2 3,2', 'refresh L 4,2', 'refresh L ']]);
		stroke.commit();
		expect([port.writes, commands.undoStack.length]).toEqual([1, 1]);
		for (const [step, cellsAfter] of [
			['undo', ['3,3']],
			['redo', ['2,2', '3,2', '3,3', '4,2']]
		] as const) {
			port.calls.length = 0;
			const writes = port.writes;
			commands[step]();
			const redrawn = port.calls.map((call) => call.split(' ').slice(2).sort().join(' '));
			expect([cells(grid()), port.writes - writes, redrawn]).toEqual([cellsAfter, 1, ['2,2 3,2 4,2']]);
		}
		expect(grid()[3]).toEqual({ 2: 'b', 3: 'old' });
	});

	it('undoes an area over cells it left unchanged and columns it made, keeping the rest of the grid', () => {
		const startGrid = copyGrid(grid());
		const area = areaStamp({ x: 2, y: 3 }, { x: 4, y: 4 }, [['old']], 'rectangle');
		const command = new AreaStampCommand(port, 'L', area, startGrid);
		command.execute();
		grid()[9] = { 9: 'elsewhere' };
		expect(port.calls.at(-1)).toBe('refresh L 2,3 4,3 2,4 3,4 4,4');
		command.undo();
		expect(grid()).toEqual({ 3: { 3: 'old' }, 9: { 9: 'elsewhere' } });
	});

	it('moves, erases and adds collision rectangles', () => {
		roundTrip(new MoveCollisionCommand(port, 'c1', { x: 1, y: 2, width: 3, height: 4 }));
		expect(port.calls).toContain('update rect c1 1,2,3,4');
		map.mapCollisions!.push({ inGameId: 'c2', x: 0, y: 0, width: 1, height: 1 });
		const erase = new EraseCollisionCommand(port, 'c1');
		erase.execute();
		erase.undo();
		expect(map.mapCollisions!.map((c) => c.inGameId)).toEqual(['c2', 'c1']);
		const add = new AddCollisionCommand(port, { x: 5, y: 6, width: 7, height: 8 });
		roundTrip(add);
		expect(map.mapCollisions!.at(-1)).toEqual(add.record);
	});

	it('places, moves and erases map objects', () => {
		const place = new PlaceMapObjectCommand(port, { x: 20, y: 20 }, 'tree');
		roundTrip(place);
		expect(map.mapObjects.at(-1)).toEqual(place.placement);
		roundTrip(new MoveMapObjectCommand(port, { x: 40, y: 4 }, 'p1'));
		const erase = new EraseMapObjectCommand(port, 'p1');
		erase.execute();
		expect(map.mapObjects.map((p) => p.id)).toEqual([place.placement.id]);
		erase.undo();
		expect(map.mapObjects.at(-1)).toEqual({ id: 'p1', mapObjectId: 'tree', position: { x: 40, y: 4 } });
		delete (map as Partial<MapRecord>).mapObjects;
		new PlaceMapObjectCommand(port, { x: 1, y: 1 }, 'tree').execute();
		expect(map.mapObjects).toHaveLength(1);
	});

	it.each([
		['a missing layer', () => new TerrainPaintCommand(port, 'gone', { x: 0, y: 0 }, 'a', 'point', null)],
		['a missing layer for a stamp', () => new StampCommand(port, 'gone', { x: 0, y: 0 }, [['a']])],
		['a missing layer for an area', () => new AreaStampCommand(port, 'gone', { left: 0, top: 0, cells: [['a']] }, {})],
		['a missing rectangle', () => new MoveCollisionCommand(port, 'gone', { x: 0, y: 0, width: 1, height: 1 })],
		['a missing rectangle to erase', () => new EraseCollisionCommand(port, 'gone')],
		['a missing placement', () => new MoveMapObjectCommand(port, { x: 0, y: 0 }, 'gone')],
		['a missing placement to erase', () => new EraseMapObjectCommand(port, 'gone')]
	])('changes nothing for %s, and still is one undo step', (_, make) => {
		const before = structuredClone(map);
		const manager = new CommandManager();
		manager.commitAndExecute(make());
		manager.undo();
		manager.redo();
		expect(map).toEqual(before);
		expect(port.writes).toBe(0);
		expect(manager.undoStack).toHaveLength(1);
	});
});

describe('MapToolManager', () => {
	const recording = () => {
		const log: string[] = [];
		const tools = Object.fromEntries(
			MAP_TOOL_IDS.map((id) => [id, { activate: () => void log.push(`activate ${id} (${mapEditorState.mapTool})`), deactivate: () => void log.push(`deactivate ${id}`) }])
		) as Record<MapToolId, MapTool>;
		return { log, tools };
	};
	beforeEach(() => Object.assign(mapEditorState, initialMapEditorState(), { mapTool: 'tileDraw' }));

	it('starts with the tool named by mapTool and switches in order', () => {
		const { log, tools } = recording();
		const manager = new MapToolManager(tools);
		manager.setActiveTool('drawCollision');
		expect(log).toEqual(['activate tileDraw (tileDraw)', 'deactivate tileDraw', 'activate drawCollision (drawCollision)']);
		expect(manager.activeTool).toBe(tools.drawCollision);
	});

	it('ignores an unknown id and re-activates the active one', () => {
		const { log, tools } = recording();
		const manager = new MapToolManager(tools);
		log.length = 0;
		manager.setActiveTool('lasso');
		manager.setActiveTool('toString');
		expect([log, mapEditorState.mapTool]).toEqual([[], 'tileDraw']);
		manager.setActiveTool('tileDraw');
		expect(log).toEqual(['deactivate tileDraw', 'activate tileDraw (tileDraw)']);
	});

	it('follows a mapTool write once, although setActiveTool writes mapTool itself', () => {
		const { log, tools } = recording();
		const manager = new MapToolManager(tools);
		log.length = 0;
		manager.setActiveTool('eraseMapObject');
		manager.follow(mapEditorState.mapTool);
		mapEditorState.mapTool = 'pickArea';
		manager.follow(mapEditorState.mapTool);
		expect(log).toEqual(['deactivate tileDraw', 'activate eraseMapObject (eraseMapObject)', 'deactivate eraseMapObject', 'activate pickArea (pickArea)']);
	});
});
