// Undo and redo of list orders. One record may cover several lists (a paste of cut entries changes
// its source lists too); a record is applied only while every list it names still holds the state
// it left there, so an undo never wipes later edits.
import { get, writable } from 'svelte/store';
import { activeMapId } from '../../story/store';
import type { ActionListEntry } from '../../story/types';
import { editMap, resolveActionList, type ActionListSnapshot } from './action-lists';

export interface ListChange {
	before: ActionListSnapshot;
	after: ActionListSnapshot;
}

export type HistoryRecord = ListChange[];

const sameIds = (a: readonly ActionListEntry[], b: readonly ActionListEntry[]) => a.length === b.length && a.every((entry, i) => entry.id === b[i]?.id);

/** Writes one side of a record if every list holds the other side; later edits of the entries themselves are kept. */
function apply(record: HistoryRecord, from: 'before' | 'after', to: 'before' | 'after'): boolean {
	return editMap(record[0]?.before.mapId, (map) => {
		// Every list is resolved before any is written, so nested lists are found in their recorded places.
		const lists = record.map(({ before: at }) => resolveActionList(map, at.storyEventId, at.conditionalId));
		if (lists.some((list, i) => list === null || !sameIds(list, record[i][from].actions))) return false;
		const current = new Map(lists.flatMap((list) => list!.map((entry) => [entry.id, entry] as const)));
		record.forEach((change, i) => lists[i]!.splice(0, lists[i]!.length, ...change[to].actions.map((entry) => current.get(entry.id) ?? entry)));
		return true;
	});
}

export class ActionListHistory {
	undoStack: HistoryRecord[] = [];
	redoStack: HistoryRecord[] = [];
	readonly canUndo = writable(false);
	readonly canRedo = writable(false);

	private changed() {
		this.canUndo.set(this.undoStack.length > 0);
		this.canRedo.set(this.redoStack.length > 0);
	}

	/** Records the change of one list; nothing when the order of ids stays the same. */
	commit(snapshot: ActionListSnapshot, after: readonly ActionListEntry[]): HistoryRecord | null {
		if (sameIds(snapshot.actions, after)) return null;
		const mapId = snapshot.mapId ?? get(activeMapId) ?? '';
		const before = { ...snapshot, mapId, actions: [...snapshot.actions] };
		return this.push([{ before, after: { ...before, actions: [...after] } }]);
	}

	/** Records a change that has already been made to several lists. */
	commitChanges(changes: HistoryRecord): HistoryRecord | null {
		const real = changes.filter((change) => !sameIds(change.before.actions, change.after.actions));
		return real.length === 0 ? null : this.push(real);
	}

	private push(record: HistoryRecord): HistoryRecord {
		this.undoStack.push(record);
		this.redoStack = [];
		this.changed();
		return record;
	}

	commitAndApply(snapshot: ActionListSnapshot, after: readonly ActionListEntry[]): void {
		const record = this.commit(snapshot, after);
		if (record) apply(record, 'before', 'after');
	}

	/** Undoes the last record; a record whose lists changed since is dropped without writing. */
	undo(): boolean {
		const record = this.undoStack.pop();
		if (!record) return false;
		if (apply(record, 'after', 'before')) this.redoStack.push(record);
		this.changed();
		return true;
	}

	redo(): boolean {
		const record = this.redoStack.pop();
		if (!record) return false;
		if (apply(record, 'before', 'after')) this.undoStack.push(record);
		this.changed();
		return true;
	}

	/** Undoes one given record (a paste's toast); false when it is gone or its lists changed since. */
	undoRecord(record: HistoryRecord): boolean {
		const index = this.undoStack.indexOf(record);
		if (index < 0) return false;
		this.undoStack.splice(index, 1);
		const done = apply(record, 'after', 'before');
		if (done && index === this.undoStack.length) this.redoStack.push(record);
		this.changed();
		return done;
	}

	clear(): void {
		this.undoStack = [];
		this.redoStack = [];
		this.changed();
	}
}

export const actionListHistory = new ActionListHistory();
