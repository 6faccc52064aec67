import { describe, expect, it, vi } from 'vitest';
import { cloneDeep, defaultStory, fallbackAnimationSet } from '../../story/defaults';
import type { StoryDocument, TerrainGrid } from '../../story/types';
import { actorOpacity, initialAnimation, normaliseAnimationSet } from './animation-set';
import { appModeFromPath, cameraZoom, gameSize } from './app-mode';
import { E, N, NE, NW, S, SE, SW, W, blobIndices, blobTileIndex, neighbourMask } from './blob';
import { actorDepth, mapObjectDepth } from './depth';
import { extrudedKey, planExtrusion } from './extrude';
import { loaderPlan, referenceUrl } from './loader-plan';
import { directionVector, facingOf, inputVelocity, playerBodyBox, walkDurationMs } from './movement';
import { lastActiveMapKey, loadingStartMap, restartMapChoice } from './start-map';
import {
	buildTilesetTileId,
	isTilesetTileId,
	cellsNeedFullRebuild,
	parseTilesetTileId,
	planTerrainLayer,
	retileArea,
	stampArea,
	terrainLayerBounds
} from './terrain-grid';

const story = (fields: Partial<StoryDocument> = {}): StoryDocument => ({ ...(cloneDeep(defaultStory) as StoryDocument), ...fields });

describe('app mode', () => {
	it.each([
		['/editor/qm_1_x/play', false, 'playtest'],
		['/editor/qm_1_x/settings', false, 'game-preview'],
		['/editor/qm_1_x/maps/m1', false, 'editor'],
		['/editor/qm_1_x/maps/m1/a1', false, 'editor'],
		['/embed/x', false, 'play'],
		['/games/demo/', true, 'play'],
		['/play/demo/', true, 'play'],
		['/settings/', true, 'play'],
		['/editor/qm_1_x/playground', false, 'editor']
	])('%s (player build: %s) is %s', (path, standalone, mode) => {
		expect(appModeFromPath(path, standalone)).toBe(mode);
	});

	it.each([
		[{ width: 0, height: 720, zoom: 5, mode: 'fit' }, 'playtest', { width: 1280, height: 720, scaleMode: 'FIT' }],
		[{ width: 800, height: 0, zoom: 5, mode: 'envelope' }, 'play', { width: 800, height: 960, scaleMode: 'RESIZE' }],
		[{ width: 800, height: 600, zoom: 5, mode: 'envelope' }, 'editor', { width: 800, height: 600, scaleMode: 'ENVELOP' }],
		[{ width: 800, height: 600, zoom: 5, mode: 'fit' }, 'editor', { width: 800, height: 600, scaleMode: 'ENVELOP' }]
	] as const)('game size of %j in %s', (gameConfig, mode, expected) => {
		expect(gameSize({ gameConfig }, mode)).toEqual(expected);
	});

	it('zooms by map, then story, then 1', () => {
		expect(cameraZoom(0, 5)).toBe(5);
		expect(cameraZoom(undefined, undefined)).toBe(1);
		expect(cameraZoom(3, 5)).toBe(3);
	});
});

describe('start map', () => {
	const s = story({
		maps: [{ ...cloneDeep(defaultStory.maps[0]), id: 'a' }, { ...cloneDeep(defaultStory.maps[0]), id: 'b' }, { ...cloneDeep(defaultStory.maps[0]), id: 'c' }],
		player: { ...cloneDeep(defaultStory.player), startingMap: 'b' },
		metadata: { storyId: 'abc' }
	});

	it.each([
		['playtest', 'nope', 'c', 'a', 'b'],
		['editor', 'nope', 'c', 'a', 'c'],
		['editor', 'nope', null, 'a', 'a'],
		['editor', 'a', 'c', null, 'a'],
		['play', null, 'c', null, 'b']
	] as const)('restartGame in %s asking %s (last %s, active %s) opens %s', (mode, requested, last, active, expected) => {
		expect(restartMapChoice(requested, { story: s, mode, lastActiveMapId: last, activeMapId: active })).toBe(expected);
	});

	it.each([
		['playtest', null, 'c', 'b'],
		['editor', null, 'c', 'c'],
		['editor', 'a', 'c', 'a'],
		['playtest', 'deleted', null, 'a']
	] as const)('the loading scene in %s (active %s, last %s) opens %s', (mode, active, last, expected) => {
		expect(loadingStartMap({ story: s, mode, activeMapId: active, lastActiveMapId: last })).toBe(expected);
	});

	it('opens nothing without maps and keys the last map per story', () => {
		expect(loadingStartMap({ story: story({ maps: [] }), mode: 'editor', activeMapId: null, lastActiveMapId: 'x' })).toBeNull();
		expect(lastActiveMapKey(s)).toBe('abc:lastActiveMapId');
		expect(lastActiveMapKey(story({ metadata: {} }))).toBe('lastActiveMapId');
	});
});

