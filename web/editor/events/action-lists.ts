// The one place where a map's action lists are found and changed; each change is one `storyStore` update.
import { derived, get } from 'svelte/store';
import { cloneDeep, getAllActions, isConditional } from '../../story/defaults';
import { makeId } from '../../story/ids';
import { activeMapId, activeMapObj, storyStore } from '../../story/store';
import type { ActionEntry, ActionListEntry, MapRecord, StoryDocument, StoryEventRecord } from '../../story/types';

export interface ActionListAddress {
	/** Empty: the map's on-start list. */
	storyEventId: string;
	/** Empty: the list named by `storyEventId` itself. */
	conditionalId: string;
	/** Absent: the active map. */
	mapId?: string;
}

/** A list as it stood: the same entry records in a new array. */
export interface ActionListSnapshot extends ActionListAddress {
	actions: ActionListEntry[];
}

export const UNTITLED_EVENT = 'Untitled event';

/** The entry with that id in the list or in any conditional nested in it. */
export function findAction(list: readonly ActionListEntry[], id: string): ActionListEntry | undefined {
	return findActionParent(list, id)?.action;
}

/** The entry and the id of the conditional that directly holds it (empty for the list itself). */
export function findActionParent(list: readonly ActionListEntry[], id: string): { conditionalId: string; action: ActionListEntry } | undefined {
	const stack: { entry: ActionListEntry; parent: string }[] = list.map((entry) => ({ entry, parent: '' }));
	while (stack.length > 0) {
		const { entry, parent } = stack.pop()!;
		if (entry?.id === id) return { conditionalId: parent, action: entry };
		if (isConditional(entry) && Array.isArray(entry.actions)) stack.push(...entry.actions.map((child) => ({ entry: child, parent: entry.id })));
	}
	return undefined;
}

/** The live list of a map for an address, or null when it names nothing. */
export function resolveActionList(map: MapRecord | undefined, storyEventId = '', conditionalId = ''): ActionListEntry[] | null {
	if (!map) return null;
	let top: ActionListEntry[];
	if (storyEventId === '') {
		if (!Array.isArray(map.initialActions)) map.initialActions = [];
		top = map.initialActions;
	} else {
		const event = (map.storyEvents ?? []).find((candidate) => candidate.id === storyEventId);
		if (!event) return null;
		if (!Array.isArray(event.actions)) event.actions = [];
		top = event.actions;
	}
	if (conditionalId === '') return top;
	const conditional = findAction(top, conditionalId);
	return isConditional(conditional) && Array.isArray(conditional.actions) ? conditional.actions : null;
}

/** Where an entry sits in a map: its event (empty for on-start) and its direct parent conditional. */
export function locateEntry(map: MapRecord | undefined, id: string): { storyEventId: string; conditionalId: string; action: ActionListEntry } | null {
	if (!map) return null;
	const inStart = findActionParent(map.initialActions ?? [], id);
	if (inStart) return { storyEventId: '', ...inStart };
	for (const event of map.storyEvents ?? []) {
		const found = findActionParent(event.actions ?? [], id);
		if (found) return { storyEventId: event.id, ...found };
	}
	return null;
}

export const mapOf = (story: StoryDocument, mapId: string | undefined | null): MapRecord | undefined =>
	(story.maps ?? []).find((map) => map.id === mapId);

/**
 * Runs `change` on a fresh copy of the map's action lists and publishes the result in one update;
 * nothing when the map is missing or `change` returns false. Copying the lists gives every changed
 * list and entry a new identity, so every view of them redraws.
 */
export function editMap(mapId: string | undefined | null, change: (map: MapRecord) => boolean): boolean {
	const story = get(storyStore);
	const id = mapId ?? get(activeMapId);
	const index = (story.maps ?? []).findIndex((map) => map.id === id);
	if (index < 0) {
		console.warn('Could not get map');
		return false;
	}
	const map = story.maps[index];
	const draft: MapRecord = { ...map, initialActions: cloneDeep(map.initialActions ?? []), storyEvents: cloneDeep(map.storyEvents ?? []) };
	if (!change(draft)) return false;
	storyStore.set({ ...story, maps: story.maps.map((existing, i) => (i === index ? draft : existing)) });
	return true;
}

