// Test-only page entry: the engine, a small story whose pictures are drawn here in solid colours,
// a project folder whose files live in memory, and helpers that step the game frame by frame.
import { mount } from 'svelte';
import { derived, get, writable, type Readable } from 'svelte/store';
import { assetUrlMap } from '../../story/assets';
import { cloneDeep, defaultStory } from '../../story/defaults';
import { activeProjectFolder } from '../../story/folders';
import type { StorageBackend } from '../../story/storage/backend';
import { useStorageBackend } from '../../story/storage/facade';
import { storyStore } from '../../story/store';
import type { MapRecord, StoryDocument, TerrainGrid } from '../../story/types';
import {
	actionsRunning,
	activeDialogueOverlay,
	activeMap,
	advanceDialogue,
	pauseTypewriter,
	resumeTypewriter,
	revealTypewriter,
	standardGameServices,
	startGame,
	type GameServices,
	type MapScene
} from '../../engine/index';
import ChoicesPanel from '../../engine/ui/ChoicesPanel.svelte';
import DialogueBox from '../../engine/ui/DialogueBox.svelte';
import { silentWav } from './test-media';
import ViewHarness from './ViewHarness.svelte';

export * from '../../engine/index';
export { storyStore, assetUrlMap, get, writable };
export { mapEditorState } from '../../editor/map/editor-state.svelte';
export { activeTerrainLayer, gridSize, mapZoom, mapPointerCallbacks, snapToGrid } from '../../editor/map/editor-stores';
export { watchMapTool } from '../../editor/map/map-tool-watcher.svelte';
export { mapEditorServices, toolsControllerOf } from '../../editor/map/services';
export { editorPreviewPositions, previewActionContext } from '../../editor/map/previews/preview-stores';
export { positionsAtAction } from '../../editor/map/previews/preview-positions';
export { startAutoSave } from '../../story/autosave';

type Rgb = [number, number, number];

/** Each blob tile of the terrain sheet has its own colour, so a pixel tells which tile was drawn. */
export const blobTileColour = (index: number): Rgb => [index * 5, 120, 250 - index * 5];
export const STAMP_COLOURS: Rgb[] = [
	[10, 200, 10],
	[250, 250, 0]
];
export const OBJECT_COLOURS: Record<string, Rgb> = { crate: [200, 0, 200], wall: [90, 60, 30], bush: [0, 90, 0] };

const TILE = 16;
const files = new Map<string, string>();
/** What the last write of "story.json" held. */
let savedStory: string | null = null;
export const savedStoryJson = () => savedStory;

function picture(width: number, height: number, paint: (ctx: CanvasRenderingContext2D) => void): string {
	const canvas = document.createElement('canvas');
	canvas.width = width;
	canvas.height = height;
	paint(canvas.getContext('2d')!);
	return canvas.toDataURL('image/png');
}

const fill = (ctx: CanvasRenderingContext2D, [r, g, b]: Rgb, x: number, y: number, w: number, h: number) => {
	ctx.fillStyle = `rgb(${r}, ${g}, ${b})`;
	ctx.fillRect(x, y, w, h);
};

function drawFiles(): void {
	files.set(
		'autotile-grass.png',
		picture(12 * TILE, 4 * TILE, (ctx) => {
			for (let i = 0; i < 48; i++) fill(ctx, blobTileColour(i), (i % 12) * TILE, Math.floor(i / 12) * TILE, TILE, TILE);
		})
	);
	files.set(
		'tileset-stones.png',
		picture(2 * TILE, TILE, (ctx) => STAMP_COLOURS.forEach((c, i) => fill(ctx, c, i * TILE, 0, TILE, TILE)))
	);
	for (const [id, colour] of Object.entries(OBJECT_COLOURS)) files.set(`mapobj-${id}.png`, picture(TILE, TILE, (ctx) => fill(ctx, colour, 0, 0, TILE, TILE)));
	files.set('music-theme.wav', silentWav());
	files.set(
		'anim-wave.png',
		picture(3 * TILE, TILE, (ctx) => [0, 1, 2].forEach((i) => fill(ctx, [40 * i, 40, 40], i * TILE, 0, TILE, TILE)))
	);
}

/** A project folder over the in-memory files, as the storage facade sees it. */
function installProject(): void {
	drawFiles();
	const backend: Partial<StorageBackend> = {
		id: 'web-fsa',
		listAssets: async () => [...files.keys()],
		getAssetUrl: async (_folder, key) => files.get(key) ?? null,
		writeStoryData: async (_folder, story) => void (savedStory = JSON.stringify(story))
	};
	useStorageBackend(backend as StorageBackend);
	activeProjectFolder.set('qm_fixture_engine');
}