describe('blob auto-tiling', () => {
	/** Brute force over all 256 neighbourhoods: the masks the corner rule can produce. */
	const reachable = new Set<number>();
	for (let bits = 0; bits < 256; bits++) {
		const at: Record<string, boolean> = {};
		['-1,-1', '0,-1', '1,-1', '-1,0', '1,0', '-1,1', '0,1', '1,1'].forEach((k, i) => (at[k] = ((bits >> i) & 1) === 1));
		reachable.add(neighbourMask((x, y) => (x === 0 && y === 0) || at[`${x},${y}`] === true, 0, 0));
	}

	it('has a tile for exactly the 47 reachable masks, each at its own index, never 22', () => {
		expect(reachable.size).toBe(47);
		expect(new Set(blobTileIndex.keys())).toEqual(reachable);
		const indices = [...blobTileIndex.values()];
		expect(new Set(indices).size).toBe(47);
		expect(indices).not.toContain(22);
		expect(Math.max(...indices)).toBe(47);
	});

	it.each([
		[0, 36],
		[255, 33],
		[E | W, 38],
		[N | E | NE, 44],
		[S | E | SE, 8],
		[N | S, 12]
	])('mask %i uses tile %i', (mask, index) => {
		expect(blobTileIndex.get(mask)).toBe(index);
	});

	it('counts a corner only with both edges beside it', () => {
		const present = (x: number, y: number) => (x === 0 && y === 0) || (x === 1 && y === 1);
		expect(neighbourMask(present, 0, 0)).toBe(0);
		const withEdges = (x: number, y: number) => present(x, y) || (x === 1 && y === 0) || (x === 0 && y === 1);
		expect(neighbourMask(withEdges, 0, 0)).toBe(E | S | SE);
		expect([NW, NE, SW].every((c) => (neighbourMask(withEdges, 0, 0) & c) === 0)).toBe(true);
	});

	it('tiles a 3 × 3 block with corners, edges and a full centre', () => {
		const block = [
			[true, true, true],
			[true, true, true],
			[true, true, true]
		];
		const t = (mask: number) => blobTileIndex.get(mask)!;
		expect(blobIndices(block)).toEqual([
			[t(E | S | SE), t(W | E | SW | S | SE), t(W | SW | S)],
			[t(N | NE | E | S | SE), 33, t(NW | N | W | SW | S)],
			[t(N | NE | E), t(NW | N | NE | W | E), t(NW | N | W)]
		]);
	});
});

