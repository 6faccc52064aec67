// Where the floating drop label goes, and which targets keep a paste to themselves.

const LABEL_OFFSET = 24;
const EDGE = 12;
const LABEL_WIDTH = 140;
const LABEL_HEIGHT = 28;

/** 24 px right of the pointer, kept 12 px inside the window. */
export function labelPosition(x: number, y: number, width: number, height: number): { left: number; top: number } {
	const clamp = (value: number, max: number) => Math.max(EDGE, Math.min(value, max - EDGE));
	return { left: clamp(x + LABEL_OFFSET, width - LABEL_WIDTH), top: clamp(y, height - LABEL_HEIGHT) };
}

/** An input, a text area, a select or an editable element. */
export function isTypingTarget(target: EventTarget | null): boolean {
	if (!(target instanceof HTMLElement)) return false;
	return ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName) || target.isContentEditable;
}
