import { get } from 'svelte/store';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, defaultStory } from '../../story/defaults';
import { activeMapId, storyStore } from '../../story/store';
import type { ActionEntry, ActionListEntry, ConditionalEntry, MapRecord, StoryDocument } from '../../story/types';
import { pluginRegistry } from '../../engine/actions/plugins';
import { setActions } from './action-lists';
import { ActionClipboard } from './clipboard';
import { currentValues, visibleParameterKeys, writeParameterFields, writeParameterValue } from './form/form-values';
import { ActionListHistory } from './history';
import { inlineCommit } from './inline-text';
import { decideKey, type KeyState } from './key-decision';
import { formatParameterPreview, greyedIds, type PreviewLookup } from './list/preview';
import { buildNewEntry, cloneActionEntries } from './new-entry';
import { filterStoryEvents } from './panel/events-library';
import { pickerListing } from './picker-filter';
import { ActionSelection, moveSelectedActions } from './selection';
import { act, cond } from './test-entries';

const mapRecord = (id: string, initialActions: ActionListEntry[]): MapRecord => ({
	id,
	name: id,
	tileSize: 16,
	mapObjects: [],
	terrainLayers: [],
	initialActions,
	storyEvents: [{ id: 'ev', name: 'Event 1', actions: [act('x')] }]
});

beforeEach(() => {
	storyStore.set({
		...(cloneDeep(defaultStory) as StoryDocument),
		maps: [mapRecord('A', [act('a'), act('b'), act('c'), act('d')]), mapRecord('B', [act('p')])]
	});
	activeMapId.set('A');
});

const list = (mapId = 'A', eventId = '') => {
	const map = get(storyStore).maps.find((m) => m.id === mapId)!;
	return (eventId ? map.storyEvents.find((e) => e.id === eventId)!.actions : map.initialActions).map((entry) => entry.id);
};
const start = (mapId = 'A') => get(storyStore).maps.find((m) => m.id === mapId)!.initialActions;

describe('selection', () => {
	const order = ['a', 'b', 'c', 'd'];
	it.each([
		['single', [['b', 'single']], ['b'], 'b'],
		['add toggles off and drops the anchor', [['b', 'single'], ['b', 'add']], [], null],
		['add keeps others', [['b', 'single'], ['d', 'add']], ['b', 'd'], 'd'],
		['range from the anchor', [['b', 'single'], ['d', 'range']], ['b', 'c', 'd'], 'b'],
		['range without an anchor is single', [['c', 'range']], ['c'], 'c'],
		['range with an anchor of another list', [['zz', 'single'], ['c', 'range']], ['c'], 'c']
	] as const)('%s', (_, steps, selected, anchor) => {
		const selection = new ActionSelection();
		for (const [id, mode] of steps) selection.select(id, mode, order);
		expect([...selection.value.selectedIds].sort()).toEqual(selected);
		expect(selection.value.lastSelectedId).toBe(anchor);
	});

	it.each([
		[['b', 'c'], 'up', ['b', 'c', 'a', 'd']],
		[['a'], 'up', null],
		[['d'], 'down', null],
		[['b', 'd'], 'up', ['b', 'a', 'd', 'c']],
		[['a', 'c'], 'down', ['b', 'a', 'd', 'c']],
		[[], 'down', null]
	] as const)('moves %j %s', (selected, direction, expected) => {
		const moved = moveSelectedActions(['a', 'b', 'c', 'd'].map((id) => ({ id })), new Set(selected), direction);
		expect(moved?.map((entry) => entry.id) ?? null).toEqual(expected);
	});
});

