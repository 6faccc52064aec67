// The play-test page's live view of the running game's variables.
export interface VariableRow {
	id: string;
	name: string;
	type: string;
	value: unknown;
}

const TYPE_LABELS: Record<string, string> = { boolean: 'Switch', number: 'Number', string: 'Text' };

export const variableTypeLabel = (type: string) => TYPE_LABELS[type] ?? type;

export function variableValueText(value: unknown): string {
	if (value === undefined || value === null) return 'Unset';
	if (typeof value === 'string') return `"${value}"`;
	return String(value);
}

interface VariableTable {
	variables?: { id: string; name: string; type: string; value?: unknown }[];
}

/** The rows of the game's variable table; null before the game has one. */
export function readVariableRows(game: { variables?: VariableTable | null } | null | undefined): VariableRow[] | null {
	const list = game?.variables?.variables;
	if (!Array.isArray(list)) return null;
	return list.map(({ id, name, type, value }) => ({ id, name, type, value }));
}
