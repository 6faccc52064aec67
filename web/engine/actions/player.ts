// The "Player" actions: change map, switch input, move, animations and facing.
import type { PlayerActor } from '../actors/player-actor';
import type { AnimationSet } from '../../story/types';
import {
	directionOptions,
	faceDirectionParam,
	ParameterType,
	waitForCompletionParam,
	type ActionDefinition,
	type ParameterDefinition
} from './definitions';

// Scene switching and animation binding load with the framework, on first use.
const scenes = () => import('../active-map');
const animations = () => import('../actors/actor-animations');

const MAP_FADE_MS = 350;

const turn = (player: PlayerActor, direction: unknown) => {
	if (typeof direction === 'string' && direction !== 'none') player.setDirection(direction);
};

export const changeActiveMapAction: ActionDefinition = {
	type: 'changeActiveMapAction',
	name: 'Change active map',
	description: 'Transfer the player to another map.',
	meta: { category: 'Player' },
	parameterDefs: {
		destination: {
			label: 'Destination',
			description: 'Target map and position.',
			type: ParameterType.MapAndPosition,
			defaultValue: { mapId: '' },
			previewInActionsList: true
		}
	},
	async execute(params, context) {
		const { activeMap } = await scenes();
		if (context.stopped()) return context.endAction();
		const destination = params.destination as { mapId?: string; position?: { x: number; y: number } } | undefined;
		if (!destination?.mapId || !destination.position || !activeMap.hasMap(destination.mapId)) {
			console.warn('Missing change active map config');
			return context.endAction();
		}
		const current = activeMap.scene();
		if (!current) return context.endAction();
		const { mapId, position } = destination;
		const camera = current.cameras.main;
		camera.once('camerafadeoutcomplete', async () => {
			let target = null;
			try {
				target = await activeMap.switchMap(mapId);
			} catch (error) {
				console.warn('Could not change the active map:', error);
			}
			if (context.stopped()) return context.endAction();
			// A map that could not be shown leaves the player where it was, with the screen back.
			if (!target) {
				camera.fadeIn(MAP_FADE_MS, 0, 0, 0);
				return context.endAction();
			}
			target.player.setPosition(position.x, position.y);
			target.cameras.main.fadeIn(MAP_FADE_MS, 0, 0, 0);
			context.endAction({ stopEvent: true });
		});
		camera.fadeOut(MAP_FADE_MS, 0, 0, 0);
	}
};

export const togglePlayerMovementAction: ActionDefinition = {
	type: 'togglePlayerMovementAction',
	name: 'Toggle player movement',
	description: 'Enable, disable, or toggle player movement.',
	meta: { category: 'Player' },
	parameterDefs: {
		mode: {
			label: 'Mode',
			description: 'Whether to enable, disable, or toggle movement.',
			type: ParameterType.StringEnum,
			defaultValue: 'disable',
			ui: 'dropdown',
			options: [
				{ label: 'Enable', value: 'enable' },
				{ label: 'Disable', value: 'disable' },
				{ label: 'Toggle', value: 'toggle' }
			],
			previewInActionsList: true
		}
	},
	execute(params, context) {
		const player = context.player as PlayerActor;
		const enable = params.mode === 'enable' || (params.mode === 'toggle' && player.disableMoveInput);
		const disable = params.mode === 'disable' || (params.mode === 'toggle' && !enable);
		if (enable) player.enablePlayerMovement();
		else if (disable) player.disablePlayerMovement();
		context.endAction();
	}
};

