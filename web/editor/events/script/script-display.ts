// How a dialogue script is drawn in its editable region: every line escaped first, then coloured;
// the text itself is never markup.

export type LineDecoration = { kind: 'command' } | { kind: 'speaker'; nameEnd: number } | { kind: 'plain' };

/** The attribute that marks the line break standing for a final empty line. */
export const SENTINEL_ATTRIBUTE = 'data-script-sentinel';

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export const escapeText = (text: string): string => text.replace(/[&<>"]/g, (c) => ESCAPES[c]);

/** A command line starts with "@" after blanks; a speaker line has ": " after its first character. */
export function decorateLine(line: string): LineDecoration {
	if (line.trimStart().startsWith('@')) return { kind: 'command' };
	const colon = line.indexOf(': ', 1);
	if (colon > 0) return { kind: 'speaker', nameEnd: colon + 1 };
	return { kind: 'plain' };
}

export function lineHtml(line: string): string {
	const decoration = decorateLine(line);
	if (decoration.kind === 'command') return `<span class="text-primary">${escapeText(line)}</span>`;
	if (decoration.kind === 'speaker')
		return `<span class="font-bold text-accent">${escapeText(line.slice(0, decoration.nameEnd))}</span>${escapeText(line.slice(decoration.nameEnd))}`;
	return escapeText(line);
}

/** The region's markup for a script; a final line feed gets a sentinel so the caret can stand on the empty last line. */
export function scriptHtml(text: string): string {
	const html = text.split('\n').map(lineHtml).join('<br>');
	return text.endsWith('\n') ? `${html}<br ${SENTINEL_ATTRIBUTE}="">` : html;
}
