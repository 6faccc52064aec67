// A run's variable values and the tests of conditional blocks.
import type { ConditionalEntry, VariableRecord } from '../../story/types';

export type VariableValue = string | number | boolean | null;
export type VariableEntry = VariableRecord & { value: VariableValue };

export class GameVariables {
	variables: VariableEntry[];

	/** A fresh run: every variable starts at its default value. */
	constructor(records: readonly VariableRecord[] = []) {
		this.variables = structuredClone([...records]).map((record) => ({ ...record, value: record.defaultValue }));
	}

	get(id: string): VariableEntry | undefined {
		return this.variables.find((entry) => entry.id === id);
	}

	/** Stores the value as given: no conversion, no type check. */
	set(id: string, value: VariableValue): void {
		const entry = this.get(id);
		if (entry) entry.value = value;
	}
}

type Operand = VariableValue | undefined;

const asNumber = (value: string | number | boolean): number =>
	typeof value === 'boolean' ? (value ? 1 : 0) : typeof value === 'number' ? value : value.trim() === '' ? 0 : Number(value);

function equal(left: Operand, right: Operand): boolean {
	const leftNone = left === undefined || left === null;
	const rightNone = right === undefined || right === null;
	if (leftNone || rightNone) return leftNone && rightNone;
	if (typeof left === typeof right) return left === right;
	const a = asNumber(left as string | number | boolean);
	const b = asNumber(right as string | number | boolean);
	return !Number.isNaN(a) && !Number.isNaN(b) && a === b;
}

function ordered(left: Operand, right: Operand, holds: (difference: number) => boolean): boolean {
	if (left === undefined || right === undefined) return false;
	const l = left ?? 0;
	const r = right ?? 0;
	if (typeof l === 'string' && typeof r === 'string') return holds(l < r ? -1 : l > r ? 1 : 0);
	const a = asNumber(l);
	const b = asNumber(r);
	if (Number.isNaN(a) || Number.isNaN(b)) return false;
	return holds(a - b);
}

export function compareValues(left: Operand, comparison: string, right: Operand): boolean {
	switch (comparison) {
		case '=':
			return equal(left, right);
		case '!=':
			return !equal(left, right);
		case '<':
			return ordered(left, right, (d) => d < 0);
		case '>':
			return ordered(left, right, (d) => d > 0);
		case '<=':
			return ordered(left, right, (d) => d <= 0);
		case '>=':
			return ordered(left, right, (d) => d >= 0);
		default:
			return false;
	}
}

export function evaluateConditional(conditional: ConditionalEntry, variables: GameVariables | undefined): boolean {
	const left = variables?.get(conditional.variableId)?.value;
	const operand = conditional.eqaulsTo;
	let right: Operand;
	if (operand?.type === 'constant') right = operand.value;
	else if (operand?.type === 'variable') right = variables?.get(operand.variableId)?.value;
	else return false;
	return compareValues(left, conditional.comparison, right);
}
