// Which list command a key press means; the first row that applies wins.

export interface KeyPress {
	key: string;
	ctrlKey: boolean;
	metaKey: boolean;
	shiftKey: boolean;
	altKey: boolean;
}

export interface KeyState {
	hasSelection: boolean;
	clipboardHasItems: boolean;
	eventsTabShown: boolean;
	canUndo: boolean;
	canRedo: boolean;
	hasPaste: boolean;
}

export type KeyCommand =
	| 'selectToEnd'
	| 'copy'
	| 'cut'
	| 'paste'
	| 'redo'
	| 'undo'
	| 'undoPaste'
	| 'escape'
	| 'extendUp'
	| 'extendDown'
	| 'moveUp'
	| 'moveDown'
	| 'stepUp'
	| 'stepDown';

/** Commands whose key must reach no later listener (the map editor's own undo keys among them). */
export const exclusiveCommands: ReadonlySet<KeyCommand> = new Set(['undo', 'redo', 'undoPaste']);

export function decideKey(press: KeyPress, state: KeyState): KeyCommand | null {
	const mod = press.ctrlKey || press.metaKey;
	const key = press.key.length === 1 ? press.key.toLowerCase() : press.key;
	if (mod && key === 'a' && state.hasSelection) return 'selectToEnd';
	if (mod && key === 'c' && state.hasSelection) return 'copy';
	if (mod && key === 'x' && state.hasSelection) return 'cut';
	if (mod && key === 'v' && state.clipboardHasItems) return 'paste';
	if (mod && press.shiftKey && key === 'z' && state.eventsTabShown && state.canRedo) return 'redo';
	if (press.ctrlKey && !press.shiftKey && key === 'y' && state.eventsTabShown && state.canRedo) return 'redo';
	if (mod && !press.shiftKey && key === 'z' && state.eventsTabShown) {
		if (state.canUndo) return 'undo';
		if (state.hasPaste) return 'undoPaste';
	}
	if (key === 'Escape') return 'escape';
	if ((key === 'ArrowUp' || key === 'ArrowDown') && state.hasSelection) {
		const up = key === 'ArrowUp';
		if (press.shiftKey) return up ? 'extendUp' : 'extendDown';
		if (press.altKey) return up ? 'moveUp' : 'moveDown';
		return up ? 'stepUp' : 'stepDown';
	}
	return null;
}

/** Key presses from fields and editable regions belong to the field. */
export function isEditableTarget(target: EventTarget | null): boolean {
	const element = target as { tagName?: string; isContentEditable?: boolean; closest?: (s: string) => unknown } | null;
	if (!element || typeof element.tagName !== 'string') return false;
	const tag = element.tagName.toLowerCase();
	return tag === 'input' || tag === 'textarea' || tag === 'select' || element.isContentEditable === true;
}
