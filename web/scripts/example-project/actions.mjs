// Action list entries as the editor writes them: every parameter of the action's definition is
// present, at its default unless set, and the entry is named after the definition.
import { seeded } from '../art/random.mjs';

/** @typedef {import('../../story/types').ActionEntry} ActionEntry */
/** @typedef {import('../../story/types').ConditionalEntry} ConditionalEntry */
/** @typedef {import('../../story/types').ActionListEntry} ActionListEntry */

const ORIGIN = () => ({ x: 0, y: 0 });

/** @type {Record<string, { name: string, defaults: () => Record<string, unknown> }>} */
const DEFINITIONS = {
	addStoryEventAction: {
		name: 'Add event',
		defaults: () => ({
			storyEventId: '',
			triggerType: 'no-trigger',
			positionType: 'static',
			staticArea: { x: 0, y: 0, width: 16, height: 16 },
			npcArea: { inMapNpcId: '', xOffset: 0, yOffset: 0, radius: 16 },
			removeConditionType: 'after-finish',
			removeConditionCount: 1,
			waitForCompletion: true,
			instanceId: ''
		})
	},
	setVariableAction: {
		name: 'Set variable',
		defaults: () => ({ variableId: '', value: { type: 'constant', value: '' } })
	},
	waitTimerAction: { name: 'Wait timer', defaults: () => ({ time: 2500 }) },
	dialogueAction: { name: 'Dialogue', defaults: () => ({ dialogueSource: '' }) },
	choicesAction: { name: 'Show choices', defaults: () => ({ text: '', choices: [] }) },
	changeActiveMapAction: {
		name: 'Change active map',
		defaults: () => ({ destination: { mapId: '', position: ORIGIN() } })
	},
	movePlayerAction: {
		name: 'Move player',
		defaults: () => ({ position: ORIGIN(), instant: true, speedMultiplier: 1, waitForCompletion: true, faceDirection: 'none' })
	},
	spawnNPCAction: {
		name: 'Spawn NPC',
		defaults: () => ({ characterId: '', position: ORIGIN(), inGameCharacterId: '', faceDirection: 'down' })
	},
	moveNpcAction: {
		name: 'Move NPC',
		defaults: () => ({
			inGameCharacterId: '',
			position: ORIGIN(),
			instant: false,
			speedMultiplier: 1,
			waitForCompletion: true,
			faceDirection: 'none'
		})
	},
	setNpcMovementRouteAction: {
		name: 'Set NPC movement route',
		defaults: () => ({
			inGameCharacterId: '',
			mode: 'start',
			path: [],
			repeat: true,
			speedMultiplier: 1,
			waitForCompletion: false
		})
	},
	setNpcDirectionAction: {
		name: 'Set NPC direction',
		defaults: () => ({ inGameCharacterId: '', direction: 'down' })
	},
	playNpcAnimationAction: {
		name: 'Play NPC animation',
		defaults: () => ({ animation: { inGameCharacterId: '', animationId: '' }, waitForCompletion: true })
	},
	playSoundAction: { name: 'Play sound', defaults: () => ({ audioId: '', waitForCompletion: true }) },
	setBackgroundMusicAction: { name: 'Set background music', defaults: () => ({ audioId: '' }) }
};

/**
 * Makes ids for one story: eight base-36 characters like the editor's, but from a seeded
 * generator so the example is the same on every build.
 */
export class IdMaker {
	/** @param {string} seed */
	constructor(seed) {
		this.random = seeded(seed);
		/** @type {Set<string>} */
		this.used = new Set();
	}

	next() {
		for (;;) {
			let id = '';
			for (let i = 0; i < 8; i++) id += Math.floor(this.random() * 36).toString(36);
			if (!this.used.has(id)) {
				this.used.add(id);
				return id;
			}
		}
	}
}

/**
 * @param {IdMaker} ids
 * @param {string} type
 * @param {Record<string, unknown>} [params] only parameters the definition has
 * @returns {ActionEntry}
 */
export function action(ids, type, params = {}) {
	const definition = DEFINITIONS[type];
	if (!definition) throw new Error(`No definition for ${type}`);
	const defaults = definition.defaults();
	for (const key of Object.keys(params)) {
		if (!(key in defaults)) throw new Error(`${type} has no parameter ${key}`);
	}
	return { id: ids.next(), type, name: definition.name, ...defaults, ...params };
}

/**
 * A block that runs only while a variable compares as asked with a constant.
 * @param {IdMaker} ids
 * @param {string} variableId
 * @param {'=' | '!=' | '<' | '>' | '<=' | '>='} comparison
 * @param {string | number | boolean} value
 * @param {ActionListEntry[]} actions
 * @returns {ConditionalEntry}
 */
export function when(ids, variableId, comparison, value, actions) {
	return { isConditional: true, id: ids.next(), variableId, comparison, eqaulsTo: { type: 'constant', value }, actions };
}

/**
 * A dialogue script from lines; a blank string separates pages.
 * @param {string[]} lines
 */
export const script = (lines) => lines.join('\n');
