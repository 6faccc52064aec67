// The tools of the map the editor shows, looked up afresh whenever they may have been replaced.
import { derived, type Readable } from 'svelte/store';
import { activeMap } from '../../../engine/active-map';
import type { EditorScene } from '../../../engine/game-services';
import { storyRestartListener } from '../../../engine/restart-listener';
import { toolsControllerOf } from '../services';
import type { MapToolsController } from '../tools-controller';
import { editorScenesCreated } from './scenes-created';

/** Fires on a map switch, a game restart and a newly built scene: the active tools may be other ones. */
export const editorToolsChanges: Readable<object> = derived([activeMap, storyRestartListener, editorScenesCreated], () => ({}));

export function activeToolsController(): MapToolsController | null {
	const scene = activeMap.scene();
	return scene ? toolsControllerOf(scene as unknown as EditorScene) : null;
}
