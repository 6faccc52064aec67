// The script's editable region: one element per line, lines grouped in blocks of a few dozen so
// that the browser lays out and edits a long script about as fast as a short one. Its text and caret
// are read back after the browser edits it, and a new text is drawn by replacing only the lines that
// differ. Lines are built from text nodes, never from markup.
import { decorateLine } from './script-display';
import { diffLines, lineAt, LineCollector } from './script-lines';

/** Lines a new block gets; a block that grows past twice as many is split. */
const BLOCK_LINES = 32;
const BLOCKS = new Set(['DIV', 'P']);
const COMMAND_CLASS = 'text-primary';
const SPEAKER_CLASS = 'font-bold text-accent';

interface Point {
	node: Node;
	offset: number;
}

/** A child of a block of lines, or a stray node of the region, with the line it shows if it is a drawn line. */
interface Entry {
	node: ChildNode;
	block: Element | null;
	line: string | null;
}

export class ScriptRegion {
	/**
	 * What each line element was drawn with, and each block its lines joined; an element and its
	 * ancestors leave as soon as anything in them changes.
	 */
	private drawn = new WeakMap<Node, string>();
	private blocks = new WeakSet<Node>();
	private readonly observer: MutationObserver;
	/** The lines last drawn, in order. */
	private shown: string[] = [];

	constructor(private readonly region: HTMLElement) {
		this.observer = new MutationObserver((records) => this.forget(records));
		this.observer.observe(region, { subtree: true, childList: true, characterData: true, attributes: true });
	}

	disconnect(): void {
		this.observer.disconnect();
	}

	/** The text shown now, and the caret's offset in it (null when the selection is elsewhere). */
	read(): { text: string; caret: number | null } {
		const selection = this.region.ownerDocument.getSelection();
		const focus = selection && selection.rangeCount > 0 && this.inside(selection.focusNode) ? { node: selection.focusNode!, offset: selection.focusOffset } : null;
		const { text, offsets } = this.collect(focus ? [focus] : []);
		return { text, caret: focus ? clamp(offsets[0], text) : null };
	}

	/** The offsets of the selection's ends, start first; null when it is not all in the region. */
	selection(): { start: number; end: number } | null {
		const selection = this.region.ownerDocument.getSelection();
		if (!selection || selection.rangeCount === 0) return null;
		const range = selection.getRangeAt(0);
		if (!this.inside(range.startContainer) || !this.inside(range.endContainer)) return null;
		const { text, offsets } = this.collect([
			{ node: range.startContainer, offset: range.startOffset },
			{ node: range.endContainer, offset: range.endOffset }
		]);
		return { start: clamp(offsets[0], text), end: clamp(offsets[1], text) };
	}

	/** Whether some text of the region is selected. */
	hasSelection(): boolean {
		const selection = this.region.ownerDocument.getSelection();
		return !!selection && !selection.isCollapsed && this.inside(selection.anchorNode) && this.inside(selection.focusNode);
	}

	/**
	 * Draws `text`, keeping every line element that already shows its line as it would be drawn;
	 * false when nothing had to change.
	 */
	show(text: string): boolean {
		this.forget(this.observer.takeRecords());
		const next = text.split('\n');
		const entries = this.entries();
		const splice = diffLines(
			entries.map((e) => e.line),
			next
		);
		this.shown = next;
		const changed = splice.deleteCount > 0 || splice.insert.length > 0;
		if (changed) this.replace(entries, splice.start, splice.deleteCount, splice.insert);
		// This drawing's own changes leave the lines it drew known, and the blocks it touched to be joined again.
		this.forget(this.observer.takeRecords());
		for (let block = this.region.firstChild; block; block = block.nextSibling) {
			if (!this.drawn.has(block)) this.drawn.set(block, [...block.childNodes].map((line) => this.drawn.get(line)).join('\n'));
		}
		return changed;
	}

