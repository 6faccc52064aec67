// The "NPC" actions: spawn, despawn, visibility, facing, walks, routes, chases and animations.
import type { AnimationSet } from '../../story/types';
import type { NpcActor } from '../actors/npc-actor';
import { NPC_SPEED, type Vector } from '../logic/movement';
import type { MapScene } from '../scenes/map-scene';
import {
	directionOptions,
	faceDirectionParam,
	ParameterType,
	waitForCompletionParam,
	type ActionContext,
	type ActionDefinition,
	type ParameterDefinition
} from './definitions';
import { inGameCharacters } from './in-game-characters';

// Actor classes and animation binding load with the framework, on first use.
const actors = () => import('../actors/npc-actor');
const animations = () => import('../actors/actor-animations');

const npcParam = (description: string): ParameterDefinition => ({
	label: 'Character',
	description,
	type: ParameterType.InMapNpc,
	defaultValue: '',
	showPlayerOption: false,
	previewInActionsList: true
});
const multiplierOf = (value: unknown) => (typeof value === 'number' ? value : 1);

/** The NPC the entry names, or undefined after the matching warning. */
function findNpc(context: ActionContext, id: unknown, actionName: string): NpcActor | undefined {
	if (typeof id !== 'string' || !id) {
		console.warn(`No NPC specified for ${actionName}`);
		return undefined;
	}
	const npc = (context.scene as MapScene | null)?.NPCs.find((n) => n.inGameCharacterId === id);
	if (!npc) console.warn(`NPC ${id} not found`);
	return npc;
}

/** Runs `movement` at the multiplied speed; the NPC's own speed returns when it is over. */
async function atSpeed(npc: NpcActor, multiplier: number, movement: () => Promise<void>): Promise<void> {
	npc.speed = NPC_SPEED * multiplier;
	try {
		await movement();
	} finally {
		npc.speed = npc.ownSpeed();
	}
}

export const spawnNPCAction: ActionDefinition = {
	type: 'spawnNPCAction',
	name: 'Spawn NPC',
	description: 'Spawn an NPC on the map.',
	meta: { category: 'NPC' },
	parameterDefs: {
		characterId: { label: 'Character', description: 'Character asset.', type: ParameterType.Npc, defaultValue: '', previewInActionsList: true },
		position: { label: 'Position', description: 'Spawn position on the map.', type: ParameterType.MapPosition, defaultValue: { x: 0, y: 0 } },
		inGameCharacterId: { label: 'In-game character ID', description: 'Unique in-map character ID.', type: ParameterType.String, defaultValue: '', hidden: true },
		faceDirection: { label: 'Face direction', description: 'Initial facing direction.', type: ParameterType.StringEnum, defaultValue: 'down', ui: 'dropdown', options: directionOptions }
	},
	onAdd({ action, makeId, inGameCharacterIds }) {
		action.inGameCharacterId = makeId('in-game-character', inGameCharacterIds);
	},
	async execute(params, context) {
		const scene = context.scene as MapScene | null;
		if (!scene) return context.endAction();
		const { characterId, inGameCharacterId, position, faceDirection } = params as {
			characterId?: string;
			inGameCharacterId?: string;
			position?: Partial<Vector>;
			faceDirection?: string;
		};
		if (inGameCharacterId && scene.NPCs.some((n) => n.inGameCharacterId === inGameCharacterId)) {
			console.warn('Actor already in game.');
			return context.endAction();
		}
		const character = (scene.story.characters ?? []).find((c) => c.id === characterId);
		if (!character || !inGameCharacterId || !characterId) {
			console.warn('Cannot spawn actor, missing parameters');
			return context.endAction();
		}
		const { NpcActor } = await actors();
		if (context.stopped()) return context.endAction();
		const npc = new NpcActor(scene, position?.x ?? 0, position?.y ?? 0, inGameCharacterId, character.animationSet);
		scene.addNPC(npc);
		if (faceDirection) npc.setDirection(faceDirection);
		inGameCharacters.add({ id: inGameCharacterId, character: characterId, fromActionId: String(params.id ?? '') });
		context.endAction();
	}
};

