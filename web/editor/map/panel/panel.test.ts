import { describe, expect, it, vi } from 'vitest';
import type { MapRecord } from '../../../story/types';
import { initialMapEditorState, type MapEditorState } from '../editor-state.svelte';
import { dropIndex, moveItem, newTerrainLayer } from './layer-list';
import { newMapRecord, startMapId, suggestedMapName } from './new-map';
import { eventsViewMap } from './panel-context';
import { cardShown, PanelMemory, type PanelRoute } from './panel-memory';
import { assetPagePath, mapPath, queryWithoutBreadcrumb } from './panel-routes';
import { imagePixel, spanRect, stampBounds, stampOf, tileAt, zoomIn, zoomOut } from './stamp-selection';
import { keptActiveTileset, mapTileSize, parseMapTileSize, splitByTileSize } from './tile-sizes';

describe('panel routes', () => {
	it('encodes story and map ids and drops only the breadcrumb key', () => {
		expect(mapPath('my story', 'a/b?c', queryWithoutBreadcrumb('?bc=x&tab=2'))).toBe('/editor/my%20story/maps/a%2Fb%3Fc?tab=2');
		expect(mapPath('s', 'm', queryWithoutBreadcrumb('?bc=x'))).toBe('/editor/s/maps/m');
		expect(assetPagePath('a#b', 'map-objects')).toBe('/editor/a%23b/project-assets/map-objects');
	});
});

describe('events view', () => {
	it('copies the action lists the event editor works on and shares the terrain', () => {
		const map = {
			id: 'm',
			name: 'M',
			terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: { 0: { 0: 'grass' } } }],
			mapObjects: [],
			initialActions: [{ id: 'a', type: 'waitAction', duration: 1 }],
			storyEvents: [{ id: 'e', name: 'E', actions: [{ id: 'b', type: 'waitAction', duration: 2 }] }]
		} as unknown as MapRecord;
		const view = eventsViewMap(map);
		expect(view).toEqual(map);
		expect(view.terrainLayers).toBe(map.terrainLayers);
		(view.initialActions[0] as unknown as { duration: number }).duration = 9;
		(view.storyEvents[0] as unknown as { actions: { duration: number }[] }).actions[0].duration = 9;
		expect(map.initialActions[0]).toMatchObject({ duration: 1 });
		expect(map.storyEvents[0]).toMatchObject({ actions: [{ duration: 2 }] });
	});

	it('gives a map without action lists empty ones', () => {
		const view = eventsViewMap({ id: 'm', name: 'M' } as MapRecord);
		expect([view.initialActions, view.storyEvents]).toEqual([[], []]);
	});
});

describe('tile sizes', () => {
	it.each([
		[32, { ok: true, tileSize: 32 }],
		[4, { ok: true, tileSize: 4 }],
		[512, { ok: true, tileSize: 512 }],
		[3, false],
		[0, false],
		[-16, false],
		[16.5, false],
		[513, false],
		[1e12, false],
		[Number.NaN, false],
		[Number.POSITIVE_INFINITY, false],
		[null, false],
		[undefined, false]
	])('tile size %s', (value, expected) => {
		const result = parseMapTileSize(value as number | null);
		if (expected === false) expect(result).toEqual({ ok: false, reason: 'Tile size must be a whole number from 4 to 512.' });
		else expect(result).toEqual(expected);
	});

	it('splits by the map tile size (16 when missing) and keeps a compatible active tileset', () => {
		const tilesets = [
			{ id: 'big', tileSize: 32 },
			{ id: 'a', tileSize: 16 },
			{ id: 'b', tileSize: 16 }
		];
		const { compatible, incompatible } = splitByTileSize(tilesets, mapTileSize({ tileSize: 0 }));
		expect(compatible.map((t) => t.id)).toEqual(['a', 'b']);
		expect(incompatible.map((t) => t.id)).toEqual(['big']);
		expect(mapTileSize(undefined)).toBe(16);
		expect(keptActiveTileset(compatible, 'b')).toBe('b');
		expect(keptActiveTileset(compatible, 'big')).toBe('a');
		expect(keptActiveTileset([], 'a')).toBe(null);
	});
});

describe('new map', () => {
	it('copies the template with a fresh id, "Untitled map" for a blank name', () => {
		const maps = [{ id: 'one' }, { id: 'two' }];
		const map = newMapRecord(maps, '   ', 32);
		expect(map).toMatchObject({ name: 'Untitled map', tileSize: 32, mapObjects: [], initialActions: [], storyEvents: [] });
		expect(map.terrainLayers.map((layer) => layer.name)).toEqual(['Details layer', 'Ground layer']);
		expect(maps.map((m) => m.id)).not.toContain(map.id);
		map.terrainLayers[0].terrainGrid[0] = { 0: 'x' };
		expect(newMapRecord(maps, 'Cave', 16).terrainLayers[0].terrainGrid).toEqual({});
		expect(suggestedMapName(2)).toBe('Map 3');
	});

	it('names the start map from the player, else the first map', () => {
		const maps = [{ id: 'a' }, { id: 'b' }] as never[];
		expect(startMapId({ maps, player: { startingMap: 'b' } } as never)).toBe('b');
		expect(startMapId({ maps, player: { startingMap: 'gone' } } as never)).toBe('a');
		expect(startMapId({ maps: [], player: { startingMap: '' } } as never)).toBe(null);
	});
});

