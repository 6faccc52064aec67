// The list history as the undo and redo buttons read it: flags as reactive values.
import { fromStore } from 'svelte/store';
import type { UndoTarget } from '../map/frame/undo-target';
import type { ActionListHistory } from './history';

export function historyUndoTarget(history: ActionListHistory): UndoTarget {
	const canUndo = fromStore(history.canUndo);
	const canRedo = fromStore(history.canRedo);
	return {
		get canUndo() {
			return canUndo.current;
		},
		get canRedo() {
			return canRedo.current;
		},
		undo: () => history.undo(),
		redo: () => history.redo()
	};
}