export const despawnNpcAction: ActionDefinition = {
	type: 'despawnNpcAction',
	name: 'Despawn NPC',
	description: 'Remove an NPC from the map.',
	meta: { category: 'NPC' },
	parameterDefs: { inGameCharacterId: npcParam('In-map character to remove.') },
	execute(params, context) {
		const id = params.inGameCharacterId;
		if (typeof id !== 'string' || !id) console.warn('No NPC specified for despawn');
		else if (!context.scene) console.warn('Cannot despawn NPC, no active scene');
		else {
			(context.scene as MapScene).removeNPC(id);
			inGameCharacters.remove(id);
		}
		context.endAction();
	}
};

export const setNpcVisibilityAction: ActionDefinition = {
	type: 'setNpcVisibilityAction',
	name: 'Set NPC visibility',
	description: 'Show, hide, toggle, or set opacity of an NPC.',
	meta: { category: 'NPC' },
	parameterDefs: {
		inGameCharacterId: npcParam('In-map character.'),
		mode: {
			label: 'Mode',
			description: 'Visibility mode.',
			type: ParameterType.StringEnum,
			defaultValue: 'show',
			ui: 'dropdown',
			options: [
				{ label: 'Show', value: 'show' },
				{ label: 'Hide', value: 'hide' },
				{ label: 'Toggle', value: 'toggle' },
				{ label: 'Set opacity', value: 'set-opacity' }
			]
		},
		opacity: { label: 'Opacity', description: 'Opacity value (0 to 1).', type: ParameterType.Number, defaultValue: 1, min: 0, max: 1, step: 0.1 }
	},
	parameterVisibility: { opacity: (v) => v.mode === 'set-opacity' },
	execute(params, context) {
		const id = params.inGameCharacterId;
		if (typeof id !== 'string' || !id) {
			console.warn('No NPC specified for Set NPC visibility');
			return context.endAction();
		}
		const npc = findNpc(context, id, 'Set NPC visibility');
		if (npc) {
			const mode = typeof params.mode === 'string' ? params.mode : 'show';
			if (mode === 'show') npc.setVisible(true).setAlpha(1);
			else if (mode === 'hide') npc.setVisible(false);
			else if (mode === 'toggle') npc.setVisible(!npc.visible);
			else if (mode === 'set-opacity') {
				const opacity = typeof params.opacity === 'number' ? params.opacity : 1;
				npc.setAlpha(opacity).setVisible(opacity > 0);
			}
		}
		context.endAction();
	}
};

export const moveNpcAction: ActionDefinition = {
	type: 'moveNpcAction',
	name: 'Move NPC',
	description: 'Move an NPC to a position.',
	meta: { category: 'NPC' },
	parameterDefs: {
		inGameCharacterId: npcParam('In-map character.'),
		position: { label: 'Position', description: 'Destination position.', type: ParameterType.MapPosition, defaultValue: { x: 0, y: 0 } },
		instant: { label: 'Instant', description: 'Teleport instead of walking.', type: ParameterType.Boolean, defaultValue: false, ui: 'checkbox' },
		speedMultiplier: { label: 'Speed multiplier', description: 'Multiplier for NPC walk speed (1 = default).', type: ParameterType.Number, defaultValue: 1 },
		waitForCompletion: waitForCompletionParam('Block until the NPC arrives.'),
		faceDirection: faceDirectionParam('Direction to face after NPC is at destination.')
	},
	parameterVisibility: { speedMultiplier: (v) => v.instant !== true, waitForCompletion: (v) => v.instant !== true },
	async execute(params, context) {
		const position = params.position as Vector | undefined;
		if (typeof params.inGameCharacterId !== 'string' || !params.inGameCharacterId || !position) {
			console.warn('Missing config for Move NPC');
			return context.endAction();
		}
		const npc = findNpc(context, params.inGameCharacterId, 'Move NPC');
		if (!npc) return context.endAction();
		const turn = () => {
			if (typeof params.faceDirection === 'string' && params.faceDirection !== 'none') npc.setDirection(params.faceDirection);
		};
		const multiplier = multiplierOf(params.speedMultiplier);
		// A walk at no speed would never arrive; such a move is made at once.
		if (params.instant === true || !(multiplier > 0)) {
			npc.getBody().reset(position.x, position.y);
			turn();
			return context.endAction();
		}
		if (params.waitForCompletion === false) context.endAction();
		await atSpeed(npc, multiplier, () => npc.walkTo([position]));
		context.endAction();
		turn();
	}
};

