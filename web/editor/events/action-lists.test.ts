import { get } from 'svelte/store';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, defaultStory } from '../../story/defaults';
import { activeMapId, storyStore } from '../../story/store';
import type { ActionListEntry, ConditionalEntry, MapRecord, StoryDocument } from '../../story/types';
import {
	actionDisplayName,
	addAction,
	findActionParent,
	insertAction,
	mapStoryEvents,
	removeAction,
	restoreRemovedAction,
	setActions,
	updateAction
} from './action-lists';
import { act, cond } from './test-entries';
import { appendBreadcrumbSegment, breadcrumbItems, decodeBreadcrumbPath, encodeBreadcrumbPath } from './breadcrumb';

const choices = (id: string, ...events: string[]) => act(id, { type: 'choicesAction', choices: events.map((e, i) => ({ choiceId: `c${i}`, text: '', storyEventId: e })) });

function fixture(): MapRecord {
	return {
		id: 'm1',
		name: 'Map',
		tileSize: 16,
		mapObjects: [],
		terrainLayers: [],
		initialActions: [act('a'), cond('c1', [act('b'), cond('c2', [act('d')])]), act('e')],
		storyEvents: [
			{ id: 'ev1', name: 'Event 1', actions: [act('x'), act('y')] },
			{ id: 'h1', name: 'Event 2', actions: [], hidden: true },
			{ id: 'h2', name: 'Event 3', actions: [], hidden: true },
			{ id: 'ev2', name: 'Event 2', actions: [] }
		]
	};
}

let notifications = 0;
beforeEach(() => {
	storyStore.set({ ...(cloneDeep(defaultStory) as StoryDocument), maps: [fixture()] });
	activeMapId.set('m1');
	notifications = 0;
});
storyStore.subscribe(() => notifications++);

const map = () => get(storyStore).maps[0];
const ids = (list: readonly ActionListEntry[]) => list.map((entry) => entry.id);

describe('list addressing and mutations', () => {
	it('adds into a conditional two levels deep with one store notification', () => {
		expect(addAction(act('new'), '', 'c2')).toBe(true);
		const inner = (map().initialActions[1] as ConditionalEntry).actions[1] as ConditionalEntry;
		expect(ids(inner.actions)).toEqual(['d', 'new']);
		expect(notifications).toBe(1);
	});

	it.each([
		['before the first', 'a', 'before', ['n', 'a', 'c1', 'e']],
		['after the last', 'e', 'after', ['a', 'c1', 'e', 'n']],
		['a missing anchor', 'zzz', 'before', ['a', 'c1', 'e', 'n']]
	] as const)('inserts %s', (_, anchor, position, expected) => {
		insertAction(act('n'), anchor, position);
		expect(ids(map().initialActions)).toEqual(expected);
	});

	it.each([
		['an unknown event', () => addAction(act('n'), 'nope')],
		['a non-conditional as conditional', () => addAction(act('n'), '', 'a')],
		['an unknown conditional', () => setActions([], 'ev1', 'ghost')],
		['an update of an absent id', () => updateAction(act('ghost'), 'ev1')],
		['a removal of an absent id', () => removeAction('ghost', 'ev1') !== null]
	])('changes nothing for %s', (_, change) => {
		const before = JSON.stringify(get(storyStore));
		expect(change()).toBe(false);
		expect(JSON.stringify(get(storyStore))).toBe(before);
		expect(notifications).toBe(0);
	});

	it('finds the direct parent at any depth', () => {
		expect(findActionParent(map().initialActions, 'd')).toMatchObject({ conditionalId: 'c2' });
		expect(findActionParent(map().initialActions, 'a')).toMatchObject({ conditionalId: '' });
		expect(findActionParent(map().initialActions, 'x')).toBeUndefined();
	});
});

