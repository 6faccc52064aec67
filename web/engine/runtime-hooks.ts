// The engine's seams to the parts that plug into it later (story runner, saves, music, dialogue,
// choices, image overlay, map tools, grid overlay, event preview, joystick and editor stores).
// Each concern has its own record of functions with harmless defaults, so the engine runs without
// them, and one `set…` function with which the owning module installs its real implementations.
import { readable, type Readable } from 'svelte/store';
import type { ActionListEntry, StoryDocument } from '../story/types';
import type { MapScene } from './scenes/map-scene';
import type { MapObjectSprite } from './map/map-objects';

export interface StoryRunnerLike {
	playActions(actions: readonly ActionListEntry[]): Promise<unknown>;
	stopActions(): void;
}

/** What a game's `variables` and `musicManager` are; the owning parts narrow them. */
export type GameVariablesLike = object;
export type MusicManagerLike = object;

export interface JoystickState {
	top: boolean;
	bottom: boolean;
	left: boolean;
	right: boolean;
}

export interface OverlayHooks {
	stopDialogue(): void;
	clearChoices(): void;
	clearImagesOverlay(): void;
	clearImageRegistry(): void;
}

export interface RunHooks {
	createGameVariables(story: StoryDocument): GameVariablesLike;
	createMusicManager(): MusicManagerLike;
	createStoryRunner(scene: MapScene): StoryRunnerLike;
}

export interface SaveHooks {
	/** A save is being loaded, so the snapshots it brought must survive the new game. */
	isLoadPending(): boolean;
	clearSnapshots(): void;
	hasSnapshot(mapId: string): boolean;
	snapshotScene(scene: MapScene): Promise<unknown>;
	restoreSnapshot(scene: MapScene): Promise<unknown>;
}

export interface EditorHooks {
	createMapTools(scene: MapScene): unknown;
	attachGridOverlay(scene: MapScene): void;
	setGridOverlayVisible(visible: boolean): void;
	redrawGridOverlay(scene: MapScene): void;
	/** Starts the event preview; returns its end function. */
	startEventPreview(scene: MapScene): () => void;
	/** Wires a map object sprite to the move and erase tools. */
	attachMapObjectTools(sprite: MapObjectSprite): void;
	collisionsVisible(): boolean;
	showSnapGrid(): boolean;
	mapZoom(): number;
	setCameraZoom(scene: MapScene, zoom: number): void;
}

export interface InputHooks {
	joystick: Readable<JoystickState>;
}

const nothing = () => {};
const idleJoystick: JoystickState = { top: false, bottom: false, left: false, right: false };
const EDITOR_MIN_ZOOM = 0.25;

const overlay: OverlayHooks = {
	stopDialogue: nothing,
	clearChoices: nothing,
	clearImagesOverlay: nothing,
	clearImageRegistry: nothing
};

const run: RunHooks = {
	createGameVariables: () => ({}),
	createMusicManager: () => ({}),
	createStoryRunner: () => ({ playActions: async () => ({}), stopActions: nothing })
};

const saves: SaveHooks = {
	isLoadPending: () => false,
	clearSnapshots: nothing,
	hasSnapshot: () => false,
	snapshotScene: async () => null,
	restoreSnapshot: async () => null
};

const editor: EditorHooks = {
	createMapTools: () => null,
	attachGridOverlay: nothing,
	setGridOverlayVisible: nothing,
	redrawGridOverlay: nothing,
	startEventPreview: () => nothing,
	attachMapObjectTools: nothing,
	collisionsVisible: () => false,
	showSnapGrid: () => true,
	mapZoom: () => 1,
	setCameraZoom: (scene, zoom) => {
		scene.cameras.main.setZoom(Math.max(EDITOR_MIN_ZOOM, zoom));
	}
};

const input: InputHooks = {
	joystick: readable(idleJoystick)
};

/** The installed implementations; read them at call time, never cache a function. */
export const runtime: {
	readonly overlay: Readonly<OverlayHooks>;
	readonly run: Readonly<RunHooks>;
	readonly saves: Readonly<SaveHooks>;
	readonly editor: Readonly<EditorHooks>;
	readonly input: Readonly<InputHooks>;
} = { overlay, run, saves, editor, input };

export const setOverlayHooks = (hooks: Partial<OverlayHooks>) => void Object.assign(overlay, hooks);
export const setRunHooks = (hooks: Partial<RunHooks>) => void Object.assign(run, hooks);
export const setSaveHooks = (hooks: Partial<SaveHooks>) => void Object.assign(saves, hooks);
export const setEditorHooks = (hooks: Partial<EditorHooks>) => void Object.assign(editor, hooks);
export const setInputHooks = (hooks: Partial<InputHooks>) => void Object.assign(input, hooks);

/** Closes every page overlay the running game put up, without calling their callbacks. */
export function clearPageOverlays(): void {
	overlay.stopDialogue();
	overlay.clearChoices();
	overlay.clearImagesOverlay();
	overlay.clearImageRegistry();
}
