// Which map the game shows. Showing a map starts or wakes its scene and puts the shown one to
// sleep, so a map visited before keeps its actors and running state.
import { get } from 'svelte/store';
import { activeMapId } from '../story/store';
import type { StoryDocument } from '../story/types';
import { appMode } from './app-mode';
import { emitGameEvent, servicesOf } from './game-services';
import { isPlayMode } from './logic/app-mode';
import { lastActiveMapKey } from './logic/start-map';
import { afterSceneProcessing } from './scene-timing';
import type { MapScene } from './scenes/map-scene';

export const SCENE_CREATED = 'scene-created';
export const SCENE_CREATE_FAILED = 'scene-create-failed';

function sceneOf(mapId: string | null): MapScene | null {
	if (!mapId) return null;
	const scene = window.game?.scene.keys[mapId] as MapScene | undefined;
	return scene ?? null;
}

/** Resolves with the scene once built, or with null when building it failed. */
function whenCreated(scene: MapScene): Promise<MapScene | null> {
	if (scene.sceneCreated) return Promise.resolve(scene);
	if (scene.buildFailed) return Promise.resolve(null);
	return new Promise((resolve) => {
		const created = () => {
			scene.events.off(SCENE_CREATE_FAILED, failed);
			resolve(scene);
		};
		const failed = () => {
			scene.events.off(SCENE_CREATED, created);
			resolve(null);
		};
		scene.events.once(SCENE_CREATED, created);
		scene.events.once(SCENE_CREATE_FAILED, failed);
	});
}

function remember(story: Pick<StoryDocument, 'metadata'>, mapId: string): void {
	try {
		localStorage.setItem(lastActiveMapKey(story), mapId);
	} catch (error) {
		console.error('Error writing to localStorage:', error);
	}
}

function scene(): MapScene | null {
	const current = sceneOf(get(activeMapId));
	return current?.sceneCreated ? current : null;
}

/** Whether the running game has a scene for the map. */
const hasMap = (mapId: unknown): boolean => typeof mapId === 'string' && sceneOf(mapId) !== null;

/**
 * Shows the map; resolves with its scene, or with null when it could not be built (the map shown
 * before stays shown).
 */
async function switchMap(mapId: string): Promise<MapScene | null> {
	if (!hasMap(mapId)) return scene();
	const current = scene();
	const leaving = current !== null && current.map.id !== mapId;
	const game = window.game;
	if (!game) return current;
	if (!current || leaving) emitGameEvent(game, 'images-overlay-clear');
	const mode = appMode.mode;
	if (leaving && isPlayMode(mode)) await servicesOf(current).saves?.snapshotScene(current);

	await afterSceneProcessing(game);
	if (!current) game.scene.start(mapId);
	else if (leaving) game.scene.switch(current.scene.key, mapId);

	const target = sceneOf(mapId);
	if (!target) {
		console.warn('Scene never appeared in SceneManager:', mapId);
		console.warn('Could not return switched map scene');
		return current;
	}
	if (!(await whenCreated(target))) {
		console.warn(`Could not show the map "${mapId}"`);
		if (leaving && window.game === game) {
			game.scene.sleep(mapId);
			game.scene.wake(current.scene.key);
		}
		return null;
	}
	activeMapId.set(mapId);
	emitGameEvent(game, 'map-changed', mapId);
	if (!isPlayMode(mode)) remember(game.story, mapId);
	return target;
}

export const activeMap = {
	subscribe: activeMapId.subscribe,
	switchMap,
	hasMap,
	/** The shown map's scene once it is created, else null. */
	scene,
	/** Opens the next game on this map without remembering it as the last map shown. */
	setStartScene: (mapId: string) => activeMapId.set(mapId),
	clear: () => activeMapId.set(null),
	/** The map last shown in the editor for the story. */
	getLastActiveMapId(story: Pick<StoryDocument, 'metadata'>): string | null {
		try {
			return localStorage.getItem(lastActiveMapKey(story));
		} catch {
			return null;
		}
	}
};