describe('removal cascade of choices', () => {
	it.each([
		['removed directly', [choices('ch', 'h1', 'h2')], '', 'ch', ['ev1', 'ev2']],
		['inside a removed conditional', [cond('cc', [choices('ch', 'h1', 'h2')])], '', 'cc', ['ev1', 'h1', 'h2', 'ev2']],
		['shared by a copy', [choices('ch', 'h1', 'h2'), choices('copy', 'h1')], '', 'ch', ['ev1', 'h1', 'ev2']]
	])('%s', (_, start, conditionalId, removeId, events) => {
		setActions(start);
		removeAction(removeId, '', conditionalId);
		expect(map().storyEvents.map((event) => event.id)).toEqual(events);
	});

	it('undo puts the entry and its hidden events back in place', () => {
		setActions([act('p'), choices('ch', 'h1', 'h2'), act('q')]);
		const removed = removeAction('ch')!;
		expect(restoreRemovedAction(removed)).toBe(true);
		expect(ids(map().initialActions)).toEqual(['p', 'ch', 'q']);
		expect(map().storyEvents.map((event) => event.id)).toEqual(['ev1', 'h1', 'h2', 'ev2']);
	});
});

describe('story events', () => {
	it('names a new event after the visible ones, hidden ones included in the naming rule', () => {
		const id = mapStoryEvents.add('m1')!;
		expect(id).toMatch(/^[0-9a-z]{8}$/);
		expect(mapStoryEvents.find(id)?.name).toBe('Event 3');
		const hidden = mapStoryEvents.add('m1', { hidden: true })!;
		expect(mapStoryEvents.find(hidden)).toMatchObject({ name: 'Event 4', hidden: true, actions: [] });
		expect(mapStoryEvents.add('no-map')).toBeNull();
	});

	it('lists Add event entries with an instance and labels them', () => {
		setActions([act('s', { type: 'addStoryEventAction', instanceId: 'i1', name: 'X' }), act('t', { type: 'addStoryEventAction' })]);
		expect(ids(mapStoryEvents.addStoryEventActions())).toEqual(['s']);
		expect(actionDisplayName(map().initialActions[0])).toBe('Add event');
	});
});

describe('breadcrumb path', () => {
	it.each([
		['', null],
		['event:', null],
		['%E0%A4%A', null],
		['nonsense,act:x', null],
		['start,act:,act:ab12', { source: { type: 'start' }, segments: [{ actionId: 'ab12' }] }],
		[encodeURIComponent('event:ev1,act:q'), { source: { type: 'event', eventId: 'ev1' }, segments: [{ actionId: 'q' }] }]
	])('decodes %j', (text, path) => {
		expect(decodeBreadcrumbPath(text)).toEqual(path);
	});

	it('round-trips through its URL form', () => {
		const path = appendBreadcrumbSegment({ source: { type: 'event', eventId: 'ev1' }, segments: [{ actionId: 'a' }] }, 'b');
		expect(decodeBreadcrumbPath(encodeBreadcrumbPath(path))).toEqual(path);
	});

	it('names the event of an Add event segment and unknown entries', () => {
		setActions([act('s', { type: 'addStoryEventAction', storyEventId: 'ev1', name: 'Add event' })]);
		const items = breadcrumbItems({ source: { type: 'event', eventId: 'ev2' }, segments: [{ actionId: 's' }, { actionId: 'gone' }] }, map(), '/r');
		expect(items.map((item) => item.label)).toEqual(['Event 2', 'Event 1', 'Unknown']);
		expect(decodeBreadcrumbPath(new URL(items[2].href, 'http://x').searchParams.get('bc'))).toEqual({
			source: { type: 'event', eventId: 'ev2' },
			segments: [{ actionId: 's' }]
		});
	});
});

it('warns and changes nothing for a missing map', () => {
	const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
	activeMapId.set('gone');
	expect(addAction(act('n'))).toBe(false);
	expect(warn).toHaveBeenCalledWith('Could not get map');
	warn.mockRestore();
});
