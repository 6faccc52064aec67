// What every map tool is given and may answer to, and the scene helpers they share.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import type { EditorScene } from '../../engine/game-services';
import type { Point } from '../../story/types';
import type { CommandManager } from './command-manager.svelte';
import type { MapEditPort } from './edit-port';
import { mapEditorState } from './editor-state.svelte';
import { gridSize, snapToGrid } from './editor-stores';
import { pointerTile, snapPlacement, snapPoint, type SnapSettings } from './snap';

export interface PanGesture {
	dx: number;
	dy: number;
}

export interface MapTool {
	activate?(): void;
	deactivate?(): void;
	onPointerDown?(p: Phaser.Input.Pointer): void;
	onPointerMove?(p: Phaser.Input.Pointer): void;
	onPointerUp?(p: Phaser.Input.Pointer): void;
	onGameOut?(p: Phaser.Input.Pointer): void;
	onPan?(gesture: PanGesture): void;
}

/** What a tool is built with: its scene, the scene's history and the port its commands use. */
export interface ToolContext {
	scene: EditorScene;
	commands: CommandManager;
	port: MapEditPort;
}

export const setCursor = (scene: EditorScene, cursor: string) => scene.input.setDefaultCursor(cursor);

const DEFAULT_TILE_SIZE = 16;
export const tileSizeOf = (scene: EditorScene) => scene.map.tileSize || DEFAULT_TILE_SIZE;

export const snapSettingsOf = (scene: EditorScene): SnapSettings => ({
	snapToGrid: get(snapToGrid),
	gridSize: get(gridSize),
	tileSize: scene.map.tileSize || 0,
	mapTool: mapEditorState.mapTool
});

const world = (p: Phaser.Input.Pointer): Point => ({ x: p.worldX, y: p.worldY });
export const scenePoint = (p: Phaser.Input.Pointer, scene: EditorScene) => snapPoint(world(p), snapSettingsOf(scene));
export const scenePlacement = (p: Phaser.Input.Pointer, scene: EditorScene) => snapPlacement(world(p), snapSettingsOf(scene));
export const sceneTile = (p: Phaser.Input.Pointer, scene: EditorScene) =>
	pointerTile(world(p), { ...snapSettingsOf(scene), tileSize: tileSizeOf(scene) });
