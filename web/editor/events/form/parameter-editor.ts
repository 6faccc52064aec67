// What the action form hands to the editor of one parameter, whatever its type.
import type { Component } from 'svelte';
import type { ParameterDefinition } from '../../../engine/actions/definitions';
import type { ActionEntry } from '../../../story/types';

export interface ParameterEditorProps {
	/** Field name of the parameter in the entry (or in `pluginParams`). */
	key: string;
	param: ParameterDefinition;
	/** The entry's value, or the parameter's default when the entry has none. */
	value: unknown;
	/** The entry being edited, as the form holds it now (read only). */
	entry: ActionEntry;
	/** Called only when the user changed the value. */
	onchange: (value: unknown) => void;
	/** Writes several parameters of the entry in one step (a created animation set fills every role). */
	onchangeFields?: (fields: Readonly<Record<string, unknown>>) => void;
}

export type ParameterEditor = Component<ParameterEditorProps>;

/** Editors by parameter type; the form shows "Unsupported parameter type: " for any type missing here. */
export type ParameterEditorTable = Readonly<Record<string, ParameterEditor>>;