	/** Puts the caret at an offset of the text last shown; an offset past it puts it at the end. */
	placeCaret(offset: number): void {
		const { line, column } = lineAt(this.shown, offset);
		let element: Node | null = null;
		let left = line;
		for (let block = this.region.firstChild; block && !element; block = block.nextSibling) {
			if (left < block.childNodes.length) element = block.childNodes[left];
			else left -= block.childNodes.length;
		}
		if (!element) return;
		const doc = this.region.ownerDocument;
		const walker = doc.createTreeWalker(element, NodeFilter.SHOW_TEXT);
		let rest = column;
		let point: Point = { node: element, offset: 0 };
		for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
			point = { node, offset: Math.min(rest, node.length) };
			if (rest <= node.length) break;
			rest -= node.length;
		}
		doc.getSelection()?.collapse(point.node, point.offset);
	}

	/** The caret's on-screen rectangle; an empty one is measured on a zero-width character put there for a moment. */
	caretRect(): DOMRect | null {
		const selection = this.region.ownerDocument.getSelection();
		if (!selection || selection.rangeCount === 0 || !this.inside(selection.focusNode)) return null;
		const range = selection.getRangeAt(0).cloneRange();
		range.collapse(false);
		const rect = range.getBoundingClientRect();
		if (rect.width || rect.height || rect.x || rect.y) return rect;
		// Splitting a text node for the probe leaves the earlier end of the selection where it was,
		// and the later one at the split, the end of that same node.
		const { anchorNode, anchorOffset, focusNode, focusOffset } = selection;
		const probe = this.region.ownerDocument.createTextNode('\u200b');
		range.insertNode(probe);
		const around = this.region.ownerDocument.createRange();
		around.selectNodeContents(probe);
		const measured = around.getBoundingClientRect();
		probe.remove();
		selection.setBaseAndExtent(anchorNode!, anchorOffset, focusNode!, focusOffset);
		return measured;
	}

	private inside(node: Node | null): boolean {
		return !!node && this.region.contains(node);
	}

	private forget(records: MutationRecord[]): void {
		for (const record of records) {
			for (let node: Node | null = record.target; node && node !== this.region; node = node.parentNode) this.drawn.delete(node);
		}
	}

	/**
	 * Every line element and stray node, in order; a changed line that still looks as drawn counts as
	 * drawn, and a block the browser gave attributes (a style) is stray.
	 */
	private entries(): Entry[] {
		const entries: Entry[] = [];
		for (let top = this.region.firstChild; top; top = top.nextSibling) {
			if (!(top instanceof Element) || !this.blocks.has(top) || top.attributes.length > 0) entries.push({ node: top, block: null, line: null });
			else for (let child = top.firstChild; child; child = child.nextSibling) entries.push({ node: child, block: top, line: this.drawn.get(child) ?? this.adopt(child) });
		}
		return entries;
	}

	/** The line an element edited by the browser shows, when it is exactly how that line is drawn. */
	private adopt(node: Node): string | null {
		if (!(node instanceof HTMLDivElement) || node.attributes.length > 0) return null;
		const out = new LineCollector();
		readNode(node, out);
		const lines = out.finish();
		if (lines.length !== 1 || !drawnAs(node, lines[0])) return null;
		this.drawn.set(node, lines[0]);
		return lines[0];
	}

	/** Replaces `count` entries from `start` with elements for `lines`, keeping blocks neither empty nor overfull. */
	private replace(entries: Entry[], start: number, count: number, lines: string[]): void {
		const fresh = lines.map((line) => this.lineElement(line));
		const emptied = new Set<Element>();
		for (const { node, block } of entries.slice(start, start + count)) {
			node.remove();
			if (block) emptied.add(block);
		}
		const before = entries[start - 1];
		const after = entries[start + count];
		if (before?.block) before.node.after(...fresh);
		else if (after?.block) after.node.before(...fresh);
		else this.region.append(...this.group(fresh));
		const home = before?.block ?? after?.block;
		if (home && home.childNodes.length > 2 * BLOCK_LINES) home.after(...this.group([...home.childNodes].slice(BLOCK_LINES)));
		for (const block of emptied) if (!block.firstChild) block.remove();
	}

	/** New blocks holding `lines` elements in order. */
	private group(lines: ChildNode[]): Element[] {
		const doc = this.region.ownerDocument;
		const blocks: Element[] = [];
		for (let i = 0; i < lines.length; i += BLOCK_LINES) {
			const block = doc.createElement('div');
			block.append(...lines.slice(i, i + BLOCK_LINES));
			this.blocks.add(block);
			blocks.push(block);
		}
		return blocks;
	}

	private lineElement(line: string): HTMLElement {
		const doc = this.region.ownerDocument;
		const element = doc.createElement('div');
		const decoration = decorateLine(line);
		if (line === '') element.append(doc.createElement('br'));
		else if (decoration.kind === 'command') element.append(span(doc, COMMAND_CLASS, line));
		else if (decoration.kind === 'speaker') element.append(span(doc, SPEAKER_CLASS, line.slice(0, decoration.nameEnd)), line.slice(decoration.nameEnd));
		else element.append(line);
		this.drawn.set(element, line);
		return element;
	}

	/**
	 * Reads the region's lines, taking unchanged lines and blocks from what they were drawn with, and
	 * the text offsets of the given points.
	 */
	private collect(points: Point[]): { text: string; offsets: number[] } {
		this.forget(this.observer.takeRecords());
		const out = new LineCollector();
		const offsets = points.map(() => Number.POSITIVE_INFINITY);
		const holders = new Set<Node>();
		for (const { node } of points) for (let at: Node | null = node; at && at !== this.region; at = at.parentNode) holders.add(at);
		readNode(this.region, out, {
			known: (node) => (holders.has(node) ? undefined : this.drawn.get(node)),
			at: (parent, index) =>
				points.forEach((p, i) => {
					if (p.node === parent && p.offset === index) offsets[i] = out.position();
				}),
			inText: (text) =>
				points.forEach((p, i) => {
					if (p.node === text) offsets[i] = out.position() + Math.min(p.offset, text.length);
				})
		});
		return { text: out.finish().join('\n'), offsets };
	}
}