describe('terrain grids', () => {
	const grid: TerrainGrid = { '-3': { '2': 'water' }, '1': { '-1': 'tileset__ts__200003', '4': 'gone' } };

	it('measures bounds across negative cells', () => {
		expect(terrainLayerBounds({ terrainGrid: grid })).toEqual({ mapWidth: 5, mapHeight: 6, shiftOriginX: 3, shiftOriginY: 1 });
		expect(terrainLayerBounds({ terrainGrid: {} })).toBeNull();
	});

	it('builds and parses tileset tile ids', () => {
		expect(buildTilesetTileId('ts', 99999, 0)).toBe('tileset__ts__99999');
		expect(buildTilesetTileId('ts', 0, 1)).toBe('tileset__ts__100000');
		expect(() => buildTilesetTileId('a__b', 0, 0)).toThrow('Tileset ID cannot contain "__" delimiter');
		expect(parseTilesetTileId('tileset__my__set__200003')).toEqual({ tilesetId: 'my__set', tileNumber: 200003, tileX: 3, tileY: 2 });
		expect(isTilesetTileId('tilesetX__a__1')).toBe(false);
		expect(isTilesetTileId('tileset__a')).toBe(false);
		const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
		expect(parseTilesetTileId('tileset____x').tileNumber).toBeNaN();
		expect(warn).toHaveBeenCalledWith('ParseTerrainTileId error: Invalid tileset ID or tile number');
		warn.mockRestore();
	});

	it('plans each sheet layer, with fallbacks for what the story lacks', () => {
		const s = story({
			terrains: [{ id: 'water', name: 'W', terrainMode: 'wang', tileSize: 16, terrainSrc: '', autoTilesetSrc: '' }],
			terrainTilesets: [{ id: 'ts', name: 'T', tileSize: 16, src: '' }]
		});
		const plan = planTerrainLayer({ terrainGrid: { ...grid, '0': { '0': 'tileset__other__1' } } }, s, () => 8);
		const at = (list: typeof plan.tilesets, key: string, x: number, y: number) =>
			list.find((g) => g.key === key)!.indices[y + plan.bounds!.shiftOriginY][x + plan.bounds!.shiftOriginX];
		expect(plan.tilesets.map((g) => g.key)).toEqual(['fallback-tileset', 'ts']);
		expect(plan.terrains.map((g) => g.key)).toEqual(['fallback-terrain', 'water']);
		expect(at(plan.tilesets, 'ts', 1, -1)).toBe(3 + 2 * 8);
		expect(at(plan.tilesets, 'fallback-tileset', 0, 0)).toBe(33);
		expect(at(plan.terrains, 'water', -3, 2)).toBe(36);
		expect(at(plan.terrains, 'fallback-terrain', 1, 4)).toBe(36);
		expect(at(plan.terrains, 'water', 1, 4)).toBe(-1);
	});

	it('re-tiles only the 3 × 3 around a paint inside a large area', () => {
		const terrainGrid: TerrainGrid = {};
		for (let x = 0; x < 9; x++) {
			terrainGrid[x] = {};
			for (let y = 0; y < 9; y++) terrainGrid[x]![y] = 'water';
		}
		const s = { terrains: [{ id: 'water' }] } as unknown as StoryDocument;
		const bounds = terrainLayerBounds({ terrainGrid })!;
		const retileAround = () => retileArea({ terrainGrid }, s, { x0: 4, y0: 4, x1: 4, y1: 4 }, bounds);
		const [fallback, water] = retileAround();
		expect(fallback.indices.flat().every((i) => i === -1)).toBe(true);
		expect(water).toEqual({ key: 'water', tileX: 3, tileY: 3, indices: [[33, 33, 33], [33, 33, 33], [33, 33, 33]] });
		terrainGrid[4]![4] = 'sand';
		expect(retileAround()[1].indices[1][1]).toBe(-1);
		expect(retileAround()[0].indices[1][1]).toBe(36);
	});

	it.each([
		['a tileset stamp', [[4, 4, 'tileset__ts__1']], [], true],
		['an erase', [[4, 4, null]], [], false],
		['an erase of a stamped tile', [[4, 4, null]], [[4, 4]], true],
		['a paint over a stamped tile', [[4, 4, 'water']], [[4, 4]], true],
		['a paint near the edge', [[1, 4, 'water']], [], true],
		['a paint inside', [[4, 4, 'water']], [], false],
		['a shape inside', [[3, 3, 'sand'], [5, 4, 'sand'], [4, 5, null]], [], false],
		['a shape reaching the edge', [[3, 3, 'sand'], [8, 4, 'sand']], [], true],
		['a shape over one stamped tile', [[3, 3, 'sand'], [5, 5, 'sand']], [[5, 5]], true],
		['no cells', [], [], true]
	] as const)('rebuilds the whole layer for %s: %s', (_label, changes, stamped, expected) => {
		const terrainGrid: TerrainGrid = {};
		for (let cx = 0; cx < 9; cx++) terrainGrid[cx] = Object.fromEntries(Array.from({ length: 9 }, (_, cy) => [cy, 'water']));
		for (const [x, y, value] of changes) {
			if (value === null) delete terrainGrid[x]![y];
			else terrainGrid[x]![y] = value;
		}
		const bounds = { mapWidth: 9, mapHeight: 9, shiftOriginX: 0, shiftOriginY: 0 };
		const stampedBefore = (x: number, y: number) => stamped.some(([sx, sy]) => sx === x && sy === y);
		const cells = changes.map(([x, y]) => ({ x, y }));
		expect(cellsNeedFullRebuild({ terrainGrid }, cells, stampedBefore, bounds)).toBe(expected);
	});

	it('re-tiles a box and the ring around it as the whole-layer plan tiles them', () => {
		const terrainGrid: TerrainGrid = {};
		// A ragged field of two terrains with holes, shifted off the origin.
		for (let x = -3; x < 12; x++) {
			terrainGrid[x] = {};
			for (let y = 2; y < 14; y++) if ((x * 7 + y * 3) % 5 !== 0) terrainGrid[x]![y] = (x + y) % 4 === 0 ? 'sand' : 'water';
		}
		const s = { terrains: [{ id: 'water' }, { id: 'sand' }] } as unknown as StoryDocument;
		const plan = planTerrainLayer({ terrainGrid }, s, () => 1);
		const bounds = plan.bounds!;
		const box = { x0: 0, y0: 5, x1: 6, y1: 9 };
		for (const patch of retileArea({ terrainGrid }, s, box, bounds)) {
			const whole = plan.terrains.find((grid) => grid.key === patch.key)!.indices;
			expect(patch.indices.length).toBe(7);
			patch.indices.forEach((row, r) => expect(row).toEqual(whole[patch.tileY + r].slice(patch.tileX, patch.tileX + 9)));
		}
	});
});

