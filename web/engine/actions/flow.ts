// The "Control flow" actions that place events, set variables, wait and stop.
import { get } from 'svelte/store';
import { getAllActions } from '../../story/defaults';
import { storyStore } from '../../story/store';
import type { ValueOperand } from '../../story/types';
import type { MapScene } from '../scenes/map-scene';

// Zones are framework objects; loading them on first use keeps these definitions usable without it.
const placing = () => import('../triggers/place-event');
import { ParameterType, waitForCompletionParam, type ActionContext, type ActionDefinition } from './definitions';
import type { GameVariables, VariableValue } from './variables';

const withTrigger = (v: Record<string, unknown>) => !!v.triggerType && v.triggerType !== 'no-trigger';

export const addStoryEventAction: ActionDefinition = {
	type: 'addStoryEventAction',
	name: 'Add event',
	description: 'Add an event trigger to the map.',
	meta: { category: 'Control flow' },
	parameterDefs: {
		storyEventId: { label: 'Event', description: 'The event to add.', type: ParameterType.StoryEventId, defaultValue: '', previewInActionsList: true },
		triggerType: {
			label: 'Trigger type',
			description: 'How the event is triggered.',
			type: ParameterType.StringEnum,
			defaultValue: 'no-trigger',
			ui: 'dropdown',
			options: [
				{ label: 'No trigger', value: 'no-trigger' },
				{ label: 'Touch', value: 'touch' },
				{ label: 'Interact', value: 'interact' }
			]
		},
		positionType: {
			label: 'Position type',
			description: 'How the trigger position is determined.',
			type: ParameterType.StringEnum,
			defaultValue: 'static',
			ui: 'dropdown',
			options: [
				{ label: 'Static', value: 'static' },
				{ label: 'NPC', value: 'npc' }
			]
		},
		staticArea: {
			label: 'Trigger area',
			description: 'Click and drag in the map to draw the trigger area.',
			type: ParameterType.MapRectangleArea,
			defaultValue: { x: 0, y: 0, width: 16, height: 16 }
		},
		npcArea: {
			label: 'NPC trigger area',
			description: 'Pick NPC and drag in map to set offset and trigger radius.',
			type: ParameterType.InMapNpcArea,
			defaultValue: { inMapNpcId: '', xOffset: 0, yOffset: 0, radius: 16 }
		},
		removeConditionType: {
			label: 'Remove condition',
			description: 'When to remove the event.',
			type: ParameterType.StringEnum,
			defaultValue: 'after-finish',
			ui: 'dropdown',
			options: [
				{ label: 'After finish', value: 'after-finish' },
				{ label: 'After plays', value: 'after-plays' },
				{ label: "Don't remove", value: 'none' }
			]
		},
		removeConditionCount: { label: 'Play count', description: 'Number of plays before removal.', type: ParameterType.Number, defaultValue: 1, min: 1 },
		waitForCompletion: waitForCompletionParam('Block until the event finishes playing.'),
		instanceId: { label: '', type: ParameterType.String, defaultValue: '', hidden: true }
	},
	parameterVisibility: {
		positionType: withTrigger,
		staticArea: (v) => withTrigger(v) && v.positionType !== 'npc',
		npcArea: (v) => withTrigger(v) && v.positionType === 'npc',
		removeConditionType: withTrigger,
		removeConditionCount: (v) => withTrigger(v) && v.removeConditionType === 'after-plays',
		waitForCompletion: (v) => !withTrigger(v)
	},
	onAdd({ action, makeId, activeMapId }) {
		const map = get(storyStore).maps?.find((m) => m.id === activeMapId);
		const taken = map
			? getAllActions(map)
					.filter((entry) => 'type' in entry && entry.type === 'addStoryEventAction')
					.map((entry) => (entry as { instanceId?: string }).instanceId ?? '')
			: [];
		action.instanceId = makeId('', taken);
	},
	async execute(params, context) {
		const { placeStoryEvent } = await placing();
		if (context.stopped()) return context.endAction();
		return placeStoryEvent(params, context as ActionContext<unknown, MapScene>);
	}
};

export const removeStoryEventAction: ActionDefinition = {
	type: 'removeStoryEventAction',
	name: 'Remove event',
	description: 'Remove an event instance from the map.',
	meta: { category: 'Control flow' },
	parameterDefs: {
		instanceId: { label: 'Event', description: 'Added event instance to remove.', type: ParameterType.InMapStoryEvent, defaultValue: '', previewInActionsList: true }
	},
	async execute(params, context) {
		if (typeof params.instanceId === 'string' && params.instanceId) {
			const { removeStoryEventInstance } = await placing();
			if (!context.stopped()) removeStoryEventInstance(context.scene as MapScene, params.instanceId);
		}
		context.endAction();
	}
};

const isOperand = (value: unknown): value is ValueOperand =>
	typeof value === 'object' && value !== null && ((value as ValueOperand).type === 'constant' || (value as ValueOperand).type === 'variable');

export const setVariableAction: ActionDefinition = {
	type: 'setVariableAction',
	name: 'Set variable',
	description: 'Set the value of a variable.',
	meta: { category: 'Control flow' },
	parameterDefs: {
		variableId: { label: 'Variable', description: 'Variable to set.', type: ParameterType.Variable, defaultValue: '', previewInActionsList: true },
		value: {
			label: 'Value',
			description: 'Value to set.',
			type: ParameterType.VariableValue,
			defaultValue: { type: 'constant', value: '' },
			variableParamKey: 'variableId'
		}
	},
	execute(params, context) {
		const { variableId, value } = params as { variableId?: string; value?: unknown };
		const variables = (context.game as { variables?: GameVariables } | null)?.variables;
		if (variableId && value !== undefined && value !== null && variables) {
			if (!isOperand(value)) variables.set(variableId, value as VariableValue);
			else if (value.type === 'constant') variables.set(variableId, value.value);
			else {
				const source = variables.get(value.variableId)?.value;
				if (source !== undefined) variables.set(variableId, source);
			}
		}
		context.endAction();
	}
};

export const waitTimerAction: ActionDefinition = {
	type: 'waitTimerAction',
	name: 'Wait timer',
	description: 'Wait for a specified duration before continuing.',
	meta: { category: 'Control flow' },
	parameterDefs: {
		time: { label: 'Time (ms)', description: 'Time in milliseconds.', type: ParameterType.Number, defaultValue: 2500, previewInActionsList: true }
	},
	execute(params, context) {
		const ms = typeof params.time === 'number' ? params.time : 2500;
		const clock = (context.scene as { time?: { delayedCall(ms: number, callback: () => void): unknown } } | null)?.time;
		// The scene's clock pauses with the game; without a scene a plain timer does.
		if (clock) clock.delayedCall(ms, () => context.endAction());
		else setTimeout(() => context.endAction(), ms);
	}
};

export const stopEventAction: ActionDefinition = {
	type: 'stopEventAction',
	name: 'Stop event',
	description: 'Stop the current event sequence.',
	meta: { category: 'Control flow' },
	parameterDefs: {},
	execute: (_params, context) => context.endAction({ stopEvent: true })
};
