// Test helpers: small action list entries.
import type { ActionEntry, ActionListEntry, ConditionalEntry } from '../../story/types';

export const act = (id: string, extra: Record<string, unknown> = {}): ActionEntry => ({ id, type: 'waitTimerAction', name: `Wait ${id}`, ...extra });

export const cond = (id: string, actions: ActionListEntry[]): ConditionalEntry => ({
	isConditional: true,
	id,
	variableId: '',
	comparison: '=',
	eqaulsTo: { type: 'constant', value: '' },
	actions
});
