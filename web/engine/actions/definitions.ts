// The one description of an action type that the editor's form, the story runner and plugins share.
import type { ActionEntry } from '../../story/types';

export const ParameterType = {
	String: 'string',
	Number: 'number',
	Boolean: 'boolean',
	StringEnum: 'string-enum',
	MapPosition: 'map-position',
	MapRectangleArea: 'map-rectangle-area',
	Path: 'path',
	Image: 'image',
	NpcAnimationPicker: 'npc-animation-picker',
	NpcAnimationSetPicker: 'npc-animation-set-picker',
	PlayerAnimationPicker: 'player-animation-picker',
	Audio: 'audio',
	Npc: 'npc',
	InMapNpc: 'in-map-npc',
	InMapImage: 'in-map-image',
	InMapNpcArea: 'in-map-npc-area',
	StoryEventId: 'story-event-id',
	InMapStoryEvent: 'in-map-story-event',
	Choices: 'choices',
	DialogueSource: 'dialogue-source',
	MapAndPosition: 'map-and-position',
	SetImageProperties: 'set-image-properties',
	Variable: 'variable',
	VariableValue: 'variable-value'
} as const;

/** Types the form also edits and plugin definitions may use. */
export const extraParameterTypes = ['position', 'map-circle-area', 'animation'] as const;

export type ParameterTypeText = (typeof ParameterType)[keyof typeof ParameterType] | (typeof extraParameterTypes)[number];

export interface ParameterDefinition {
	label: string;
	description?: string;
	type: ParameterTypeText | string;
	defaultValue?: unknown;
	ui?: 'dropdown' | 'checkbox' | 'radio' | 'textarea';
	options?: { label: string; value: unknown }[];
	min?: number;
	max?: number;
	step?: number;
	hidden?: boolean;
	previewInActionsList?: boolean;
	columnDisplay?: boolean;
	showPlayerOption?: boolean;
	variableParamKey?: string;
	json?: boolean;
	nullable?: boolean;
	rows?: number;
	maxLength?: number;
	showPreview?: boolean;
	setPositionBtnLabel?: string;
	setPathBtnLabel?: string;
}

/** The "Wait for completion" check box several actions share. */
export const waitForCompletionParam = (description: string, defaultValue = true): ParameterDefinition => ({
	label: 'Wait for completion',
	description,
	type: ParameterType.Boolean,
	defaultValue,
	ui: 'checkbox'
});

export const directionOptions = ['down', 'up', 'left', 'right'].map((value) => ({ label: value[0].toUpperCase() + value.slice(1), value }));

/** "Set direction after move": a direction, or "none" to keep the current one. */
export const faceDirectionParam = (description: string): ParameterDefinition => ({
	label: 'Set direction after move',
	description,
	type: ParameterType.StringEnum,
	defaultValue: 'none',
	ui: 'dropdown',
	options: [{ label: 'None', value: 'none' }, ...directionOptions]
});

export const actionCategories = ['UI', 'Player', 'NPC', 'Music & sound', 'Camera', 'Control flow'] as const;
export type ActionCategory = (typeof actionCategories)[number];

/** What an action ends with; `stopEvent` stops every list its runner is playing. */
export interface ActionResult {
	stopEvent?: boolean;
	[field: string]: unknown;
}

export interface ActionContext<Game = unknown, Scene = unknown, Player = unknown> {
	game: Game;
	scene: Scene;
	player: Player;
	/** The first call ends the action; later calls do nothing. */
	endAction(result?: ActionResult): void;
	/**
	 * True once the list that started the action was stopped (its scene restarted, ended or gone): an
	 * action that waited must not touch the scene after that.
	 */
	stopped(): boolean;
}

/** What the action editor hands to `onAdd` when it makes a new entry. */
export interface ActionAddContext {
	action: ActionEntry;
	makeId(kind: string, taken?: readonly string[], length?: number): string;
	mapStoryEvents: {
		/** Creates a story event in that map and gives its id; null when the map does not exist. */
		add(mapId: string, options?: { hidden?: boolean }): string | null;
		/** Every Add event entry of the active map that has an `instanceId`. */
		addStoryEventActions(): ActionEntry[];
	};
	activeMapId: string | null;
	inGameCharacterIds: string[];
	inGameImageIds: string[];
}

export interface ActionDefinition<Params = Record<string, unknown>> {
	type: string;
	name: string;
	description?: string;
	meta?: { category?: ActionCategory | string };
	parameterDefs?: Record<string, ParameterDefinition>;
	parameterVisibility?: Record<string, (values: Record<string, unknown>) => boolean>;
	onAdd?(context: ActionAddContext): void;
	execute(params: Params, context: ActionContext): void | Promise<void>;
}

const registry = new Map<string, ActionDefinition>();

export function registerAction(definition: ActionDefinition): void {
	if (!definition?.type) return;
	if (registry.has(definition.type)) console.warn(`Action type "${definition.type}" already registered, overwriting.`);
	registry.set(definition.type, definition);
}

export const getActionDefinition = (type: string): ActionDefinition | undefined => registry.get(type);

export function getActionDefinitionsByCategory(category: string): ActionDefinition[] {
	return [...registry.values()].filter((definition) => definition.meta?.category === category);
}

/** Whether the action form shows `key` for these values; stored values stay either way. */
export function isParameterVisible(definition: ActionDefinition, key: string, values: Record<string, unknown>): boolean {
	const test = definition.parameterVisibility?.[key];
	return test ? test(values) : true;
}