function editList(address: ActionListAddress, change: (list: ActionListEntry[], map: MapRecord) => boolean): boolean {
	return editMap(address.mapId, (map) => {
		const list = resolveActionList(map, address.storyEventId, address.conditionalId);
		return list !== null && change(list, map);
	});
}

/** Ids of every entry of the map, conditionals and nested entries included. */
export const mapEntryIds = (map: MapRecord | undefined): string[] => (map ? getAllActions(map).map((entry) => entry.id) : []);

/** A fresh entry id, free among every entry of the map. */
export const newEntryId = (map: MapRecord | undefined, taken: readonly string[] = []): string => makeId('action', [...mapEntryIds(map), ...taken]);

/** The choices' story event ids of a choices entry. */
export function choiceEventIds(entry: ActionListEntry | undefined): string[] {
	if (!entry || isConditional(entry) || entry.type !== 'choicesAction' || !Array.isArray(entry.choices)) return [];
	return entry.choices.map((choice) => (choice as { storyEventId?: unknown })?.storyEventId).filter((id): id is string => typeof id === 'string' && id !== '');
}

/** What `removeAction` took away, so it can be put back as it was. */
export interface RemovedAction extends ActionListAddress {
	entry: ActionListEntry;
	/** The entry that stood before it in its list, or null when it was first. */
	previousId: string | null;
	/** Hidden events the choice cascade removed, with their former indexes. */
	removedEvents: { event: StoryEventRecord; index: number }[];
}

/** Removes the choices' hidden events that no choices entry left in the map still names. */
function cascadeChoiceEvents(map: MapRecord, removed: ActionListEntry): RemovedAction['removedEvents'] {
	const named = new Set(getAllActions(map).flatMap(choiceEventIds));
	const gone = new Set(choiceEventIds(removed).filter((id) => !named.has(id)));
	const events = map.storyEvents ?? [];
	const taken = events.map((event, index) => ({ event, index })).filter(({ event }) => gone.has(event.id));
	if (taken.length > 0) map.storyEvents = events.filter((event) => !gone.has(event.id));
	return taken;
}

export function addAction(entry: ActionListEntry, storyEventId = '', conditionalId = '', options: { addToFront?: boolean; mapId?: string } = {}): boolean {
	return editList({ storyEventId, conditionalId, mapId: options.mapId }, (list) => {
		if (options.addToFront) list.unshift(entry);
		else list.push(entry);
		return true;
	});
}

export function insertAction(entry: ActionListEntry, anchorId: string, position: 'before' | 'after', storyEventId = '', conditionalId = ''): boolean {
	return editList({ storyEventId, conditionalId }, (list) => {
		const index = list.findIndex((candidate) => candidate.id === anchorId);
		if (index < 0) list.push(entry);
		else list.splice(position === 'before' ? index : index + 1, 0, entry);
		return true;
	});
}

export function removeAction(id: string, storyEventId = '', conditionalId = '', mapId?: string): RemovedAction | null {
	let removed: RemovedAction | null = null;
	editList({ storyEventId, conditionalId, mapId }, (list, map) => {
		const index = list.findIndex((candidate) => candidate.id === id);
		if (index < 0) return false;
		const [entry] = list.splice(index, 1);
		removed = {
			entry,
			previousId: index > 0 ? list[index - 1].id : null,
			storyEventId,
			conditionalId,
			mapId: map.id,
			removedEvents: cascadeChoiceEvents(map, entry)
		};
		return true;
	});
	return removed;
}

