// The snapshots of the maps a run has visited, the save being loaded, and whether saving is offered.
import { derived, get, writable } from 'svelte/store';
import { activeMapId } from '../../story/store';
import { actionsRunning } from '../actions/runner';
import { inGameCharacters } from '../actions/in-game-characters';
import { takeSnapshot, type MapSnapshot, type SaveRecord, type SnapshotScene } from '../logic/save-record';
import { playingChoices } from '../overlays/choices';
import { playingDialogue } from '../overlays/dialogue';

export class SceneSnapshots {
	private snapshots = new Map<string, MapSnapshot>();

	async snapshotScene(scene: SnapshotScene): Promise<MapSnapshot> {
		const snapshot = takeSnapshot(scene, get(inGameCharacters));
		this.snapshots.set(snapshot.mapId, snapshot);
		return snapshot;
	}

	set(mapId: string, snapshot: MapSnapshot): void {
		this.snapshots.set(mapId, snapshot);
	}

	get(mapId: string): MapSnapshot | undefined {
		return this.snapshots.get(mapId);
	}

	has(mapId: string): boolean {
		return this.snapshots.has(mapId);
	}

	getAll(): Record<string, MapSnapshot> {
		return Object.fromEntries(this.snapshots);
	}

	loadAll(record: Record<string, MapSnapshot> | null | undefined): void {
		this.snapshots = new Map(Object.entries(record ?? {}));
	}

	clear(): void {
		this.snapshots.clear();
	}
}

export const sceneSnapshots = new SceneSnapshots();

/** The record being loaded, from the moment its snapshots are in place until the game is rebuilt from it. */
export const pendingLoadRecord = writable<SaveRecord | null>(null);

/** Saving is offered while a map is shown and no dialogue, choices or action list is running. */
export const canSave = derived(
	[activeMapId, playingDialogue, playingChoices, actionsRunning],
	([mapId, dialogue, choices, running]) => mapId !== null && !dialogue && !choices && !running
);