describe('stamped tiles of a box', () => {
	it('gives each tileset layer what the whole-layer plan draws there, clearing the cells stamped from other sheets', () => {
		const terrainGrid: TerrainGrid = {};
		// Stamps of two tilesets, of a deleted one, and terrain between them, shifted off the origin.
		const values = ['tileset__ts__1', 'tileset__ts__200003', 'tileset__rocks__2', 'tileset__gone__0', 'water', 'grass'];
		for (let x = -2; x < 10; x++) {
			terrainGrid[x] = {};
			for (let y = 1; y < 9; y++) if ((x + 2 * y) % 7 !== 0) terrainGrid[x]![y] = values[(x * 5 + y * 3 + 12) % values.length];
		}
		const s = { terrains: [{ id: 'water' }], terrainTilesets: [{ id: 'ts' }, { id: 'rocks' }] } as unknown as StoryDocument;
		const columns = (id: string) => (id === 'ts' ? 8 : 4);
		const plan = planTerrainLayer({ terrainGrid }, s, columns);
		const box = { x0: 0, y0: 2, x1: 5, y1: 6 };
		const patches = stampArea({ terrainGrid }, s, box, plan.bounds!, columns);
		expect(patches.map((patch) => patch.key)).toEqual(['fallback-tileset', 'ts', 'rocks']);
		for (const patch of patches) {
			const whole = plan.tilesets.find((grid) => grid.key === patch.key)!.indices;
			expect([patch.tileX, patch.tileY, patch.indices.length]).toEqual([2, 1, 5]);
			patch.indices.forEach((row, r) => expect(row).toEqual(whole[patch.tileY + r].slice(patch.tileX, patch.tileX + 6)));
		}
		expect(patches.flatMap((patch) => patch.indices.flat()).filter((index) => index >= 0).length).toBeGreaterThan(10);
	});
});

