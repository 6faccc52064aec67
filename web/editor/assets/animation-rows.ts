// The runs a user draws on a sprite sheet while the animation or map object wizard is open.
import type { AnimationSet } from '$story/types';
import type { Run } from './sheet-grid';

export type AnimationRole = '' | keyof AnimationSet;

export interface AnimationRowDraft extends Run {
	name: string;
	frameRate: number;
	role?: AnimationRole;
}

export const animationRoleOptions: readonly { value: AnimationRole; label: string }[] = [
	{ value: '', label: 'None' },
	{ value: 'left', label: 'Walk left' },
	{ value: 'right', label: 'Walk right' },
	{ value: 'up', label: 'Walk up' },
	{ value: 'down', label: 'Walk down' },
	{ value: 'idleLeft', label: 'Idle left' },
	{ value: 'idleRight', label: 'Idle right' },
	{ value: 'idleUp', label: 'Idle up' },
	{ value: 'idleDown', label: 'Idle down' }
];

export const NEW_ROW_RATE = 4;

/** Names "animation_1", "animation_2", … for one table; numbers are not reused after a delete. */
export function rowNamer(): () => string {
	let counter = 0;
	return () => `animation_${++counter}`;
}

export function newRow(run: Run, name: string, withRole: boolean): AnimationRowDraft {
	return { ...run, name, frameRate: NEW_ROW_RATE, ...(withRole ? { role: '' as const } : {}) };
}

/** A role other than "None" that another row already holds. */
export const roleTakenElsewhere = (rows: readonly AnimationRowDraft[], index: number, role: AnimationRole) =>
	role !== '' && rows.some((row, i) => i !== index && row.role === role);

/** Rows can become animations when there is one and every name has text. */
export const rowsComplete = (rows: readonly AnimationRowDraft[]) => rows.length > 0 && rows.every((row) => row.name.trim() !== '');
