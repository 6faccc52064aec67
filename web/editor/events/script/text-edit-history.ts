// The script editor's own undo history: keystrokes merge into word-sized steps, and a paste, a cut
// or a line break is always a step of its own.

export type HistoryKind =
	| 'typing'
	| 'deleting'
	| 'paste'
	| 'cut'
	| 'drag-drop'
	| 'format'
	| 'bulk'
	| 'enter'
	| 'selection-delete'
	| 'autocomplete'
	| 'other';

export interface HistoryIntent {
	kind: HistoryKind;
	forceNewChunk: boolean;
	endChunk: boolean;
	timestamp: number;
}

export interface HistoryEntry {
	text: string;
	cursorOffset: number;
}

/** What `beforeinput` carries that the history reads. */
export interface InputLike {
	inputType: string;
	data?: string | null;
}

const BREAK_INSERT = /[ \t\r\n.,!?:;]/;

const forced = (kind: HistoryKind, timestamp: number): HistoryIntent => ({ kind, forceNewChunk: true, endChunk: true, timestamp });
const plain = (kind: HistoryKind, timestamp: number, endChunk = false): HistoryIntent => ({ kind, forceNewChunk: false, endChunk, timestamp });

/** The history step an input type stands for. */
export function intentForInput(input: InputLike, hadSelection: boolean, timestamp: number): HistoryIntent {
	const type = input.inputType ?? '';
	switch (type) {
		case 'insertFromPaste':
			return forced('paste', timestamp);
		case 'deleteByCut':
			return forced('cut', timestamp);
		case 'insertFromDrop':
		case 'deleteByDrag':
			return forced('drag-drop', timestamp);
		case 'insertReplacementText':
			return forced('bulk', timestamp);
		case 'insertText':
		case 'insertCompositionText':
			return plain('typing', timestamp, BREAK_INSERT.test(input.data ?? ''));
		case 'insertParagraph':
		case 'insertLineBreak':
			return forced('enter', timestamp);
	}
	if (type.startsWith('format')) return forced('format', timestamp);
	if (type.startsWith('delete')) return hadSelection ? forced('selection-delete', timestamp) : plain('deleting', timestamp);
	if (type.startsWith('insert')) return forced('bulk', timestamp);
	return plain('other', timestamp);
}

export class TextEditHistory {
	readonly historyLimit = 200;
	readonly chunkWindowMs = 750;
	undoStack: HistoryEntry[] = [];
	redoStack: HistoryEntry[] = [];
	private historyInitialized = false;
	private lastHistoryTimestamp: number | null = null;
	private lastHistoryKind: HistoryKind | null = null;
	private forceNextHistoryChunk = false;
	private pendingInputHistoryIntent: HistoryIntent | null = null;

	constructor(private readonly now: () => number = () => Date.now()) {}

	isInitialized(): boolean {
		return this.historyInitialized;
	}

	resetHistory(text: string, cursor: number): void {
		this.undoStack = [{ text, cursorOffset: clamp(cursor, text) }];
		this.redoStack = [];
		this.historyInitialized = true;
		this.lastHistoryTimestamp = null;
		this.lastHistoryKind = null;
		this.forceNextHistoryChunk = false;
		this.pendingInputHistoryIntent = null;
	}

	markNextEditAsNewChunk(): void {
		this.forceNextHistoryChunk = true;
	}

	/** "undo" or "redo" for the browser's own history inputs, which the editor replaces; else notes the intent. */
	prepareIntentFromBeforeInput(input: InputLike, hadSelection: boolean): 'undo' | 'redo' | null {
		if (input.inputType === 'historyUndo') return 'undo';
		if (input.inputType === 'historyRedo') return 'redo';
		this.pendingInputHistoryIntent = intentForInput(input, hadSelection, this.now());
		return null;
	}

	consumeIntentForInput(input: InputLike): HistoryIntent {
		const intent = this.pendingInputHistoryIntent ?? intentForInput(input, false, this.now());
		this.pendingInputHistoryIntent = null;
		return intent;
	}

	clearPendingInputIntent(): void {
		this.pendingInputHistoryIntent = null;
	}

	/** An intent made now, for edits the editor makes itself (Enter, paste, autocomplete). */
	intent(kind: HistoryKind, force = true): HistoryIntent {
		return force ? forced(kind, this.now()) : plain(kind, this.now());
	}

	pushHistorySnapshot(text: string, cursor: number, intent: HistoryIntent): void {
		const cursorOffset = clamp(cursor, text);
		if (!this.historyInitialized) {
			this.resetHistory(text, cursorOffset);
			return;
		}
		const top = this.undoStack[this.undoStack.length - 1];
		if (top && top.text === text) {
			top.cursorOffset = cursorOffset;
			return;
		}
		const sameRun =
			(intent.kind === 'typing' && this.lastHistoryKind === 'typing') || (intent.kind === 'deleting' && this.lastHistoryKind === 'deleting');
		const newEntry =
			!top ||
			this.forceNextHistoryChunk ||
			intent.forceNewChunk ||
			this.lastHistoryTimestamp === null ||
			intent.timestamp - this.lastHistoryTimestamp > this.chunkWindowMs ||
			!sameRun;
		if (newEntry) {
			this.undoStack.push({ text, cursorOffset });
			if (this.undoStack.length > this.historyLimit) this.undoStack.shift();
		} else {
			top.text = text;
			top.cursorOffset = cursorOffset;
		}
		this.redoStack = [];
		this.lastHistoryTimestamp = intent.timestamp;
		this.lastHistoryKind = intent.kind;
		this.forceNextHistoryChunk = intent.endChunk;
	}

	undo(): HistoryEntry | null {
		if (this.undoStack.length <= 1) return null;
		this.redoStack.push(this.undoStack.pop()!);
		this.forceNextHistoryChunk = true;
		return { ...this.undoStack[this.undoStack.length - 1] };
	}

	redo(): HistoryEntry | null {
		const entry = this.redoStack.pop();
		if (!entry) return null;
		this.undoStack.push(entry);
		this.forceNextHistoryChunk = true;
		return { ...entry };
	}
}

const clamp = (cursor: number, text: string) => Math.min(text.length, Math.max(0, Number.isFinite(cursor) ? Math.floor(cursor) : 0));
