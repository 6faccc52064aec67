// Variable lists of the variables pages: search, grouping by scope, and the names a rename or create writes.
import type { MapRecord, VariableRecord } from '$story/types';

export const UNTITLED_VARIABLE = 'Untitled variable';

export interface VariableGroups {
	global: VariableRecord[];
	maps: { map: Pick<MapRecord, 'id' | 'name'>; variables: VariableRecord[] }[];
	/** Nothing passed the search, in any scope (variables of deleted maps included). */
	empty: boolean;
}

/** The variables whose name holds the trimmed, lower-cased search text; all when it is empty. */
export function searchVariables(variables: readonly VariableRecord[], search: string): VariableRecord[] {
	const text = search.trim().toLowerCase();
	return text === '' ? [...variables] : variables.filter((variable) => variable.name.toLowerCase().includes(text));
}

/** Global ones, then one group per map in map order; a variable of a map that is gone is in none. */
export function variableGroups(
	variables: readonly VariableRecord[],
	maps: readonly Pick<MapRecord, 'id' | 'name'>[],
	search: string
): VariableGroups {
	const found = searchVariables(variables, search);
	return {
		global: found.filter((variable) => !variable.mapId),
		maps: maps
			.map((map) => ({ map, variables: found.filter((variable) => variable.mapId === map.id) }))
			.filter((group) => group.variables.length > 0),
		empty: found.length === 0
	};
}

/** The name a typed text gives a variable. */
export const variableName = (text: string) => text.trim() || UNTITLED_VARIABLE;

/** The renamed record, or null when the name stays the same (nothing to write). */
export function renamedVariable(variable: VariableRecord, text: string): VariableRecord | null {
	const name = variableName(text);
	return name === variable.name ? null : { ...variable, name };
}

/** The variables a map's actions can use: global ones and the map's own. */
export const variablesUsableIn = (variables: readonly VariableRecord[], mapId: string | null | undefined): VariableRecord[] =>
	variables.filter((variable) => !variable.mapId || variable.mapId === mapId);