/** What a read of the region takes without walking, and where it reports passing a point. */
interface ReadHooks {
	known(node: Node): string | undefined;
	/** Before the child `index` of `parent`, and after its last child. */
	at(parent: Node, index: number): void;
	/** Before the text of a text node. */
	inText(text: Text): void;
}

const PLAIN_READ: ReadHooks = { known: () => undefined, at: () => {}, inText: () => {} };

/** Reads a node's lines into `out` as a browser draws them. */
function readNode(node: Node, out: LineCollector, hooks: ReadHooks = PLAIN_READ): void {
	const known = hooks.known(node);
	if (known !== undefined) {
		out.line(known);
		return;
	}
	if (node.nodeType === Node.TEXT_NODE) {
		hooks.inText(node as Text);
		out.text((node as Text).data);
		return;
	}
	if (!(node instanceof Element)) return;
	if (node.tagName === 'BR') {
		out.lineBreak();
		return;
	}
	const block = BLOCKS.has(node.tagName);
	if (block) out.blockEdge();
	let index = 0;
	for (let child = node.firstChild; child; child = child.nextSibling, index++) {
		hooks.at(node, index);
		readNode(child, out, hooks);
	}
	hooks.at(node, index);
	if (block) out.blockEdge();
}

/** Whether an element's children are exactly those drawn for `line`. */
function drawnAs(element: Element, line: string): boolean {
	const decoration = decorateLine(line);
	const kids = element.childNodes;
	const isText = (node: Node | undefined, data: string) => node?.nodeType === Node.TEXT_NODE && (node as Text).data === data;
	const isSpan = (node: Node | undefined, className: string, data: string) =>
		node instanceof HTMLSpanElement && node.attributes.length === 1 && node.className === className && node.childNodes.length === 1 && isText(node.firstChild!, data);
	if (line === '') return kids.length === 1 && kids[0] instanceof HTMLBRElement && kids[0].attributes.length === 0;
	if (decoration.kind === 'command') return kids.length === 1 && isSpan(kids[0], COMMAND_CLASS, line);
	if (decoration.kind === 'speaker')
		return kids.length === 2 && isSpan(kids[0], SPEAKER_CLASS, line.slice(0, decoration.nameEnd)) && isText(kids[1], line.slice(decoration.nameEnd));
	return kids.length === 1 && isText(kids[0], line);
}

function span(doc: Document, className: string, text: string): HTMLSpanElement {
	const element = doc.createElement('span');
	element.className = className;
	element.textContent = text;
	return element;
}

const clamp = (offset: number, text: string) => Math.min(text.length, Math.max(0, offset));
