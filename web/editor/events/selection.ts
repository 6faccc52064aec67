// Which entries of the action lists are selected, and moving a selection one step.
import { get, writable } from 'svelte/store';
import type { ActionListEntry } from '../../story/types';

export type SelectMode = 'single' | 'add' | 'range';

export interface SelectionState {
	selectedIds: ReadonlySet<string>;
	/** The anchor of range selection. */
	lastSelectedId: string | null;
	/** The moving end of a keyboard range. */
	focusId: string | null;
}

const empty = (): SelectionState => ({ selectedIds: new Set(), lastSelectedId: null, focusId: null });

export class ActionSelection {
	private state = writable<SelectionState>(empty());
	readonly subscribe = this.state.subscribe;

	get value(): SelectionState {
		return get(this.state);
	}

	select(id: string, mode: SelectMode, orderedIds: readonly string[]): void {
		const { selectedIds, lastSelectedId } = this.value;
		if (mode === 'add') {
			const next = new Set(selectedIds);
			if (next.delete(id)) this.state.set({ selectedIds: next, lastSelectedId: null, focusId: null });
			else this.state.set({ selectedIds: next.add(id), lastSelectedId: id, focusId: id });
			return;
		}
		const from = lastSelectedId === null ? -1 : orderedIds.indexOf(lastSelectedId);
		const to = orderedIds.indexOf(id);
		if (mode === 'single' || from < 0 || to < 0) {
			this.state.set({ selectedIds: new Set([id]), lastSelectedId: id, focusId: id });
			return;
		}
		const range = orderedIds.slice(Math.min(from, to), Math.max(from, to) + 1);
		this.state.set({ selectedIds: new Set(range), lastSelectedId, focusId: id });
	}

	/** Selects exactly these ids, keeping the given anchor and focus. */
	set(ids: Iterable<string>, anchor: string | null, focus: string | null = anchor): void {
		this.state.set({ selectedIds: new Set(ids), lastSelectedId: anchor, focusId: focus });
	}

	clear(): void {
		if (this.value.selectedIds.size > 0 || this.value.lastSelectedId !== null) this.state.set(empty());
	}

	isSelected = (id: string): boolean => this.value.selectedIds.has(id);
}

export const actionSelection = new ActionSelection();

/** The list with each selected entry moved one step past its unselected neighbour, or null when nothing moves. */
export function moveSelectedActions<T extends Pick<ActionListEntry, 'id'>>(entries: readonly T[], selectedIds: ReadonlySet<string>, direction: 'up' | 'down'): T[] | null {
	if (selectedIds.size === 0) return null;
	const list = [...entries];
	let moved = false;
	const swap = (a: number, b: number) => {
		[list[a], list[b]] = [list[b], list[a]];
		moved = true;
	};
	if (direction === 'up') {
		for (let i = 1; i < list.length; i++) if (selectedIds.has(list[i].id) && !selectedIds.has(list[i - 1].id)) swap(i, i - 1);
	} else {
		for (let i = list.length - 2; i >= 0; i--) if (selectedIds.has(list[i].id) && !selectedIds.has(list[i + 1].id)) swap(i, i + 1);
	}
	return moved ? list : null;
}

export const canMoveSelectedActions = (entries: readonly Pick<ActionListEntry, 'id'>[], selectedIds: ReadonlySet<string>, direction: 'up' | 'down') =>
	moveSelectedActions(entries, selectedIds, direction) !== null;