export const movePlayerAction: ActionDefinition = {
	type: 'movePlayerAction',
	name: 'Move player',
	description: 'Move the player to a position.',
	meta: { category: 'Player' },
	parameterDefs: {
		position: { label: 'Position', description: 'Destination position.', type: ParameterType.MapPosition, defaultValue: { x: 0, y: 0 }, previewInActionsList: true },
		instant: { label: 'Instant', description: 'Teleport instead of walking.', type: ParameterType.Boolean, defaultValue: true, ui: 'checkbox' },
		speedMultiplier: {
			label: 'Speed multiplier',
			description: 'Multiplier for player walk speed (1 = default).',
			type: ParameterType.Number,
			defaultValue: 1
		},
		waitForCompletion: waitForCompletionParam('Block until the player arrives.'),
		faceDirection: faceDirectionParam('Direction to face after player moves.')
	},
	parameterVisibility: {
		speedMultiplier: (v) => v.instant === false,
		waitForCompletion: (v) => v.instant === false
	},
	async execute(params, context) {
		const player = context.player as PlayerActor;
		const position = params.position as { x: number; y: number } | undefined;
		if (!position) {
			console.warn('No position specified for Move player');
			return context.endAction();
		}
		const multiplier = typeof params.speedMultiplier === 'number' ? params.speedMultiplier : 1;
		// A walk at no speed would never arrive; such a move is made at once.
		if (params.instant !== false || !(multiplier > 0)) {
			player.getBody().reset(Math.round(position.x), Math.round(position.y));
			turn(player, params.faceDirection);
			return context.endAction();
		}
		const wait = params.waitForCompletion !== false;
		if (!wait) context.endAction();
		await player.walkToPosition(position, multiplier);
		turn(player, params.faceDirection);
		context.endAction();
	}
};

const animationKeys = ['up', 'down', 'left', 'right', 'idleUp', 'idleDown', 'idleLeft', 'idleRight'] as const;
const animationLabels: Record<(typeof animationKeys)[number], [string, string]> = {
	up: ['Up animation', 'Animation for moving up.'],
	down: ['Down animation', 'Animation for moving down.'],
	left: ['Left animation', 'Animation for moving left.'],
	right: ['Right animation', 'Animation for moving right.'],
	idleUp: ['Idle up animation', 'Animation for idle facing up.'],
	idleDown: ['Idle down animation', 'Animation for idle facing down.'],
	idleLeft: ['Idle left animation', 'Animation for idle facing left.'],
	idleRight: ['Idle right animation', 'Animation for idle facing right.']
};

export const setPlayerMovementAnimationsAction: ActionDefinition = {
	type: 'setPlayerMovementAnimationsAction',
	name: 'Set player movement animations',
	description: "Change the player's movement animations.",
	meta: { category: 'Player' },
	parameterDefs: Object.fromEntries(
		animationKeys.map((key): [string, ParameterDefinition] => [
			key,
			{ label: animationLabels[key][0], description: animationLabels[key][1], type: ParameterType.PlayerAnimationPicker, defaultValue: '' }
		])
	),
	async execute(params, context) {
		const { setActorAnimations } = await animations();
		if (context.stopped()) return context.endAction();
		const player = context.player as PlayerActor;
		// Merged over the player's own set each time, and never stored as its own.
		const merged: AnimationSet = { ...player.animationSet };
		for (const key of animationKeys) {
			const value = typeof params[key] === 'string' ? (params[key] as string).trim() : '';
			if (value) merged[key] = value;
		}
		player.updateBody = setActorAnimations(player, merged);
		context.endAction();
	}
};

export const playPlayerAnimationAction: ActionDefinition = {
	type: 'playPlayerAnimationAction',
	name: 'Play player animation',
	description: 'Play a one-shot animation on the player.',
	meta: { category: 'Player' },
	parameterDefs: {
		animationId: { label: 'Animation', description: 'Animation ID to play.', type: ParameterType.PlayerAnimationPicker, defaultValue: '', previewInActionsList: true },
		waitForCompletion: waitForCompletionParam('Block until the animation finishes.')
	},
	parameterVisibility: { waitForCompletion: (v) => typeof v.animationId === 'string' && v.animationId !== '' },
	async execute(params, context) {
		const animationId = typeof params.animationId === 'string' ? params.animationId : '';
		if (!animationId) return context.endAction();
		const playing = (context.player as PlayerActor).playAnimation(animationId);
		if (params.waitForCompletion !== false) await playing;
		context.endAction();
	}
};

export const setPlayerDirectionAction: ActionDefinition = {
	type: 'setPlayerDirectionAction',
	name: 'Set player direction',
	description: 'Change the facing direction of the player.',
	meta: { category: 'Player' },
	parameterDefs: {
		direction: {
			label: 'Direction',
			description: 'Direction to face.',
			type: ParameterType.StringEnum,
			defaultValue: 'down',
			ui: 'dropdown',
			options: directionOptions,
			previewInActionsList: true
		}
	},
	execute(params, context) {
		(context.player as PlayerActor).setDirection(typeof params.direction === 'string' ? params.direction : 'down');
		context.endAction();
	}
};