describe('stamp selection', () => {
	const image = { width: 72, height: 32 };
	it('turns a client point into a tile of the shown image', () => {
		const shown = { left: 10, top: 20, width: 144, height: 64 };
		expect(tileAt(imagePixel({ x: 10 + 70, y: 20 + 33 }, shown, image), 16)).toEqual({ column: 2, row: 1 });
		expect(tileAt(imagePixel({ x: 5, y: 20 }, shown, image), 16)).toEqual({ column: -1, row: 0 });
	});

	it('clamps a drag past the edges to whole tiles, rows top to bottom', () => {
		const rect = spanRect({ column: 6, row: 1 }, { column: 2, row: -3 });
		expect(stampOf('ts', rect, image, 16)).toEqual([
			['tileset__ts__2', 'tileset__ts__3'],
			['tileset__ts__100002', 'tileset__ts__100003']
		]);
		expect(stampOf('ts', spanRect({ column: 0, row: 0 }, { column: 0, row: 0 }), { width: 8, height: 8 }, 16)).toEqual([]);
		expect(stampOf('a__b', rect, image, 16)).toEqual([]);
	});

	it('boxes only the stamp tiles of this tileset', () => {
		const stamp = [['tileset__ts__100003', 'tileset__other__0'], ['grass', 'tileset__ts__1']];
		expect(stampBounds(stamp, 'ts')).toEqual({ left: 1, top: 0, right: 3, bottom: 1 });
		expect(stampBounds(stamp, 'none')).toBe(null);
	});

	it('zooms in without limit and never down to 0', () => {
		expect(zoomIn(2)).toBe(2.25);
		expect(zoomOut(0.5)).toBe(0.25);
		expect(zoomOut(0.25)).toBe(0.25);
	});
});

describe('layer list', () => {
	it('makes a layer with an id no other layer has', () => {
		const layers = [{ id: 'a', name: 'A', terrainGrid: {} }];
		const layer = newTerrainLayer(layers);
		expect(layer).toMatchObject({ name: 'New layer', terrainGrid: {} });
		expect(layer.id).not.toBe('a');
	});

	it.each([
		[0, 2, ['b', 'c', 'a']],
		[2, 0, ['c', 'a', 'b']],
		[1, 1, ['a', 'b', 'c']],
		[0, 5, ['a', 'b', 'c']],
		[-1, 0, ['a', 'b', 'c']]
	])('moves %i to %i', (from, to, expected) => {
		expect(moveItem(['a', 'b', 'c'], from, to)).toEqual(expected);
	});

	it('drops a dragged row between the rows around the pointer', () => {
		const middles = [10, 30, 50];
		expect(dropIndex(45, middles, 0)).toBe(1);
		expect(dropIndex(55, middles, 0)).toBe(2);
		expect(dropIndex(5, middles, 2)).toBe(0);
		expect(dropIndex(35, middles, 2)).toBe(2);
	});
});

describe('panel memory', () => {
	function setUp(route: Partial<PanelRoute> = {}) {
		const state: MapEditorState = initialMapEditorState();
		let current: PanelRoute = { storyId: 's 1', mapId: 'm', actionId: null, pathname: '/editor/s%201/maps/m', search: '', ...route };
		const navigate = vi.fn(async (url: string) => {
			const [pathname, search = ''] = url.split('?');
			current = { ...current, pathname, search: search ? `?${search}` : '', actionId: null };
		});
		const memory = new PanelMemory({ state, route: () => current, activeMapId: () => 'm', navigate });
		return { state, memory, navigate, setRoute: (next: Partial<PanelRoute>) => (current = { ...current, ...next }) };
	}

	it('an open action switches to "Events"; "Map" returns without "bc" to the last map tool', async () => {
		const { state, memory, navigate, setRoute } = setUp();
		state.mapTool = 'tileErase';
		memory.noteTool('tileErase');
		setRoute({ actionId: 'act', pathname: '/editor/s%201/maps/m/act', search: '?bc=e1&x=1' });
		await memory.noteRoute();
		expect(state.mapEditorTab).toBe('events');
		expect(state.mapTool).toBe('panCamera');
		expect(state.editorMode).toBe(null);
		await memory.switchTab('map');
		expect(navigate).toHaveBeenLastCalledWith('/editor/s%201/maps/m?x=1');
		expect(memory.navigating).toBe(false);
		expect(state).toMatchObject({ mapEditorTab: 'map', mapTool: 'tileErase', editorMode: 'tile' });
	});

	it('returns to the events URL remembered for the map', async () => {
		const { state, memory, navigate, setRoute } = setUp();
		await memory.switchTab('events');
		setRoute({ pathname: '/editor/s%201/maps/m', search: '?view=2' });
		await memory.noteRoute();
		await memory.switchTab('map');
		setRoute({ search: '' });
		await memory.switchTab('events');
		expect(navigate).toHaveBeenLastCalledWith('/editor/s%201/maps/m?view=2');
		expect(state.mapEditorTab).toBe('events');
	});

	it('lowers the navigation flag when navigating fails', async () => {
		const state = { ...initialMapEditorState(), mapEditorTab: 'events' as const };
		const route = { storyId: 's', mapId: 'm', actionId: 'a', pathname: '/editor/s/maps/m/a', search: '' };
		const memory = new PanelMemory({ state, route: () => route, activeMapId: () => 'm', navigate: () => Promise.reject(new Error('no')) });
		vi.spyOn(console, 'error').mockImplementation(() => {});
		await memory.switchTab('map');
		expect(memory.navigating).toBe(false);
		expect(state.mapEditorTab).toBe('map');
	});

	it.each([
		['map', 'tileDraw', false, true],
		['map', 'moveMapObject', false, true],
		['map', 'panCamera', true, false],
		['map', 'drawCollision', true, false],
		['events', 'panCamera', true, true],
		['events', 'panCamera', false, false]
	] as const)('card on tab %s with %s (map %s): %s', (tab, tool, hasMap, shown) => {
		expect(cardShown({ ...initialMapEditorState(), mapEditorTab: tab, mapTool: tool }, hasMap)).toBe(shown);
	});
});
