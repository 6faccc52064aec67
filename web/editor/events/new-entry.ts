// New entries from action definitions, copies of entries, and the context their `onAdd` receives.
import { get } from 'svelte/store';
import '../../engine/actions/catalogue';
import { getActionDefinition, type ActionAddContext, type ParameterDefinition } from '../../engine/actions/definitions';
import { inGameCharacters } from '../../engine/actions/in-game-characters';
import { isPluginActionType, pluginRegistry } from '../../engine/actions/plugins';
import { inGameImageRegistry } from '../../engine/overlays/images';
import { cloneDeep, isConditional } from '../../story/defaults';
import { makeId } from '../../story/ids';
import { activeMapId, activeMapObj } from '../../story/store';
import type { ActionEntry, ActionListEntry, ConditionalEntry } from '../../story/types';
import { mapEntryIds, mapStoryEvents } from './action-lists';

/** One field per parameter that declares a default, each a deep copy. */
export function parameterDefaults(defs: Readonly<Record<string, ParameterDefinition>> | undefined): Record<string, unknown> {
	const values: Record<string, unknown> = {};
	for (const [key, param] of Object.entries(defs ?? {})) if ('defaultValue' in param) values[key] = cloneDeep(param.defaultValue);
	return values;
}

/** A new entry of a built-in or plugin type without its id, or null when the type is unknown. */
export function entryTemplate(type: string): Omit<ActionEntry, 'id'> | null {
	if (isPluginActionType(type)) {
		const registered = pluginRegistry.getAction(type);
		if (!registered) return null;
		const { plugin, actionDef } = registered;
		return { type, name: actionDef.name, pluginName: plugin.name, actionName: actionDef.name, pluginParams: parameterDefaults(actionDef.parameterDefs) };
	}
	const definition = getActionDefinition(type);
	return definition ? { type, name: definition.name, ...parameterDefaults(definition.parameterDefs) } : null;
}

/** What `onAdd` gets; `makeId` also avoids the taken ids. */
export function actionAddContext(action: ActionEntry, taken: readonly string[] = []): ActionAddContext {
	return {
		action,
		makeId: (kind, others = [], length) => makeId(kind, [...others, ...taken], length),
		mapStoryEvents: { add: mapStoryEvents.add, addStoryEventActions: mapStoryEvents.addStoryEventActions },
		activeMapId: get(activeMapId),
		inGameCharacterIds: inGameCharacters.getAllInMap().map((npc) => npc.id),
		inGameImageIds: inGameImageRegistry.getAllIds()
	};
}

function runOnAdd(entry: ActionEntry, taken: readonly string[]): void {
	if (isPluginActionType(entry.type)) return;
	getActionDefinition(entry.type)?.onAdd?.(actionAddContext(entry, taken));
}

/** A new entry with an id free in the active map and its `onAdd` run; null (and a console error) for an unknown type. */
export function buildNewEntry(type: string): ActionEntry | null {
	const template = entryTemplate(type);
	if (!template) {
		console.error('No defaults found for action type ' + type);
		return null;
	}
	const entry = { ...cloneDeep(template), id: makeId('action', mapEntryIds(get(activeMapObj))) } as ActionEntry;
	runOnAdd(entry, []);
	return entry;
}

/** A new empty conditional with an id free in the active map. */
export const newConditional = (): ConditionalEntry => ({
	isConditional: true,
	id: makeId('conditional', mapEntryIds(get(activeMapObj))),
	variableId: '',
	comparison: '=',
	eqaulsTo: { type: 'constant', value: '' },
	actions: []
});

/**
 * Deep copies with new ids that avoid `taken` (and every entry of the active map); each non-conditional
 * copy gets its `onAdd` run again, so in-game ids are fresh too.
 */
export function cloneActionEntries(entries: readonly ActionListEntry[], taken: string[] = mapEntryIds(get(activeMapObj))): ActionListEntry[] {
	return entries.map((entry) => {
		const copy = JSON.parse(JSON.stringify(entry)) as ActionListEntry;
		copy.id = makeId('action', taken);
		taken.push(copy.id);
		if (isConditional(copy)) copy.actions = cloneActionEntries(Array.isArray(copy.actions) ? copy.actions : [], taken);
		else runOnAdd(copy, taken);
		return copy;
	});
}
