// What the row menus and the keyboard do to the lists, with the toasts the user sees.
import { get } from 'svelte/store';
import { toastStore } from '$lib/ui/toasts.svelte';
import { getAllActions, isConditional } from '../../../story/defaults';
import { activeMapObj } from '../../../story/store';
import type { ActionListEntry } from '../../../story/types';
import { addAction, insertAction, removeAction, resolveActionList, restoreRemovedAction, type ActionListAddress } from '../action-lists';
import { actionClipboard } from '../clipboard';
import { actionListHistory } from '../history';
import { newConditional } from '../new-entry';
import { moveSelectedActions } from '../selection';

const counted = (count: number, one: string, many: string) => (count === 1 ? one : `${count} ${many}`);

/** Entries of the active map with these ids, in map order. */
export function entriesWithIds(ids: ReadonlySet<string>): ActionListEntry[] {
	const map = get(activeMapObj);
	return map ? getAllActions(map).filter((entry) => ids.has(entry.id)) : [];
}

export function copyEntries(entries: ActionListEntry[]): void {
	if (entries.length === 0) return;
	actionClipboard.copy(entries);
	toastStore.add({ message: counted(entries.length, 'Action copied', 'actions copied') });
}

export function cutEntries(entries: ActionListEntry[], toast = true): void {
	if (entries.length === 0) return;
	actionClipboard.cut(entries);
	if (toast) toastStore.add({ message: counted(entries.length, 'Action cut', 'actions cut') });
}

/** Pastes and offers "Undo"; `oneText` is the toast of a single entry. */
export function pasteEntries(anchorId: string | null, position: 'before' | 'after', address: ActionListAddress, oneText = 'Action pasted'): boolean {
	const result = actionClipboard.paste(anchorId, position, address.storyEventId, address.conditionalId);
	if (!result) return false;
	toastStore.add({
		message: result.count === 1 ? oneText : `${result.count} actions pasted`,
		actions: [{ label: 'Undo', onClick: () => actionListHistory.undoRecord(result.record) }]
	});
	return true;
}

export function deleteEntry(entry: ActionListEntry, address: ActionListAddress): void {
	const removed = removeAction(entry.id, address.storyEventId, address.conditionalId);
	if (!removed) return;
	toastStore.add({
		message: isConditional(entry) ? 'Conditional deleted' : 'Action deleted',
		actions: [{ label: 'Undo', onClick: () => restoreRemovedAction(removed) }]
	});
}

export function addConditional(address: ActionListAddress, anchor?: { id: string; position: 'before' | 'after' }): void {
	const conditional = newConditional();
	if (anchor) insertAction(conditional, anchor.id, anchor.position, address.storyEventId, address.conditionalId);
	else addAction(conditional, address.storyEventId, address.conditionalId);
}

/** The addressed list of the active map as it stands. */
export const currentList = (address: ActionListAddress): ActionListEntry[] =>
	resolveActionList(get(activeMapObj), address.storyEventId, address.conditionalId) ?? [];

/** Moves the given entries of the list one step and records it; false when nothing moves. */
export function moveEntries(address: ActionListAddress, ids: ReadonlySet<string>, direction: 'up' | 'down'): boolean {
	const list = currentList(address);
	const moved = moveSelectedActions(list, ids, direction);
	if (!moved) return false;
	actionListHistory.commitAndApply({ ...address, actions: [...list] }, moved);
	return true;
}
