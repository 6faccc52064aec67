// Editors of the parameter types that the dialogue script, map picker and asset picker editors cover.
import type { ParameterEditorTable } from './parameter-editor';

export const extraParameterEditors: ParameterEditorTable = {};