describe('sheet extrusion', () => {
	it('puts each 16 × 16 tile in an 18 × 18 cell with repeated edges', () => {
		expect(extrudedKey('terrain', 16, 16)).toBe('extruded__terrain__16x16__e1');
		const plan = planExtrusion(48, 32, 16, 16)!;
		expect([plan.width, plan.height, plan.margin, plan.spacing]).toEqual([54, 36, 1, 2]);
		expect(plan.blits.filter((b) => b.dw === 16 && b.dh === 16).map((b) => [b.sx, b.sy, b.dx, b.dy])).toEqual([
			[0, 0, 1, 1],
			[16, 0, 19, 1],
			[32, 0, 37, 1],
			[0, 16, 1, 19],
			[16, 16, 19, 19],
			[32, 16, 37, 19]
		]);
		const corner = plan.blits.find((b) => b.sx === 47 && b.sy === 31 && b.dw === 1 && b.dh === 1)!;
		expect([corner.dx, corner.dy]).toEqual([53, 35]);
		expect(planExtrusion(15, 32, 16, 16)).toBeNull();
		expect(planExtrusion(32, 32, 0, 16)).toBeNull();
	});
});

describe('actors', () => {
	it.each([
		[{ up: true, down: false, left: false, right: true }, 56.5685, -56.5685],
		[{ up: true, down: true, left: false, right: false }, 0, 0],
		[{ up: false, down: false, left: true, right: false }, -80, 0]
	])('input %j moves at (%f, %f)', (input, x, y) => {
		const v = inputVelocity(input);
		expect(v.x).toBeCloseTo(x, 3);
		expect(v.y).toBeCloseTo(y, 3);
	});

	it('faces by the larger axis and times walks by distance', () => {
		expect(facingOf({ x: -5, y: 5 })).toBe('left');
		expect(facingOf({ x: 1, y: -2 })).toBe('up');
		expect(facingOf({ x: 0, y: 0 })).toBeNull();
		expect(directionVector('down')).toEqual({ x: 0, y: 90 });
		expect(directionVector('sideways')).toEqual({ x: 0, y: 0 });
		expect(walkDurationMs({ x: 0, y: 0 }, { x: 30, y: 40 }, 70)).toBeCloseTo(714.29, 1);
	});

	it('limits the player box to the sprite square', () => {
		expect(playerBodyBox(16, { x: 0, y: 0, width: 40, height: 10 })).toEqual({ width: 16, height: 10, x: 0, y: 0 });
		expect(playerBodyBox(16, { x: 12, y: -3, width: 8, height: 8 })).toEqual({ width: 8, height: 8, x: 8, y: 0 });
		expect(playerBodyBox(16, undefined)).toEqual({ width: 16, height: 16, x: 0, y: 0 });
	});

	it('normalises animation sets and falls back to placeholders', () => {
		expect(normaliseAnimationSet(null)).toMatchObject({ up: 'actor-fallback-up', idleDown: 'actor-fallback-idle' });
		expect(actorOpacity(normaliseAnimationSet(fallbackAnimationSet))).toBe(0.7);
		const onlyDown = normaliseAnimationSet({ down: 'walk-down', up: '', idleUp: '' });
		expect(onlyDown).toEqual({ up: null, down: 'walk-down', left: null, right: null, idleUp: null, idleDown: null, idleLeft: null, idleRight: null });
		expect(actorOpacity(onlyDown)).toBe(1);
		expect(initialAnimation(onlyDown, () => true)).toEqual({ facing: 'down', animation: 'walk-down' });
		const idleOnly = normaliseAnimationSet({ idleLeft: 'stand-left' });
		expect(initialAnimation(idleOnly, () => true)).toEqual({ facing: 'left', animation: 'stand-left' });
		expect(initialAnimation(onlyDown, () => false)).toBeNull();
	});

	it('sorts by the feet, map objects raised by their depth origin', () => {
		expect(actorDepth(100, 32)).toBe(116);
		expect(actorDepth(NaN, 32)).toBe(0);
		expect(mapObjectDepth(100, 32, 50)).toBe(100);
		expect(mapObjectDepth(100, 32)).toBe(116);
	});
});

