// What the map pickers borrow from the editor's game view: the scene shown, the tool "pickArea",
// the canvas cursor, and a short visit to another map. Every borrow is handed back by its owner,
// and the last owner to leave puts the view back as it found it.
import * as Phaser from 'phaser';
import { activeMap } from '../../../engine/active-map';
import { SCENE_CREATED } from '../../../engine/active-map';
import { servicesOf } from '../../../engine/game-services';
import { afterSceneProcessing } from '../../../engine/scene-timing';
import type { MapScene } from '../../../engine/scenes/map-scene';
import { mapEditorState, setMapTool, type MapToolId } from '../../map/editor-state.svelte';
import { toolsControllerOf } from '../../map/services';

/** A map shown for a pick instead of the active one. */
let visiting: MapScene | null = null;

/** The scene the game view shows now, built and running. */
export function shownScene(): MapScene | null {
	if (visiting?.sceneCreated && visiting.scene.isActive()) return visiting;
	return activeMap.scene();
}

function setTool(tool: MapToolId): void {
	const scene = shownScene();
	const manager = scene ? toolsControllerOf(scene)?.toolManager : undefined;
	if (manager) manager.setActiveTool(tool);
	else setMapTool(tool);
}

let toolHolders = 0;
let toolBefore: MapToolId | null = null;

/** Holds the tool at "pickArea" until every holder let go; then the tool from before comes back. */
export function holdPickArea(): () => void {
	if (toolHolders === 0) {
		toolBefore = mapEditorState.mapTool === 'pickArea' ? 'panCamera' : mapEditorState.mapTool;
		if (mapEditorState.mapTool !== 'pickArea') setTool('pickArea');
	}
	toolHolders++;
	let held = true;
	return () => {
		if (!held) return;
		held = false;
		toolHolders--;
		if (toolHolders > 0) return;
		if (mapEditorState.mapTool === 'pickArea') setTool(toolBefore ?? 'panCamera');
		toolBefore = null;
	};
}

let cursorHolders = 0;
let cursorBefore = '';

const gameCanvas = () => window.game?.canvas ?? null;

/** The canvas cursor for a picker: `set` while held, the cursor from before back once every holder let go. */
export function holdCursor(): { set(cursor: string): void; release(): void } {
	if (cursorHolders === 0) cursorBefore = gameCanvas()?.style.cursor ?? '';
	cursorHolders++;
	let held = true;
	return {
		set(cursor) {
			if (!held) return;
			const input = window.game?.input;
			if (input) input.setDefaultCursor(cursor);
		},
		release() {
			if (!held) return;
			held = false;
			cursorHolders--;
			if (cursorHolders > 0) return;
			const canvas = gameCanvas();
			if (canvas) canvas.style.cursor = cursorBefore;
		}
	};
}

/** Centres the shown scene's camera on a point and redraws the grid once the view has moved. */
export function locateInMap(x: number, y: number): void {
	const scene = shownScene();
	if (!scene) return;
	scene.cameras.main.centerOn(x, y);
	requestAnimationFrame(() => servicesOf(scene).gridOverlay?.redraw(scene));
}

/** Destroys a marker the picker added, and forgets it as the scene's pointer-following preview. */
export function dropMarker(marker: Phaser.GameObjects.GameObject | null | undefined): void {
	if (!marker) return;
	const scene = marker.scene as MapScene | undefined;
	if (scene && scene.indicatorPreview === marker) scene.indicatorPreview = null;
	marker.destroy();
}

function whenBuilt(scene: MapScene): Promise<void> {
	if (scene.sceneCreated) return Promise.resolve();
	return new Promise((resolve) => scene.events.once(SCENE_CREATED, () => resolve()));
}

/**
 * Shows the map's scene for a pick without making it the active map; resolves with the function
 * that shows the map from before again (nothing to undo when the map was already shown).
 */
export async function visitMap(mapId: string): Promise<() => Promise<void>> {
	const game = window.game;
	const from = shownScene();
	const target = game?.scene.keys[mapId] as MapScene | undefined;
	if (!game || !from || !target || from.map.id === mapId) return async () => {};
	await afterSceneProcessing(game);
	game.scene.switch(from.scene.key, mapId);
	await whenBuilt(target);
	visiting = target;
	let back = false;
	return async () => {
		if (back) return;
		back = true;
		if (window.game !== game) return;
		await afterSceneProcessing(game);
		if (visiting === target) visiting = null;
		if (game.scene.isActive(mapId)) game.scene.switch(mapId, from.scene.key);
	};
}
