// Which map the game shows. Showing a map starts or wakes its scene and puts the shown one to
// sleep, so a map visited before keeps its actors and running state.
import { get } from 'svelte/store';
import { activeMapId, storyMaps, storyStore } from '../story/store';
import { appMode } from './app-mode';
import { isPlayMode } from './logic/app-mode';
import { lastActiveMapKey } from './logic/start-map';
import { runtime } from './runtime-hooks';
import { afterSceneProcessing } from './scene-timing';
import type { MapScene } from './scenes/map-scene';

export const SCENE_CREATED = 'scene-created';

function sceneOf(mapId: string | null): MapScene | null {
	if (!mapId) return null;
	const scene = window.game?.scene.keys[mapId] as MapScene | undefined;
	return scene ?? null;
}

function whenCreated(scene: MapScene): Promise<MapScene> {
	if (scene.sceneCreated) return Promise.resolve(scene);
	return new Promise((resolve) => scene.events.once(SCENE_CREATED, () => resolve(scene)));
}

function remember(mapId: string): void {
	try {
		localStorage.setItem(lastActiveMapKey(get(storyStore)), mapId);
	} catch (error) {
		console.error('Error writing to localStorage:', error);
	}
}

function scene(): MapScene | null {
	const current = sceneOf(get(activeMapId));
	return current?.sceneCreated ? current : null;
}

async function switchMap(mapId: string): Promise<MapScene | null> {
	if (!mapId || !get(storyMaps).some((map) => map.id === mapId)) return scene();
	const current = scene();
	const leaving = current !== null && current.map.id !== mapId;
	if (!current || leaving) runtime.overlay.clearImagesOverlay();
	const mode = appMode.mode;
	if (leaving && isPlayMode(mode)) await runtime.saves.snapshotScene(current);

	const game = window.game;
	if (!game) return current;
	await afterSceneProcessing(game);
	if (!current) game.scene.start(mapId);
	else if (leaving) game.scene.switch(current.scene.key, mapId);

	const target = sceneOf(mapId);
	if (!target) {
		console.warn('Scene never appeared in SceneManager:', mapId);
		console.warn('Could not return switched map scene');
		return current;
	}
	await whenCreated(target);
	activeMapId.set(mapId);
	if (!isPlayMode(mode)) remember(mapId);
	return target;
}

export const activeMap = {
	subscribe: activeMapId.subscribe,
	switchMap,
	/** The shown map's scene once it is created, else null. */
	scene,
	/** Opens the next game on this map without remembering it as the last map shown. */
	setStartScene: (mapId: string) => activeMapId.set(mapId),
	clear: () => activeMapId.set(null),
	getLastActiveMapId(): string | null {
		try {
			return localStorage.getItem(lastActiveMapKey(get(storyStore)));
		} catch {
			return null;
		}
	}
};