describe('loader plan', () => {
	const builtins = {
		indicator: '/_app/i.png',
		placeholder: '/_app/p.png',
		fallbackTerrain: '/_app/t.png',
		fallbackAnimations: Object.fromEntries(['idle', 'right', 'up', 'down', 'left'].map((d) => [`actor-fallback-${d}`, `/_app/${d}.png`]))
	};

	it.each([
		['asset-a-x.png', 'image', false, 'asset://localhost/x'],
		['data:image/png;base64,AA', 'image', false, 'data:image/png;base64,AA'],
		['data:text/html,<script>', 'image', false, ''],
		['data:audio/wav;base64,AA', 'audio', false, 'data:audio/wav;base64,AA'],
		['https://tracker.example/x.png', 'image', false, ''],
		['//tracker.example/x.png', 'image', false, ''],
		['unknown-key.png', 'image', false, ''],
		['/_app/immutable/assets/tile.png', 'image', false, '/_app/immutable/assets/tile.png'],
		['game-assets/asset-a-x.png', 'image', true, 'game-assets/asset-a-x.png'],
		['game-assets/../secret', 'image', true, ''],
		['https://x.example/a.png', 'image', true, '']
	] as const)('%s (%s, player build %s) loads from %j', (reference, kind, standalone, url) => {
		expect(referenceUrl(reference, { 'asset-a-x.png': 'asset://localhost/x' }, standalone, kind)).toBe(url);
	});

	it('queues every file under its key, in order, with frame defaults', () => {
		const s = story({
			animations: [{ id: 'walk', name: 'W', url: 'walk.png', frameWidth: 0, frameHeight: 24, frameRate: 0, margin: 0, spacing: 0 }],
			terrains: [{ id: 'water', name: 'W', terrainMode: 'wang', tileSize: 16, terrainSrc: 's', autoTilesetSrc: 'sheet.png' }],
			mapObjects: [
				{ id: 'house', name: 'H', src: 'house.png' },
				{ id: 'flag', name: 'F', src: 'flag.png', type: 'animated' }
			],
			terrainTilesets: [{ id: 'ts', name: 'T', tileSize: 16, src: 'tiles.png' }],
			audio: [{ id: 'song', name: 'S', key: 'song.wav' }],
			images: [{ id: 'pic', name: 'P', url: 'https://elsewhere.example/p.png' }]
		});
		const urlMap = Object.fromEntries(['walk.png', 'sheet.png', 'house.png', 'flag.png', 'tiles.png', 'song.wav'].map((k) => [k, `asset://${k}`]));
		const plan = loaderPlan(s, urlMap, false, builtins);
		expect(plan.entries.map((e) => `${e.type}:${e.key}`)).toEqual([
			'image:FloatingIndicator',
			'image:image-placeholder',
			'spritesheet:actor-fallback-idleframes',
			'spritesheet:actor-fallback-rightframes',
			'spritesheet:actor-fallback-upframes',
			'spritesheet:actor-fallback-downframes',
			'spritesheet:actor-fallback-leftframes',
			'spritesheet:walkframes',
			'image:fallback-terrain',
			'image:fallback-tileset',
			'image:water',
			'image:house',
			'spritesheet:flag_frames',
			'image:ts',
			'audio:song'
		]);
		expect(plan.entries.find((e) => e.key === 'walkframes')).toMatchObject({ frames: { frameWidth: 16, frameHeight: 24, margin: 0, spacing: 0 } });
		expect(plan.entries.find((e) => e.key === 'flag_frames')).toMatchObject({ frames: { frameWidth: 16, frameHeight: 16 } });
		expect(plan.animations.at(-1)).toEqual({ key: 'walk', texture: 'walkframes', frameRate: 4 });
		expect(plan.animations.slice(0, 5).map((a) => a.key)).toEqual(['actor-fallback-idle', 'actor-fallback-right', 'actor-fallback-up', 'actor-fallback-down', 'actor-fallback-left']);
		expect(plan.skipped).toEqual([{ type: 'image', key: 'pic', reference: 'https://elsewhere.example/p.png' }]);
	});
});
