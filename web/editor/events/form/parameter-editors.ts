// The editors of the parameter types whose values are plain or name things of the story and the map.
import type { ParameterEditorTable } from './parameter-editor';
import BooleanEditor from './editors/BooleanEditor.svelte';
import InMapImageEditor from './editors/InMapImageEditor.svelte';
import InMapNpcEditor from './editors/InMapNpcEditor.svelte';
import InMapStoryEventEditor from './editors/InMapStoryEventEditor.svelte';
import NumberEditor from './editors/NumberEditor.svelte';
import PositionEditor from './editors/PositionEditor.svelte';
import StoryEventIdEditor from './editors/StoryEventIdEditor.svelte';
import StringEditor from './editors/StringEditor.svelte';
import StringEnumEditor from './editors/StringEnumEditor.svelte';
import VariableEditor from './editors/VariableEditor.svelte';
import VariableValueEditor from './editors/VariableValueEditor.svelte';

export const parameterEditors: ParameterEditorTable = {
	string: StringEditor,
	number: NumberEditor,
	boolean: BooleanEditor,
	'string-enum': StringEnumEditor,
	position: PositionEditor,
	variable: VariableEditor,
	'variable-value': VariableValueEditor,
	'in-map-npc': InMapNpcEditor,
	'in-map-image': InMapImageEditor,
	'in-map-story-event': InMapStoryEventEditor,
	'story-event-id': StoryEventIdEditor
};