export function block(x0: number, y0: number, x1: number, y1: number, value: string, grid: TerrainGrid = {}): TerrainGrid {
	for (let x = x0; x <= x1; x++) for (let y = y0; y <= y1; y++) (grid[x] ??= {})[y] = value;
	return grid;
}

function map(id: string, fields: Partial<MapRecord>): MapRecord {
	return { id, name: id, tileSize: TILE, mapObjects: [], terrainLayers: [], initialActions: [], storyEvents: [], ...fields };
}

/**
 * Map "a": a 3 × 3 grass block at cells (2..4, 1..3), a stamped tile at (-3, -2), a cell of a
 * deleted terrain at (-3, 2), a crate, and obstacles around the player's start (0, 0): a
 * collision rectangle from x 100, a wall object with a collision box from y 100 and a bush
 * without one at x -100. Map "b" is a single cell; map "paint" a 9 × 9 grass field.
 */
export function worldStory(): StoryDocument {
	const story = cloneDeep(defaultStory) as StoryDocument;
	const a = block(2, 1, 4, 3, 'grass');
	(a[-3] ??= {})[-2] = 'tileset__stones__1';
	a[-3]![2] = 'deleted-terrain';
	return {
		...story,
		metadata: { ...story.metadata, storyId: 'fixture' },
		gameConfig: { width: 640, height: 480, zoom: 2, mode: 'fit' },
		terrains: [{ id: 'grass', name: 'Grass', terrainMode: 'wang', tileSize: TILE, terrainSrc: '', autoTilesetSrc: 'autotile-grass.png' }],
		terrainTilesets: [{ id: 'stones', name: 'Stones', tileSize: TILE, src: 'tileset-stones.png' }],
		mapObjects: Object.keys(OBJECT_COLOURS).map((id) => ({
			id,
			name: id,
			src: `mapobj-${id}.png`,
			collisionBox: id === 'wall' ? { x: 0, y: 0, width: TILE, height: TILE } : null
		})),
		animations: [{ id: 'wave', name: 'Wave', url: 'anim-wave.png', frameWidth: TILE, frameHeight: TILE, frameRate: 10, margin: 0, spacing: 0 }],
		maps: [
			map('a', {
				terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: a }],
				mapObjects: [
					{ id: 'p1', mapObjectId: 'crate', position: { x: -60, y: -40 } },
					{ id: 'p2', mapObjectId: 'wall', position: { x: 0, y: 108 } },
					{ id: 'p3', mapObjectId: 'bush', position: { x: -100, y: 0 } },
					{ id: 'p4', mapObjectId: 'no-such-object', position: { x: 0, y: 0 } }
				],
				mapCollisions: [{ inGameId: 'c1', x: 100, y: -50, width: 16, height: 100 }],
				initialActions: [{ id: 'start-a', type: 'noop', name: 'noop' }]
			}),
			map('b', {
				terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: block(0, 0, 0, 0, 'grass') }],
				initialActions: [{ id: 'start-b', type: 'noop', name: 'noop' }]
			}),
			map('paint', { terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: block(0, 0, 8, 8, 'grass') }] })
		],
		player: { ...story.player, startingMap: 'a' }
	};
}

export function emptyStory(): StoryDocument {
	const story = worldStory();
	return { ...story, maps: [], player: { ...story.player, startingMap: '' } };
}

/** Map ids whose initial actions a runner was asked to play, in order. */
export const playedInitialActions: string[] = [];

/** The standard services with a runner that only notes which maps asked to play their initial actions. */
export function fixtureServices(): GameServices {
	return {
		...standardGameServices(),
		createStoryRunner: (scene) => ({
			async playActions(actions) {
				const map = (scene as unknown as MapScene).map;
				if (actions === map.initialActions) playedInitialActions.push(map.id);
				return {};
			},
			stopActions() {}
		})
	};
}

/**
 * The world story with a number variable "v", and an animated map object "flag" whose 64 px frames
 * do not fit its 48 × 16 strip, placed on an extra map "flagged" (a 3 × 3 grass block at 0..2).
 */
export function brokenFlagStory(): StoryDocument {
	const story = worldStory();
	story.variables = [{ id: 'v', name: 'v', type: 'number', defaultValue: 0 }];
	story.mapObjects.push({
		id: 'flag',
		name: 'Flag',
		src: 'anim-wave.png',
		type: 'animated',
		animationConfig: { frameWidth: 64, frameHeight: 64, frameRate: 8, margin: 0, spacing: 0 }
	});
	story.maps.push(
		map('flagged', {
			terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: block(0, 0, 2, 2, 'grass') }],
			mapObjects: [{ id: 'f1', mapObjectId: 'flag', position: { x: 40, y: 8 } }]
		})
	);
	return story;
}

