// What a game is given when it starts: the services it cannot run without, the ones only some
// app modes have, and the typed events it tells the page about. Nothing here imports Phaser.
import type { Readable } from 'svelte/store';
import type { ActionListEntry, StoryDocument } from '../story/types';
import type { MusicManager } from './actions/music';
import type { RunnerGame, RunnerScene } from './actions/runner';
import type { GameVariables } from './actions/variables';
import type { RestoreScene, SnapshotScene } from './logic/save-record';
import type { CollisionRectShape, CollisionScene, MapObjectScene, MapObjectSpriteShape, PlayerScene } from './scene-shapes';
import type { Marker } from './map/markers';
import type { TerrainScene } from './terrain/terrain-layers';

export interface StoryRunnerLike {
	playActions(actions: readonly ActionListEntry[]): Promise<unknown>;
	stopActions(): void;
}

/** The game as a story runner sees it when it is made. */
export type RunnerHost = RunnerScene & { game: RunnerGame };

/** The game as the music manager sees it. */
export interface SoundHost {
	sound: { get(key: string): unknown };
}

export interface JoystickState {
	top: boolean;
	bottom: boolean;
	left: boolean;
	right: boolean;
}

/** A map scene as the editor's services see it. */
export type EditorScene = TerrainScene &
	MapObjectScene &
	PlayerScene &
	CollisionScene & {
		camera: TerrainScene['cameras']['main'];
		CAMERA_ZOOM: number;
		indicatorPreview: Marker | null;
		inEditorMode: boolean;
		toolsController: unknown;
	};

/** Map snapshots of a run; a save being loaded keeps the snapshots it brought. */
export interface SaveService {
	isLoadPending(): boolean;
	clearSnapshots(): void;
	hasSnapshot(mapId: string): boolean;
	snapshotScene(scene: SnapshotScene): Promise<unknown>;
	restoreSnapshot(scene: RestoreScene): Promise<unknown>;
}

export interface MapToolsService {
	create(scene: EditorScene): unknown;
	/** Wires a map object sprite to the move and erase tools. */
	attachToMapObject(sprite: MapObjectSpriteShape): void;
	/** Wires a collision rectangle to the move, resize and erase tools. */
	attachToCollisionRect(rect: CollisionRectShape): void;
}

export interface GridOverlayService {
	attach(scene: EditorScene): void;
	setVisible(visible: boolean): void;
	redraw(scene: EditorScene): void;
}

/** How the map editor wants the map shown. */
export interface EditorViewService {
	collisionsVisible(): boolean;
	showSnapGrid(): boolean;
	mapZoom(): number;
}

export interface EventPreviewService {
	/** Starts drawing where actors stand; returns its end function. */
	start(scene: EditorScene): () => void;
}

export interface GameServices {
	createGameVariables(story: StoryDocument): GameVariables;
	createMusicManager(game: SoundHost): MusicManager;
	createStoryRunner(scene: RunnerHost): StoryRunnerLike;
	saves?: SaveService;
	mapTools?: MapToolsService;
	gridOverlay?: GridOverlayService;
	editorView?: EditorViewService;
	eventPreview?: EventPreviewService;
	joystick?: Readable<JoystickState>;
}

const REQUIRED = ['createGameVariables', 'createMusicManager', 'createStoryRunner'] as const;

/** Refuses a services record that lacks one the engine cannot run without. */
export function checkGameServices(services: unknown): GameServices {
	if (typeof services !== 'object' || services === null) throw new TypeError('A game needs its services; none were given.');
	for (const name of REQUIRED)
		if (typeof (services as Record<string, unknown>)[name] !== 'function')
			throw new TypeError(`A game cannot start without the service "${name}".`);
	return services as GameServices;
}

/** The services of the game a scene belongs to. */
export const servicesOf = (scene: { game: unknown }): GameServices => (scene.game as { services: GameServices }).services;

/** Fire-and-forget notices a game sends on its own event emitter, with their arguments. */
export interface GameEventMap {
	/** Close every page overlay (dialogue, choices, images) without calling their callbacks. */
	'overlays-clear': [];
	/** Empty the shown in-game images. */
	'images-overlay-clear': [];
	/** Forget the in-game image registry. */
	'image-registry-clear': [];
	/** A map scene finished building. */
	'scene-created': [mapId: string];
	/** The game now shows this map. */
	'map-changed': [mapId: string];
}

interface Emitter {
	emit(event: string, ...args: unknown[]): unknown;
	on(event: string, listener: (...args: unknown[]) => void): unknown;
	off(event: string, listener: (...args: unknown[]) => void): unknown;
}

/** A game as its event listeners see it. */
export interface GameEventSource {
	events: Emitter;
}

export function emitGameEvent<K extends keyof GameEventMap>(game: GameEventSource, event: K, ...args: GameEventMap[K]): void {
	game.events.emit(event, ...args);
}

/** Listens to a game event; returns the function that stops listening. */
export function onGameEvent<K extends keyof GameEventMap>(
	game: GameEventSource,
	event: K,
	listener: (...args: GameEventMap[K]) => void
): () => void {
	const untyped = listener as (...args: unknown[]) => void;
	game.events.on(event, untyped);
	return () => void game.events.off(event, untyped);
}
