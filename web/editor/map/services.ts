// The map editor as game services: pages and tests spread these over the standard ones.
import { get } from 'svelte/store';
import { SCENE_CREATED } from '../../engine/active-map';
import { appMode } from '../../engine/app-mode';
import type { EditorScene, GameServices } from '../../engine/game-services';
import { attachCollisionEditing } from './collision-editing';
import { collisionsVisible } from './editor-state.svelte';
import { mapZoom, showSnapGrid } from './editor-stores';
import { noteEditorSceneCreated } from './frame/scenes-created';
import { attachGridOverlay, redrawGridOverlay, setGridOverlayVisible } from './grid-overlay';
import { attachMapObjectEditing } from './map-object-editing';
import { drawNpcPreviews } from './previews/draw-npc-previews';
import { openingViewCentre } from './opening-view';
import { MapToolsController } from './tools-controller';

export const toolsControllerOf = (scene: EditorScene): MapToolsController | null =>
	scene.toolsController instanceof MapToolsController ? scene.toolsController : null;

/** A map opening in the editor shows where the player starts, not its corner. */
function centreOpeningView(scene: EditorScene): void {
	if (!scene.inEditorMode) return;
	const { x, y } = openingViewCentre(scene.map);
	scene.camera.centerOn(x, y);
	redrawGridOverlay(scene);
}

export function mapEditorServices(): Pick<GameServices, 'mapTools' | 'gridOverlay' | 'editorView' | 'eventPreview'> {
	return {
		mapTools: {
			create: (scene) => {
				const controller = new MapToolsController(scene);
				scene.events.once(SCENE_CREATED, () => {
					centreOpeningView(scene);
					noteEditorSceneCreated();
				});
				return controller;
			},
			attachToMapObject: (sprite) => attachMapObjectEditing(sprite, toolsControllerOf),
			attachToCollisionRect: (rect) => attachCollisionEditing(rect, toolsControllerOf)
		},
		gridOverlay: { attach: attachGridOverlay, setVisible: setGridOverlayVisible, redraw: redrawGridOverlay },
		editorView: {
			collisionsVisible: () => collisionsVisible(appMode.mode),
			showSnapGrid: () => get(showSnapGrid),
			mapZoom: () => get(mapZoom)
		},
		eventPreview: { start: drawNpcPreviews }
	};
}
