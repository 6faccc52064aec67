// The script as lines: reading them back from editable markup the way a browser draws it, finding
// the few lines an edit changed, and where a text offset falls among them.

/** Shown lines [start, start + deleteCount) give way to `insert`. */
export interface LineSplice {
	start: number;
	deleteCount: number;
	insert: string[];
}

/**
 * The smallest run of shown lines to replace so that the whole reads `next`: the lines kept before
 * and after it are equal on both sides. A shown line that is null (changed since it was drawn) is
 * never kept.
 */
export function diffLines(shown: readonly (string | null)[], next: readonly string[]): LineSplice {
	const limit = Math.min(shown.length, next.length);
	let head = 0;
	while (head < limit && shown[head] === next[head]) head++;
	let tail = 0;
	while (tail < limit - head && shown[shown.length - 1 - tail] === next[next.length - 1 - tail]) tail++;
	return { start: head, deleteCount: shown.length - head - tail, insert: next.slice(head, next.length - tail) };
}

/** The line and column of a text offset; an offset past the text falls at the end of the last line. */
export function lineAt(lines: readonly string[], offset: number): { line: number; column: number } {
	let left = Math.max(0, offset);
	for (let line = 0; line < lines.length; line++) {
		if (left <= lines[line].length) return { line, column: left };
		left -= lines[line].length + 1;
	}
	const last = Math.max(0, lines.length - 1);
	return { line: last, column: lines[last]?.length ?? 0 };
}

/**
 * Gathers lines from a walk over editable markup, read as a browser draws it: a block starts and
 * ends a line, a line break ends one, and a break that is the last thing in its block adds no empty
 * line after it. An empty block draws nothing.
 */
export class LineCollector {
	readonly lines: string[] = [];
	/** The line being read, or null when the next text starts a new one. */
	private open: string | null = null;
	/** Length of the closed lines, each with the line feed after it. */
	private closedLength = 0;

	text(data: string): void {
		this.open = (this.open ?? '') + data;
	}

	lineBreak(): void {
		this.push(this.open ?? '');
		this.open = null;
	}

	/** The start or the end of a block. */
	blockEdge(): void {
		this.close();
	}

	/** A whole line known without walking it: a block holding just that text. */
	line(text: string): void {
		this.close();
		this.push(text);
	}

	/** The offset in the text read so far, lines joined by line feeds. */
	position(): number {
		return this.closedLength + (this.open?.length ?? 0);
	}

	/** The lines read; markup with no line at all reads as one empty line. */
	finish(): string[] {
		this.close();
		if (this.lines.length === 0) this.lines.push('');
		return this.lines;
	}

	private close(): void {
		if (this.open === null) return;
		this.push(this.open);
		this.open = null;
	}

	private push(line: string): void {
		this.lines.push(line);
		this.closedLength += line.length + 1;
	}
}
