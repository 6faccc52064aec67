// The parameter types whose editors pick places, assets, animations, choices, image properties
// and dialogue scripts; the action form merges this table into its own.
import ExtraParameterEditor from './ExtraParameterEditor.svelte';
import type { ParameterEditorTable } from './parameter-editor';

export const EXTRA_PARAMETER_TYPES = [
	'dialogue-source',
	'map-position',
	'position',
	'map-rectangle-area',
	'map-circle-area',
	'path',
	'in-map-npc-area',
	'map-and-position',
	'image',
	'animation',
	'audio',
	'npc',
	'npc-animation-picker',
	'npc-animation-set-picker',
	'player-animation-picker',
	'choices',
	'set-image-properties'
] as const;

export const extraParameterEditors: ParameterEditorTable = Object.fromEntries(EXTRA_PARAMETER_TYPES.map((type) => [type, ExtraParameterEditor]));
