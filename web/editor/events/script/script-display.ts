// How a line of a dialogue script is coloured in its editable region.

export type LineDecoration = { kind: 'command' } | { kind: 'speaker'; nameEnd: number } | { kind: 'plain' };

/** A command line starts with "@" after blanks; a speaker line has ": " after its first character. */
export function decorateLine(line: string): LineDecoration {
	if (line.trimStart().startsWith('@')) return { kind: 'command' };
	const colon = line.indexOf(': ', 1);
	if (colon > 0) return { kind: 'speaker', nameEnd: colon + 1 };
	return { kind: 'plain' };
}