describe('list history', () => {
	it('records nothing for an unchanged order and keeps the redo stack', () => {
		const history = new ActionListHistory();
		const entries = start();
		history.commitAndApply({ storyEventId: '', conditionalId: '', actions: [...entries] }, [entries[1], entries[0], entries[2], entries[3]]);
		history.undo();
		expect(history.redoStack).toHaveLength(1);
		history.commitAndApply({ storyEventId: '', conditionalId: '', actions: [...start()] }, [...start()]);
		expect(history.undoStack).toHaveLength(0);
		expect(history.redoStack).toHaveLength(1);
	});

	it('undoes on map A while map B shows', () => {
		const history = new ActionListHistory();
		const entries = start();
		history.commitAndApply({ storyEventId: '', conditionalId: '', actions: [...entries] }, [...entries].reverse());
		activeMapId.set('B');
		expect(history.undo()).toBe(true);
		expect(list('A')).toEqual(['a', 'b', 'c', 'd']);
		expect(list('B')).toEqual(['p']);
		expect(history.redo()).toBe(true);
		expect(list('A')).toEqual(['d', 'c', 'b', 'a']);
	});

	it('a stale record changes nothing and keeps later edits', () => {
		const history = new ActionListHistory();
		const entries = start();
		history.commitAndApply({ storyEventId: '', conditionalId: '', actions: [...entries] }, [entries[1], entries[0], entries[2], entries[3]]);
		setActions([...start(), act('later')]);
		expect(history.undo()).toBe(true);
		expect(list()).toEqual(['b', 'a', 'c', 'd', 'later']);
		expect(get(history.canUndo)).toBe(false);
	});

	it('an undone order keeps the edits made to its entries since', () => {
		const history = new ActionListHistory();
		const entries = start();
		history.commitAndApply({ storyEventId: '', conditionalId: '', actions: [...entries] }, [entries[1], entries[0], entries[2], entries[3]]);
		setActions(start().map((entry) => (entry.id === 'a' ? { ...entry, name: 'renamed' } : entry)));
		history.undo();
		expect((start()[0] as ActionEntry).name).toBe('renamed');
	});
});

describe('clipboard', () => {
	it('copies with new ids and fresh in-game ids on every paste, keeping its own copies', () => {
		setActions([act('a', { type: 'addStoryEventAction', instanceId: 'i1' }), act('b')]);
		const history = new ActionListHistory();
		const clipboard = new ActionClipboard(history);
		clipboard.copy(start());
		expect(clipboard.paste('b', 'before')?.count).toBe(2);
		const first = start().slice(1, 3) as ActionEntry[];
		expect(first.map((e) => e.id)).not.toContain('a');
		expect(first[0].instanceId).not.toBe('i1');
		first[1].name = 'edited after paste';
		clipboard.paste('b', 'after');
		const all = start() as ActionEntry[];
		expect(all).toHaveLength(6);
		expect(new Set(all.map((e) => e.id)).size).toBe(6);
		expect(all[5].name).toBe('Wait b');
		expect(new Set(all.filter((e) => e.type === 'addStoryEventAction').map((e) => e.instanceId)).size).toBe(3);
	});

	it('a cut moves once, is one history record, and its undo restores both lists', () => {
		const history = new ActionListHistory();
		const clipboard = new ActionClipboard(history);
		clipboard.cut([start()[0]]);
		expect(clipboard.paste('x', 'after', 'ev')?.count).toBe(1);
		expect(list()).toEqual(['b', 'c', 'd']);
		expect(list('A', 'ev')).toEqual(['x', 'a']);
		expect(clipboard.paste('x', 'after', 'ev')).toBeNull();
		expect(history.undoStack).toHaveLength(1);
		expect(history.undo()).toBe(true);
		expect(list()).toEqual(['a', 'b', 'c', 'd']);
		expect(list('A', 'ev')).toEqual(['x']);
	});

	it('refuses to paste a cut conditional into itself', () => {
		setActions([act('a'), cond('k', [act('in')])]);
		const clipboard = new ActionClipboard(new ActionListHistory());
		clipboard.cut([start()[1]]);
		const before = JSON.stringify(get(storyStore));
		expect(clipboard.paste('in', 'after', '', 'k')).toBeNull();
		expect(JSON.stringify(get(storyStore))).toBe(before);
	});

	it('copies a conditional with new ids for it and its children, free on the target map', () => {
		const [copy] = cloneActionEntries([cond('k', [act('in')])], ['k', 'in']) as ConditionalEntry[];
		expect(copy.id).not.toBe('k');
		expect(copy.actions[0].id).not.toBe('in');
		expect(copy.actions[0].id).not.toBe(copy.id);
	});
});

