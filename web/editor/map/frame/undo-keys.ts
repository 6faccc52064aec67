// The undo and redo shortcuts and how the buttons name them on each platform.

export interface UndoKeyPress {
	key: string;
	ctrlKey: boolean;
	metaKey: boolean;
	shiftKey: boolean;
	altKey: boolean;
}

/** "undo" for Ctrl/⌘+Z, "redo" for Ctrl/⌘+Shift+Z and Ctrl+Y, else null. */
export function undoKeyAction(press: UndoKeyPress): 'undo' | 'redo' | null {
	if (press.altKey) return null;
	const key = press.key.toLowerCase();
	if (key === 'z' && (press.ctrlKey || press.metaKey)) return press.shiftKey ? 'redo' : 'undo';
	if (key === 'y' && press.ctrlKey) return 'redo';
	return null;
}

const APPLE = ['Mac', 'iPhone', 'iPad'];

export function undoTooltips(platform: string): { undo: string; redo: string } {
	return APPLE.some((name) => platform.includes(name))
		? { undo: 'Undo (⌘Z)', redo: 'Redo (⌘⇧Z)' }
		: { undo: 'Undo (Ctrl+Z)', redo: 'Redo (Ctrl+Y)' };
}