/** Puts a removed entry back after its former predecessor (first when it had none), and its hidden events at their places. */
export function restoreRemovedAction(removed: RemovedAction): boolean {
	return editMap(removed.mapId, (map) => {
		const list = resolveActionList(map, removed.storyEventId, removed.conditionalId);
		if (!list || list.some((entry) => entry.id === removed.entry.id)) return false;
		const after = removed.previousId === null ? -1 : list.findIndex((entry) => entry.id === removed.previousId);
		list.splice(after + 1, 0, removed.entry);
		const events = (map.storyEvents ??= []);
		for (const { event, index } of removed.removedEvents)
			if (!events.some((existing) => existing.id === event.id)) events.splice(Math.min(index, events.length), 0, event);
		return true;
	});
}

export function updateAction(entry: ActionListEntry, storyEventId = '', conditionalId = '', mapId?: string): boolean {
	return editList({ storyEventId, conditionalId, mapId }, (list) => {
		const index = list.findIndex((candidate) => candidate.id === entry.id);
		if (index < 0) return false;
		list[index] = entry;
		return true;
	});
}

export function setActions(entries: readonly ActionListEntry[], storyEventId = '', conditionalId = '', mapId?: string): boolean {
	return editList({ storyEventId, conditionalId, mapId }, (list) => {
		list.splice(0, list.length, ...entries);
		return true;
	});
}

/** The active map's on-start list, with the operations on every list of the map. */
export const mapActionLists = {
	subscribe: derived(activeMapObj, (map) => map?.initialActions ?? []).subscribe,
	addAction,
	insertAction,
	removeAction,
	updateAction,
	setActions,
	findAction,
	findActionParent,
	getAllActions: (map: MapRecord | undefined = get(activeMapObj)): ActionListEntry[] => (map ? getAllActions(map) : [])
};

/** "Event " and one more than the number of visible events of the map. */
export const nextEventName = (events: readonly StoryEventRecord[]): string => `Event ${events.filter((event) => !event.hidden).length + 1}`;

export const mapStoryEvents = {
	subscribe: derived(activeMapObj, (map) => map?.storyEvents ?? []).subscribe,
	add(mapId: string, options: { hidden?: boolean } = {}): string | null {
		let id: string | null = null;
		editMap(mapId, (map) => {
			const events = (map.storyEvents ??= []);
			id = makeId('story-event', events.map((event) => event.id));
			const event: StoryEventRecord = { name: nextEventName(events), id, actions: [] };
			if (options.hidden) event.hidden = true;
			events.push(event);
			return true;
		});
		return id;
	},
	remove(eventId: string, mapId?: string): void {
		editMap(mapId, (map) => {
			const before = map.storyEvents?.length ?? 0;
			map.storyEvents = (map.storyEvents ?? []).filter((event) => event.id !== eventId);
			return map.storyEvents.length !== before;
		});
	},
	find: (eventId: string): StoryEventRecord | undefined => get(activeMapObj)?.storyEvents?.find((event) => event.id === eventId),
	update(event: StoryEventRecord): void {
		editMap(undefined, (map) => {
			const index = (map.storyEvents ?? []).findIndex((existing) => existing.id === event.id);
			if (index < 0) return false;
			map.storyEvents[index] = event;
			return true;
		});
	},
	insertAt(event: StoryEventRecord, index: number, mapId?: string): void {
		editMap(mapId, (map) => {
			const events = (map.storyEvents ??= []);
			events.splice(Math.max(0, Math.min(index, events.length)), 0, event);
			return true;
		});
	},
	addStoryEventActions(): ActionEntry[] {
		const map = get(activeMapObj);
		return map
			? getAllActions(map).filter(
					(entry): entry is ActionEntry => !isConditional(entry) && entry.type === 'addStoryEventAction' && typeof entry.instanceId === 'string' && entry.instanceId !== ''
				)
			: [];
	}
};

export const storyEventIds = derived(mapStoryEvents, (events) => events.map((event) => event.id));
export const initialMapActions = { subscribe: derived(activeMapObj, (map) => map?.initialActions ?? []).subscribe };
export const initialMapActionIds = derived(initialMapActions, (entries) => entries.map((entry) => entry.id));

export const actionDisplayName = (entry: ActionListEntry): string =>
	isConditional(entry) ? 'Conditional' : entry.type === 'addStoryEventAction' ? 'Add event' : entry.name;