describe('new entries', () => {
	it('deep-copies defaults and runs onAdd with the map context', () => {
		const spawn = buildNewEntry('spawnNPCAction')!;
		expect(spawn.inGameCharacterId).toMatch(/^[0-9a-z]{8}$/);
		const again = buildNewEntry('spawnNPCAction')!;
		expect(again.position).not.toBe(spawn.position);
		expect(start().map((e) => e.id)).not.toContain(spawn.id);
	});

	it('builds a plugin entry with pluginParams and refuses an unknown type', () => {
		pluginRegistry.register({ name: 'My Plugin', version: '1', actions: [{ name: 'Do It', parameterDefs: { n: { label: 'N', type: 'number', defaultValue: { deep: 1 } } }, execute() {} }] });
		const entry = buildNewEntry('plugin:my-plugin:do-it')!;
		expect(entry).toMatchObject({ type: 'plugin:my-plugin:do-it', name: 'Do It', pluginName: 'My Plugin', actionName: 'Do It', pluginParams: { n: { deep: 1 } } });
		const error = vi.spyOn(console, 'error').mockImplementation(() => {});
		expect(buildNewEntry('nopeAction')).toBeNull();
		expect(error).toHaveBeenCalledWith('No defaults found for action type nopeAction');
		error.mockRestore();
		pluginRegistry.clear();
	});

	it('writes values into fields or a fresh pluginParams, and shows a field whose rule throws', () => {
		const entry = act('z', { pluginParams: { a: 1 } });
		const params = entry.pluginParams;
		writeParameterValue(entry, 'b', 2, true);
		expect(entry.pluginParams).toEqual({ a: 1, b: 2 });
		expect(entry.pluginParams).not.toBe(params);
		writeParameterValue(entry, 'speed', 3, false);
		expect(entry.speed).toBe(3);
		const defs = { a: { label: 'A', type: 'string', defaultValue: 'x' }, b: { label: 'B', type: 'string' }, h: { label: 'H', type: 'string', hidden: true } };
		expect(currentValues(defs, { b: 'y' })).toEqual({ a: 'x', b: 'y', h: undefined });
		const broken = vi.spyOn(console, 'error').mockImplementation(() => {});
		const keys = visibleParameterKeys({ parameterDefs: defs, parameterVisibility: { a: () => false, b: () => { throw new Error('x'); } } }, {});
		broken.mockRestore();
		expect(keys).toEqual(['b']);
	});

	it('writes a created animation set into the role parameters the action has, and nothing else', () => {
		const entry = act('z');
		const defs = { up: { label: 'Up', type: 'player-animation-picker' }, idleDown: { label: 'Idle down', type: 'player-animation-picker' } };
		writeParameterFields(entry, defs, { up: 'a-up', idleDown: 'a-idle', left: 'a-left', type: 'evil' }, false);
		expect(entry).toMatchObject({ up: 'a-up', idleDown: 'a-idle', type: 'waitTimerAction' });
		expect(entry).not.toHaveProperty('left');
		const plugin = act('p', { pluginParams: { up: 'old' } });
		writeParameterFields(plugin, defs, { up: 'new', speed: 9 }, true);
		expect(plugin.pluginParams).toEqual({ up: 'new' });
	});
});

describe('picker filter', () => {
	it.each([
		[null, '', (l: ReturnType<typeof pickerListing>) => l.sections[0].title === 'UI' && l.noPlugins && !l.nothingFound],
		['NPC', 'spawn', (l: ReturnType<typeof pickerListing>) => l.sections.length === 1 && l.sections[0].actions[0].type === 'spawnNPCAction'],
		['NPC', 'zzqqxx', (l: ReturnType<typeof pickerListing>) => l.nothingFound],
		['Plugins', '', (l: ReturnType<typeof pickerListing>) => l.noPlugins && l.nothingFound]
	])('category %s search %j', (category, search, check) => {
		expect(check(pickerListing(category, search, []))).toBe(true);
	});
});