export const setNpcMovementRouteAction: ActionDefinition = {
	type: 'setNpcMovementRouteAction',
	name: 'Set NPC movement route',
	description: 'Start or stop an NPC following a movement route.',
	meta: { category: 'NPC' },
	parameterDefs: {
		inGameCharacterId: npcParam('In-map character.'),
		mode: {
			label: 'Mode',
			description: 'Start or stop the movement route.',
			type: ParameterType.StringEnum,
			defaultValue: 'start',
			ui: 'dropdown',
			options: [
				{ label: 'Start', value: 'start' },
				{ label: 'Stop', value: 'stop' }
			]
		},
		path: { label: 'Path', description: 'Route waypoints.', type: ParameterType.Path, defaultValue: [] },
		repeat: { label: 'Repeat', description: 'Loop the route.', type: ParameterType.Boolean, defaultValue: true, ui: 'checkbox' },
		speedMultiplier: { label: 'Speed multiplier', description: 'Multiplier for NPC movement speed (1 = default).', type: ParameterType.Number, defaultValue: 1 },
		waitForCompletion: waitForCompletionParam('Block until the route finishes (only when repeat is off).', false)
	},
	parameterVisibility: Object.fromEntries(
		['path', 'repeat', 'speedMultiplier', 'waitForCompletion'].map((key) => [key, (v: Record<string, unknown>) => (v.mode ?? 'start') === 'start'])
	),
	execute(params, context) {
		const npc = findNpc(context, params.inGameCharacterId, 'Set NPC movement route');
		if (!npc) return context.endAction();
		if (params.mode === 'stop') {
			npc.stopPatrol();
			return context.endAction();
		}
		const path = Array.isArray(params.path) ? (params.path as Vector[]) : [];
		if (path.length === 0) {
			console.warn('No path provided for NPC movement route');
			return context.endAction();
		}
		const repeat = params.repeat !== false;
		const waits = params.waitForCompletion === true && !repeat;
		const multiplier = multiplierOf(params.speedMultiplier);
		if (!(multiplier > 0)) return context.endAction();
		npc.startPatrol(path, {
			repeat,
			onComplete: () => {
				npc.speed = NPC_SPEED;
				if (waits) context.endAction();
			}
		});
		// Starting the route stopped any earlier one, which restored the own speed; this route's applies now.
		npc.routeSpeed = NPC_SPEED * multiplier;
		npc.speed = npc.routeSpeed;
		if (!waits) context.endAction();
	}
};

export const setNpcChasePlayerAction: ActionDefinition = {
	type: 'setNpcChasePlayerAction',
	name: 'Set NPC chase player',
	description: 'Start, stop, or toggle NPC chasing the player.',
	meta: { category: 'NPC' },
	parameterDefs: {
		inGameCharacterId: npcParam('In-map character.'),
		mode: {
			label: 'Mode',
			description: 'Chase mode.',
			type: ParameterType.StringEnum,
			defaultValue: 'start',
			ui: 'dropdown',
			options: [
				{ label: 'Start', value: 'start' },
				{ label: 'Stop', value: 'stop' },
				{ label: 'Toggle', value: 'toggle' }
			]
		},
		speedMultiplier: { label: 'Speed multiplier', description: 'Multiplier for NPC chase speed (1 = default).', type: ParameterType.Number, defaultValue: 1 }
	},
	parameterVisibility: { speedMultiplier: (v) => (v.mode ?? 'start') === 'start' },
	execute(params, context) {
		const npc = findNpc(context, params.inGameCharacterId, 'Set NPC chase player');
		if (!npc) return context.endAction();
		const mode = typeof params.mode === 'string' ? params.mode : 'start';
		const stop = mode === 'stop' || (mode === 'toggle' && npc.isChasing);
		if (stop) {
			npc.stopChase();
			npc.speed = npc.ownSpeed();
		} else if (mode === 'start' || mode === 'toggle') {
			npc.speed = NPC_SPEED * multiplierOf(params.speedMultiplier);
			npc.startChase();
		}
		context.endAction();
	}
};

