// Bringing a map's spawned NPCs and placed event zones back from its snapshot.
import { get } from 'svelte/store';
import { spawnNPCAction } from '../actions/npc';
import type { ActionContext } from '../actions/definitions';
import type { MapSnapshot, RestoreScene } from '../logic/save-record';
import type { MapScene } from '../scenes/map-scene';
import { pendingLoadRecord } from './snapshots';

// Zones are framework objects; loading them on first use keeps this module usable without it.
const placing = () => import('../triggers/place-event');

/** A map scene as a restore uses it. */
const restores = new WeakMap<object, Promise<void>>();

/** The scene's restore once it has begun. */
export const restoreOf = (scene: object): Promise<void> | undefined => restores.get(scene);

export function restoreMapFromSnapshot(scene: RestoreScene, snapshot: MapSnapshot): Promise<void> {
	const restore = restoreFrom(scene, snapshot);
	restores.set(scene, restore);
	return restore;
}

async function restoreFrom(scene: RestoreScene, snapshot: MapSnapshot): Promise<void> {
	const context: ActionContext = { game: scene.game, scene, player: scene.player, endAction: () => {}, stopped: () => false };
	for (const npc of snapshot.spawnedNPCs) {
		await spawnNPCAction.execute(
			{
				id: `restore-${npc.inGameCharacterId}`,
				type: spawnNPCAction.type,
				name: spawnNPCAction.name,
				characterId: npc.characterId,
				inGameCharacterId: npc.inGameCharacterId,
				position: { x: npc.x, y: npc.y }
			},
			context
		);
	}
	const { placeStoryEvent } = await placing();
	for (const event of snapshot.activeStoryEvents) {
		// Only zones are kept in a snapshot; anything else would play its event now.
		if (event.actionParams.triggerType !== 'touch' && event.actionParams.triggerType !== 'interact') continue;
		await placeStoryEvent(event.actionParams, context as ActionContext<unknown, MapScene>);
		const placed = scene.inMapStoryEvents.find((instance) => instance.instanceId === event.instanceId) as { playCount?: number } | undefined;
		if (placed) placed.playCount = event.playCount;
	}
	const loading = get(pendingLoadRecord);
	if (loading && loading.activeMapId === scene.map.id) scene.player.setPosition(loading.playerPosition.x, loading.playerPosition.y);
}
