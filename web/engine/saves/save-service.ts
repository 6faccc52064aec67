// The save service every standard game runs with: snapshots of the maps it leaves, and their
// restore when a map is built again while a snapshot of it is held.
import { get } from 'svelte/store';
import type { SaveService } from '../game-services';
import { restoreMapFromSnapshot } from './restore';
import { pendingLoadRecord, sceneSnapshots } from './snapshots';

export function createSaveService(): SaveService {
	return {
		isLoadPending: () => get(pendingLoadRecord) !== null,
		clearSnapshots: () => sceneSnapshots.clear(),
		hasSnapshot: (mapId) => sceneSnapshots.has(mapId),
		snapshotScene: (scene) => sceneSnapshots.snapshotScene(scene),
		async restoreSnapshot(scene) {
			const snapshot = sceneSnapshots.get(scene.map.id);
			if (snapshot) await restoreMapFromSnapshot(scene, snapshot);
		}
	};
}
