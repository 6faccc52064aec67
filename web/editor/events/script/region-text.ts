// The script region's plain text and caret, read from and put into its markup.
import { SENTINEL_ATTRIBUTE } from './script-display';

const isSentinel = (node: Node) => node instanceof Element && node.hasAttribute(SENTINEL_ATTRIBUTE);
const BLOCKS = new Set(['DIV', 'P']);

interface Stop {
	node: Node;
	offset: number;
}

/**
 * Text nodes as they are, a line break as a line feed, a block on a line of its own; the sentinel
 * never counts. With `stop`, only the text before that point (a node and an offset in it).
 */
export function readRegionText(root: Node, stop?: Stop): string {
	let out = '';
	let stopped = false;
	const stopBefore = stop && stop.node.nodeType !== Node.TEXT_NODE ? (stop.node.childNodes[stop.offset] ?? null) : undefined;
	const walk = (node: Node) => {
		for (const child of node.childNodes) {
			if (stopped) return;
			if (child === stopBefore) {
				stopped = true;
				return;
			}
			if (child.nodeType === Node.TEXT_NODE) {
				const data = (child as Text).data;
				if (child === stop?.node) {
					out += data.slice(0, stop.offset);
					stopped = true;
					return;
				}
				out += data;
			} else if (child instanceof Element) {
				if (child.tagName === 'BR') {
					if (!isSentinel(child)) out += '\n';
				} else if (BLOCKS.has(child.tagName)) {
					if (out !== '' && !out.endsWith('\n')) out += '\n';
					walk(child);
				} else walk(child);
			}
		}
		// A stop at the end of an element's children.
		if (stopBefore === null && node === stop?.node) stopped = true;
	};
	walk(root);
	return out;
}

/** The caret's offset in the region's plain text, or null when the selection is elsewhere. */
export function caretOffset(region: HTMLElement): number | null {
	const selection = region.ownerDocument.getSelection();
	if (!selection || selection.rangeCount === 0 || !region.contains(selection.focusNode)) return null;
	return readRegionText(region, { node: selection.focusNode!, offset: selection.focusOffset }).length;
}

/** The plain-text offsets of the selection's ends, start first; null outside the region. */
export function selectionOffsets(region: HTMLElement): { start: number; end: number } | null {
	const selection = region.ownerDocument.getSelection();
	if (!selection || selection.rangeCount === 0) return null;
	const chosen = selection.getRangeAt(0);
	if (!region.contains(chosen.startContainer) || !region.contains(chosen.endContainer)) return null;
	const upTo = (node: Node, offset: number) => readRegionText(region, { node, offset }).length;
	return { start: upTo(chosen.startContainer, chosen.startOffset), end: upTo(chosen.endContainer, chosen.endOffset) };
}

/** Puts the caret at a plain-text offset; an offset past the text puts it at the end. */
export function placeCaret(region: HTMLElement, offset: number): void {
	const doc = region.ownerDocument;
	const range = doc.createRange();
	let left = Math.max(0, offset);
	const walker = doc.createTreeWalker(region, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
	let placed = false;
	for (let node = walker.nextNode(); node && !placed; node = walker.nextNode()) {
		if (node.nodeType === Node.TEXT_NODE) {
			const length = (node as Text).length;
			if (left <= length) {
				range.setStart(node, left);
				placed = true;
			} else left -= length;
		} else if ((node as Element).tagName === 'BR') {
			if (left === 0) {
				range.setStartBefore(node);
				placed = true;
			} else if (!isSentinel(node)) left -= 1;
		}
	}
	if (!placed) {
		range.selectNodeContents(region);
		range.collapse(false);
	}
	range.collapse(true);
	const selection = doc.getSelection();
	selection?.removeAllRanges();
	selection?.addRange(range);
}

/** The caret's on-screen rectangle; an empty one is measured on a zero-width character put there for a moment. */
export function caretRect(region: HTMLElement): DOMRect | null {
	const selection = region.ownerDocument.getSelection();
	if (!selection || selection.rangeCount === 0 || !region.contains(selection.focusNode)) return null;
	const range = selection.getRangeAt(0).cloneRange();
	range.collapse(false);
	const rect = range.getBoundingClientRect();
	if (rect.width || rect.height || rect.x || rect.y) return rect;
	const offset = caretOffset(region) ?? 0;
	const probe = region.ownerDocument.createTextNode('\u200b');
	range.insertNode(probe);
	const measured = (() => {
		const around = region.ownerDocument.createRange();
		around.selectNodeContents(probe);
		return around.getBoundingClientRect();
	})();
	const parent = probe.parentNode;
	probe.remove();
	parent?.normalize();
	placeCaret(region, offset);
	return measured;
}
