// The variable edits the variables pages make through the story's variable store.
import { get } from 'svelte/store';
import { createVariable } from '../../story/defaults';
import { storyVariables } from '../../story/store';
import type { VariableRecord, VariableType } from '../../story/types';
import { renamedVariable, variableName } from './variables';

/** Adds a variable as the create dialog describes it: no map id for a global one. */
export function addStoryVariable(name: string, type: VariableType, mapId: string | undefined, defaultValue?: VariableRecord['defaultValue']): void {
	const variable = createVariable(type, get(storyVariables).map((existing) => existing.id));
	variable.name = variableName(name);
	if (mapId) variable.mapId = mapId;
	if (defaultValue !== undefined) variable.defaultValue = defaultValue;
	storyVariables.addVariable(variable);
}

/** Writes a rename only when the name changes. */
export function renameStoryVariable(variable: VariableRecord, text: string): void {
	const renamed = renamedVariable(variable, text);
	if (renamed) storyVariables.updateVariable(renamed);
}
