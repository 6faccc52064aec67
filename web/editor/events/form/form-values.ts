// Which fields the action form shows and how an edited value is written into the entry.
import { isParameterVisible, type ActionDefinition, type ParameterDefinition } from '../../../engine/actions/definitions';
import type { ActionEntry } from '../../../story/types';

/** The entry's values, a parameter's default standing in where the entry has none. */
export function currentValues(defs: Readonly<Record<string, ParameterDefinition>>, stored: Readonly<Record<string, unknown>>): Record<string, unknown> {
	const values: Record<string, unknown> = {};
	for (const [key, param] of Object.entries(defs)) values[key] = stored[key] !== undefined ? stored[key] : param.defaultValue;
	return values;
}

/** Keys of the fields to show; a visibility rule that throws shows its field. */
export function visibleParameterKeys(definition: Pick<ActionDefinition, 'parameterDefs' | 'parameterVisibility'>, values: Record<string, unknown>): string[] {
	return Object.entries(definition.parameterDefs ?? {})
		.filter(([key, param]) => {
			if (param.hidden) return false;
			try {
				return isParameterVisible(definition as ActionDefinition, key, values);
			} catch (error) {
				console.error(`Visibility rule of "${key}" failed:`, error);
				return true;
			}
		})
		.map(([key]) => key);
}

/** Writes one value: into the entry's field, or into a fresh copy of `pluginParams` for a plugin entry. */
export function writeParameterValue(entry: ActionEntry, key: string, value: unknown, plugin: boolean): void {
	if (plugin) {
		const params = typeof entry.pluginParams === 'object' && entry.pluginParams !== null ? (entry.pluginParams as Record<string, unknown>) : {};
		entry.pluginParams = { ...params, [key]: value };
	} else entry[key] = value;
}

/** Writes several values at once; names that are not parameters of the entry's type are left alone. */
export function writeParameterFields(entry: ActionEntry, defs: Readonly<Record<string, unknown>>, fields: Readonly<Record<string, unknown>>, plugin: boolean): void {
	for (const [key, value] of Object.entries(fields)) if (Object.hasOwn(defs, key)) writeParameterValue(entry, key, value, plugin);
}

/** The stored values of an entry: its own fields, or its `pluginParams`. */
export function storedValues(entry: ActionEntry, plugin: boolean): Record<string, unknown> {
	if (!plugin) return entry;
	const params = entry.pluginParams;
	return typeof params === 'object' && params !== null ? (params as Record<string, unknown>) : {};
}
