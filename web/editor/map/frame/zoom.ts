// Applying an editor zoom the way the wheel and the pinch do: through the camera when a map shows.
import { get } from 'svelte/store';
import { activeMap } from '../../../engine/active-map';
import type { EditorScene } from '../../../engine/game-services';
import { mapZoom } from '../editor-stores';
import { setCameraZoom } from '../grid-overlay';

export const ZOOM_STEP = 0.1;

/** Sets the zoom relative to the map's base zoom; the camera's limits decide what it becomes. */
export function applyRelativeZoom(zoom: number): void {
	const scene = activeMap.scene() as unknown as EditorScene | null;
	if (!scene) {
		mapZoom.set(zoom);
		return;
	}
	setCameraZoom(scene, scene.CAMERA_ZOOM * zoom);
	mapZoom.set(scene.cameras.main.zoom / scene.CAMERA_ZOOM);
}

export const stepZoom = (direction: 1 | -1): void => applyRelativeZoom(get(mapZoom) + direction * ZOOM_STEP);