describe('previews', () => {
	const lookup = (): PreviewLookup => ({ story: { ...get(storyStore), variables: [{ id: 'v', name: 'Gold', type: 'number', defaultValue: 0 }] }, map: get(storyStore).maps[0] });
	it.each([
		[{ type: 'string' }, 'x'.repeat(31), 'x'.repeat(30) + '…'],
		[{ type: 'string' }, 'x'.repeat(30), 'x'.repeat(30)],
		[{ type: 'number' }, 2.6, '3'],
		[{ type: 'number' }, Infinity, '0'],
		[{ type: 'boolean' }, true, undefined],
		[{ type: 'string-enum', options: [{ label: 'Up', value: 'up' }] }, 'up', 'Up'],
		[{ type: 'string-enum', options: [] }, 'left', 'left'],
		[{ type: 'map-position' }, { x: 1.4, y: 2.6 }, 'x: 1, y: 3'],
		[{ type: 'position' }, { x: 1 }, undefined],
		[{ type: 'story-event-id' }, 'ev', 'Event 1'],
		[{ type: 'variable' }, 'v', 'Gold'],
		[{ type: 'variable-value' }, { type: 'variable', variableId: 'v' }, 'Gold'],
		[{ type: 'variable-value' }, { type: 'constant', value: 4.4 }, '4'],
		[{ type: 'string' }, '', undefined],
		[{ type: 'whatever' }, 'x', undefined]
	])('%j of %j', (param, value, expected) => {
		expect(formatParameterPreview(param, value, lookup())).toBe(expected);
	});

	it('greys entries after a map change and cut ones', () => {
		const entries = [act('a'), act('b', { type: 'changeActiveMapAction' }), act('c'), act('d')];
		expect([...greyedIds(entries, new Set(['a']))]).toEqual(['a', 'c', 'd']);
	});

	it('lists events whose name matches before those whose previews match', () => {
		const events = [
			{ id: '1', name: 'Intro', actions: [act('q', { type: 'dialogueAction', dialogueSource: 'Find the door' })] },
			{ id: '2', name: 'Door', actions: [] },
			{ id: '3', name: 'Door hidden', actions: [], hidden: true }
		];
		expect(filterStoryEvents(events, ' DOOR ', lookup()).map((e) => e.id)).toEqual(['2', '1']);
		expect(filterStoryEvents(events, '', lookup()).map((e) => e.id)).toEqual(['1', '2']);
	});
});

describe('key decision', () => {
	const base: KeyState = { hasSelection: true, clipboardHasItems: true, eventsTabShown: true, canUndo: true, canRedo: true, hasPaste: true };
	const press = (key: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>> = {}) => ({
		key,
		ctrlKey: false,
		metaKey: false,
		shiftKey: false,
		altKey: false,
		...mods
	});
	it.each([
		[press('z', { ctrlKey: true }), base, 'undo'],
		[press('Z', { metaKey: true, shiftKey: true }), base, 'redo'],
		[press('y', { ctrlKey: true }), base, 'redo'],
		[press('z', { ctrlKey: true }), { ...base, eventsTabShown: false }, null],
		[press('z', { ctrlKey: true }), { ...base, canUndo: false }, 'undoPaste'],
		[press('v', { ctrlKey: true }), { ...base, clipboardHasItems: false }, null],
		[press('c', { ctrlKey: true }), { ...base, hasSelection: false }, null],
		[press('ArrowDown', { altKey: true }), base, 'moveDown'],
		[press('ArrowUp', { shiftKey: true }), base, 'extendUp'],
		[press('ArrowUp'), { ...base, hasSelection: false }, null],
		[press('Escape'), { ...base, hasSelection: false }, 'escape']
	])('%j', (event, state, command) => {
		expect(decideKey(event, state)).toBe(command);
	});
});

describe('inline text commit', () => {
	it.each([
		// typed, default, remembered, stored, reported
		['  Gate  ', 'Untitled event', 'Old', 'Gate', true],
		['', 'Untitled event ', 'Old', 'Untitled event', true],
		['', '', 'Old', '', true],
		['   ', 'Untitled event', 'Old', '', true],
		[' Old ', '', 'Old', 'Old', false]
	])('%j (default %j, was %j)', (typed, fallback, remembered, text, changed) => {
		expect(inlineCommit(typed, fallback, remembered)).toEqual({ text, changed });
	});
});
