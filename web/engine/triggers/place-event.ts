// Placing a story event of the map into the running game, and taking a placed one away.
import * as Phaser from 'phaser';
import type { ActionContext } from '../actions/definitions';
import type { NpcActor } from '../actors/npc-actor';
import { placingParams, removeCondition, removedAfterPlay, zoneShape, type PlacingParams, type RemoveCondition } from '../logic/triggers';
import type { MapScene } from '../scenes/map-scene';
import { InteractTrigger, TouchTrigger, type EventZone } from './zones';

export interface EventInstance {
	instanceId?: string;
	gameObject: EventZone | null;
	removeCondition: RemoveCondition;
	playCount: number;
	actionParams: PlacingParams;
}

function removeInstance(scene: MapScene, instance: EventInstance): void {
	instance.gameObject?.destroy();
	const index = scene.inMapStoryEvents.indexOf(instance);
	if (index >= 0) scene.inMapStoryEvents.splice(index, 1);
}

/** Keeps an NPC zone on its NPC, finding the NPC again when it is spawned (anew). */
function followNpc(scene: MapScene, zone: EventZone, params: PlacingParams): void {
	const npcId = params.npcArea?.inMapNpcId;
	if (!npcId) return;
	const find = () => scene.NPCs.find((npc) => npc.inGameCharacterId === npcId) ?? null;
	let tracked: NpcActor | null = find();
	const follow = () => {
		if (!tracked || !tracked.active) {
			tracked = find();
			if (!tracked) return;
			zone.followNPC = tracked;
		}
		zone.setPosition(tracked.x + (params.npcArea?.xOffset ?? 0), tracked.y + (params.npcArea?.yOffset ?? 0));
	};
	follow();
	scene.events.on(Phaser.Scenes.Events.POST_UPDATE, follow);
	zone.once(Phaser.GameObjects.Events.DESTROY, () => scene.events.off(Phaser.Scenes.Events.POST_UPDATE, follow));
}

/** What "Add event" does: play the event now, or place a zone that plays it. */
export async function placeStoryEvent(entry: Record<string, unknown>, context: ActionContext<unknown, MapScene>): Promise<void> {
	const scene = context.scene;
	const params = placingParams(entry);
	if (!params.storyEventId) {
		console.warn('Could not add event');
		context.endAction();
		return;
	}
	const condition = removeCondition(params.removeConditionType, params.removeConditionCount);
	// Each placement counts its own plays: one "Add event" entry played twice places two.
	let instance: EventInstance | null = null;
	const play = async () => {
		const event = (scene.map.storyEvents ?? []).find((e) => e.id === params.storyEventId);
		await scene.storyRunner.playActions(event?.actions ?? []);
		if (instance && params.instanceId && condition.type !== 'none') {
			instance.playCount++;
			if (removedAfterPlay(condition, instance.playCount)) removeInstance(scene, instance);
		}
		context.endAction();
	};

	if (params.triggerType !== 'touch' && params.triggerType !== 'interact') {
		if (entry.waitForCompletion !== false) await play();
		else {
			context.endAction();
			await play();
		}
		return;
	}

	const shape = zoneShape(params);
	const zone = shape ? new (params.triggerType === 'touch' ? TouchTrigger : InteractTrigger)(scene, shape, play) : null;
	instance = { instanceId: params.instanceId, gameObject: zone, removeCondition: condition, playCount: 0, actionParams: params };
	scene.inMapStoryEvents.push(instance);
	if (zone && params.positionType === 'npc') followNpc(scene, zone, params);
	context.endAction();
}

/** What "Remove event" does: every placement made under the id goes. */
export function removeStoryEventInstance(scene: MapScene, instanceId: string): void {
	for (const instance of scene.inMapStoryEvents.filter((i) => i.instanceId === instanceId)) removeInstance(scene, instance);
}