/** A "Set variable" entry giving "v" the value. */
export const setV = (value: number) => ({ id: `set-${value}`, type: 'setVariableAction', name: 'Set', variableId: 'v', value: { type: 'constant', value } });

export const listRunning = () => get(actionsRunning);

export const until = async (test: () => boolean, timeoutMs = 10_000) => {
	const began = performance.now();
	while (!test()) {
		if (performance.now() - began > timeoutMs) throw new Error('timed out');
		await new Promise((resolve) => setTimeout(resolve, 20));
	}
};

/** Starts a game for the story and resolves with the shown map's scene. */
export async function boot(story: StoryDocument, services: GameServices = fixtureServices()): Promise<MapScene | null> {
	storyStore.set(story);
	await startGame(story, services);
	if (!story.maps.length) {
		await until(() => !!window.game?.scene.keys['UIScene']);
		return null;
	}
	await until(() => activeMap.scene() !== null);
	return activeMap.scene();
}

/** Stops the browser-driven loop so frames advance only through `step`. */
export function pauseLoop(): void {
	window.game!.loop.sleep();
}

const FRAME_MS = 1000 / 60;
let clock = 0;

export function step(frames = 1): void {
	const game = window.game!;
	clock = Math.max(clock, game.loop.time);
	for (let i = 0; i < frames; i++) {
		clock += FRAME_MS;
		game.step(clock, FRAME_MS);
	}
}

/** The colour of a canvas pixel after rendering one more frame. */
export function pixel(x: number, y: number): Rgb {
	const renderer = window.game!.renderer as Phaser.Renderer.WebGL.WebGLRenderer;
	let colour: Rgb | null = null;
	renderer.snapshotPixel(x, y, (c) => {
		const { r, g, b } = c as Phaser.Display.Color;
		colour = [r, g, b];
	});
	step();
	return colour!;
}

/** Where a world point is drawn on the canvas by the shown scene's camera. */
export function toScreen(x: number, y: number): [number, number] {
	const camera = activeMap.scene()!.cameras.main;
	const view = camera.worldView;
	return [Math.floor((x - view.x) * camera.zoom + camera.x), Math.floor((y - view.y) * camera.zoom + camera.y)];
}

export const currentStory = () => get(storyStore);

/**
 * The world story with a character "guard", the music "theme", variables of each type (n 5,
 * b true, s "x", entered "no") and map "a" spawning the guard at (30, 20) and setting "entered".
 */
export function savesStory(): StoryDocument {
	const story = worldStory();
	story.audio = [{ id: 'theme', name: 'Theme', key: 'music-theme.wav' }];
	story.characters = [
		{ id: 'c-guard', name: 'Guard', key: 'guard', description: '', animations: [], animationSet: { ...story.player.animationSet } }
	];
	story.variables = [
		{ id: 'n', name: 'n', type: 'number', defaultValue: 5 },
		{ id: 'b', name: 'b', type: 'boolean', defaultValue: true },
		{ id: 's', name: 's', type: 'string', defaultValue: 'x' },
		{ id: 'entered', name: 'entered', type: 'string', defaultValue: 'no' }
	];
	story.maps[0].initialActions = [
		{ id: 'spawn-guard', type: 'spawnNPCAction', name: 'Spawn', characterId: 'c-guard', inGameCharacterId: 'guard', position: { x: 30, y: 20 } },
		{ id: 'enter', type: 'setVariableAction', name: 'Set', variableId: 'entered', value: { type: 'constant', value: 'yes' } }
	];
	return story;
}

/** Shows a component in `target` with the props `values` holds; nothing while it holds null. */
export function showView(kind: 'dialogue' | 'choices', values: Readable<Record<string, unknown> | null>, target: HTMLElement) {
	return mount(ViewHarness, { target, props: { view: kind === 'dialogue' ? DialogueBox : ChoicesPanel, values } });
}

/** The open dialogue as an interactive box, wired to the typewriter. */
export const openDialogueView = derived(activeDialogueOverlay, (state) =>
	state
		? {
				layout: state.layout,
				name: state.name,
				portrait: state.portrait,
				text: state.visibleText,
				fullText: state.text,
				interactive: true,
				typing: state.typing,
				showCaret: !state.typing,
				onPauseTypewriter: pauseTypewriter,
				onRevealTypewriter: revealTypewriter,
				onResumeTypewriter: resumeTypewriter,
				onAdvance: advanceDialogue
			}
		: null
);

installProject();