const setKeys = ['up', 'down', 'left', 'right', 'idleUp', 'idleDown', 'idleLeft', 'idleRight'] as const;

export const setNpcMovementAnimationsAction: ActionDefinition = {
	type: 'setNpcMovementAnimationsAction',
	name: 'Set NPC movement animations',
	description: "Change an NPC's movement animations.",
	meta: { category: 'NPC' },
	parameterDefs: {
		animationSet: {
			label: 'Animation set',
			description: 'NPC and movement animations.',
			type: ParameterType.NpcAnimationSetPicker,
			defaultValue: { inGameCharacterId: '', animations: {} },
			previewInActionsList: true
		}
	},
	async execute(params, context) {
		const value = params.animationSet as { inGameCharacterId?: string; animations?: Partial<AnimationSet> } | undefined;
		const npc = findNpc(context, value?.inGameCharacterId, 'Set NPC movement animations');
		if (!npc) return context.endAction();
		// Merged over the NPC's own set each time, and never stored as its own.
		const merged: AnimationSet = { ...npc.animationSet };
		for (const key of setKeys) {
			const id = typeof value?.animations?.[key] === 'string' ? (value.animations[key] as string).trim() : '';
			if (id) merged[key] = id;
		}
		const { setActorAnimations } = await animations();
		if (context.stopped()) return context.endAction();
		npc.updateBody = setActorAnimations(npc, merged);
		context.endAction();
	}
};

export const playNpcAnimationAction: ActionDefinition = {
	type: 'playNpcAnimationAction',
	name: 'Play NPC animation',
	description: 'Play a one-shot animation on an NPC.',
	meta: { category: 'NPC' },
	parameterDefs: {
		animation: {
			label: 'Animation',
			description: 'NPC and animation to play.',
			type: ParameterType.NpcAnimationPicker,
			defaultValue: { inGameCharacterId: '', animationId: '' },
			previewInActionsList: true
		},
		waitForCompletion: waitForCompletionParam('Block until the animation finishes.')
	},
	parameterVisibility: {
		waitForCompletion: (v) => !!(v.animation as { inGameCharacterId?: string } | undefined)?.inGameCharacterId
	},
	async execute(params, context) {
		const value = params.animation as { inGameCharacterId?: string; animationId?: string } | undefined;
		if (!value?.inGameCharacterId || !value.animationId) return context.endAction();
		const npc = findNpc(context, value.inGameCharacterId, 'Play NPC animation');
		if (!npc) return context.endAction();
		const playing = npc.playAnimation(value.animationId);
		if (params.waitForCompletion !== false) await playing;
		context.endAction();
	}
};

export const setNpcDirectionAction: ActionDefinition = {
	type: 'setNpcDirectionAction',
	name: 'Set NPC direction',
	description: 'Change the facing direction of an NPC.',
	meta: { category: 'NPC' },
	parameterDefs: {
		inGameCharacterId: npcParam('In-map character.'),
		direction: { label: 'Direction', description: 'Direction to face.', type: ParameterType.StringEnum, defaultValue: 'down', ui: 'dropdown', options: directionOptions }
	},
	execute(params, context) {
		const id = params.inGameCharacterId;
		if (typeof id !== 'string' || !id) {
			console.warn('No NPC specified for Set NPC direction');
			return context.endAction();
		}
		const npc = findNpc(context, id, 'Set NPC direction');
		if (npc) npc.setDirection(typeof params.direction === 'string' ? params.direction : 'down');
		context.endAction();
	}
};
