// Saving the running game into a slot and rebuilding the game from one.
import { get } from 'svelte/store';
import { isDesktopHost } from '$lib/host/bridge';
import * as hostServices from '$lib/host/services';
import { isStandaloneGameContainer } from '$lib/settings';
import { activeProjectFolder } from '../../story/folders';
import { getProjectDir } from '../../story/storage/facade';
import { storyStore } from '../../story/store';
import { actionsRunning } from '../actions/runner';
import { activeMap } from '../active-map';
import { belongsToStory, SAVE_RECORD_VERSION, variablesToApply, type SaveRecord } from '../logic/save-record';
import { lastStartServices, startGame } from '../start-game';
import { restoreOf } from './restore';
import { createLocalSlotStorage, createProjectSlotStorage, type SaveSlotStorage } from './slot-storage';
import { pendingLoadRecord, sceneSnapshots } from './snapshots';

const LOAD_TIMEOUT_MS = 10_000;

const openStoryId = () => get(storyStore)?.metadata?.storyId;

export async function buildSaveRecord(slotId: string, label: string): Promise<SaveRecord> {
	const scene = activeMap.scene();
	const game = window.game;
	if (!scene || !game) throw new Error('Cannot save: no active scene');
	await sceneSnapshots.snapshotScene(scene);
	return {
		version: SAVE_RECORD_VERSION,
		storyId: openStoryId() ?? '',
		timestamp: Date.now(),
		slotId,
		label,
		activeMapId: scene.map.id,
		playerPosition: { x: scene.player.x, y: scene.player.y },
		variables: game.variables.variables.map(({ id, value }) => ({ id, value })),
		activeBgMusicId: game.musicManager.activeBgMusicId,
		mapSnapshots: sceneSnapshots.getAll()
	};
}

let slotStorage: SaveSlotStorage | null = null;

/** The project's "saves" folder in the desktop editor; localStorage in a browser and in exported games. */
export function getSaveSlotStorage(): SaveSlotStorage {
	slotStorage ??=
		isDesktopHost() && !isStandaloneGameContainer
			? createProjectSlotStorage(hostServices, async () => {
					const folder = get(activeProjectFolder);
					return folder ? getProjectDir(folder) : null;
				})
			: createLocalSlotStorage(
					() => localStorage,
					() => openStoryId()
				);
	return slotStorage;
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/** Waits until the rebuilt game shows a map and that map's restore is done; false when it never does. */
async function shownAndRestored(record: SaveRecord): Promise<boolean> {
	const began = Date.now();
	for (;;) {
		const scene = activeMap.scene();
		const restore = scene && (sceneSnapshots.has(scene.map.id) ? restoreOf(scene) : Promise.resolve());
		if (scene && restore) {
			await restore;
			if (scene.map.id === record.activeMapId && !sceneSnapshots.has(scene.map.id))
				scene.player.setPosition(record.playerPosition.x, record.playerPosition.y);
			return true;
		}
		if (Date.now() - began > LOAD_TIMEOUT_MS) return false;
		await nextFrame();
	}
}

/** Rebuilds the game from the slot at its saved map; false when the slot holds no save of this story. */
export async function loadGame(slotId: string): Promise<boolean> {
	const record = await getSaveSlotStorage().load(slotId);
	if (!record) {
		console.warn('Save slot is empty:', slotId);
		return false;
	}
	const storyId = openStoryId();
	if (!belongsToStory(record, storyId)) {
		console.error('Save file belongs to a different story:', record.storyId, 'vs', storyId);
		return false;
	}
	const services = window.game?.services ?? lastStartServices();
	if (!services) {
		console.warn('Cannot load a save before a game was started');
		return false;
	}
	sceneSnapshots.loadAll(record.mapSnapshots);
	pendingLoadRecord.set(record);
	actionsRunning.set(false);
	try {
		await startGame(get(storyStore), services, { initialMapId: record.activeMapId });
		if (!(await shownAndRestored(record))) {
			console.warn('The loaded game never showed its map:', record.activeMapId);
			return false;
		}
		const game = window.game!;
		for (const { id, value } of variablesToApply(record)) game.variables.set(id, value);
		if (record.activeBgMusicId) game.musicManager.setBgMusic({ audioId: record.activeBgMusicId });
		return true;
	} finally {
		pendingLoadRecord.set(null);
	}
}
