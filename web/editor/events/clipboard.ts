// Copied or cut entries and the paste that puts them into a list. A paste is one history record
// covering every list it changed, a cut's source lists included.
import { get, writable } from 'svelte/store';
import { isConditional } from '../../story/defaults';
import { activeMapObj } from '../../story/store';
import type { ActionListEntry, MapRecord } from '../../story/types';
import { editMap, findAction, locateEntry, resolveActionList, type ActionListAddress } from './action-lists';
import { actionListHistory, type ActionListHistory, type HistoryRecord, type ListChange } from './history';
import { cloneActionEntries } from './new-entry';

export interface ClipboardState {
	items: ActionListEntry[];
	mode: 'copy' | 'cut' | null;
	cutSourceIds: ReadonlySet<string>;
}

export interface PasteResult {
	record: HistoryRecord;
	count: number;
}

const addressKey = (a: ActionListAddress) => `${a.storyEventId}\u0000${a.conditionalId}`;

/** Whether the list at the address lies inside one of the entries (a conditional pasted into itself). */
function insideAny(map: MapRecord, address: ActionListAddress, entries: readonly ActionListEntry[]): boolean {
	if (address.conditionalId === '') return false;
	return entries.some((entry) => {
		const live = locateEntry(map, entry.id)?.action ?? entry;
		return isConditional(live) && (live.id === address.conditionalId || findAction(live.actions ?? [], address.conditionalId) !== undefined);
	});
}

export class ActionClipboard {
	private state = writable<ClipboardState>({ items: [], mode: null, cutSourceIds: new Set() });
	readonly subscribe = this.state.subscribe;
	/** The history record of the last paste, until it is undone. */
	lastPaste: HistoryRecord | null = null;

	constructor(private history: ActionListHistory = actionListHistory) {}

	get value(): ClipboardState {
		return get(this.state);
	}

	copy(entries: readonly ActionListEntry[]): void {
		this.state.set({ items: cloneActionEntries(entries), mode: 'copy', cutSourceIds: new Set() });
	}

	cut(entries: readonly ActionListEntry[]): void {
		this.state.set({ items: [...entries], mode: 'cut', cutSourceIds: new Set(entries.map((entry) => entry.id)) });
	}

	clearCut(): void {
		if (this.value.mode === 'cut') this.state.set({ ...this.value, mode: null, cutSourceIds: new Set() });
	}

	/** Pastes next to the anchor in the addressed list of the active map; null when nothing was pasted. */
	paste(anchorId: string | null, position: 'before' | 'after', storyEventId = '', conditionalId = ''): PasteResult | null {
		const { items, mode } = this.value;
		if (items.length === 0 || mode === null) return null;
		const mapId = get(activeMapObj)?.id;
		let changes: ListChange[] = [];
		let count = 0;
		const pasted = editMap(mapId, (map) => {
			const target: ActionListAddress = { storyEventId, conditionalId };
			if (!resolveActionList(map, storyEventId, conditionalId)) return false;
			if (mode === 'cut' && insideAny(map, target, items)) return false;

			const before = new Map<string, ListChange['before']>();
			const remember = (address: ActionListAddress) => {
				const key = addressKey(address);
				const list = resolveActionList(map, address.storyEventId, address.conditionalId);
				if (list && !before.has(key)) before.set(key, { ...address, mapId: map.id, actions: [...list] });
			};
			remember(target);

			let entries: ActionListEntry[];
			if (mode === 'cut') {
				entries = items.map((item) => {
					const found = locateEntry(map, item.id);
					if (!found) return item;
					remember({ storyEventId: found.storyEventId, conditionalId: found.conditionalId });
					const source = resolveActionList(map, found.storyEventId, found.conditionalId)!;
					source.splice(source.indexOf(found.action), 1);
					return found.action;
				});
			} else {
				// The clipboard keeps its own copies, so editing a pasted entry never changes the next paste.
				entries = cloneActionEntries(items);
			}

			const list = resolveActionList(map, storyEventId, conditionalId)!;
			const anchor = anchorId === null ? -1 : list.findIndex((entry) => entry.id === anchorId);
			list.splice(anchor < 0 ? list.length : position === 'before' ? anchor : anchor + 1, 0, ...entries);
			changes = [...before.values()].map((snapshot) => ({
				before: snapshot,
				after: { ...snapshot, actions: [...(resolveActionList(map, snapshot.storyEventId, snapshot.conditionalId) ?? [])] }
			}));
			count = entries.length;
			return true;
		});
		if (!pasted) return null;
		const record = this.history.commitChanges(changes) ?? [];
		this.lastPaste = record;
		if (mode === 'cut') this.state.set({ items, mode: null, cutSourceIds: new Set() });
		return { record, count };
	}

	/** Undoes the last paste when its lists still hold what it left. */
	undoPaste(): boolean {
		const record = this.lastPaste;
		this.lastPaste = null;
		return record !== null && this.history.undoRecord(record);
	}
}

export const actionClipboard = new ActionClipboard();
