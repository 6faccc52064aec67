import { describe, expect, it } from 'vitest';
import { cloneDeep, defaultStory } from '../../../story/defaults';
import type { ActionListEntry, ConditionalEntry, StoryDocument, StoryEventRecord } from '../../../story/types';
import { ghostPlan } from './ghost-plan';
import { npcPositionAtAction, positionsAfterActions, positionsAtAction, resolvePreviewPath, type BreadcrumbPath } from './preview-positions';

const spawn = (id: string, npc: string, x: number, y: number, extra: Record<string, unknown> = {}): ActionListEntry => ({
	id,
	type: 'spawnNPCAction',
	name: 'Spawn',
	inGameCharacterId: npc,
	characterId: 'char-fox',
	position: { x, y },
	...extra
});
const move = (id: string, npc: string, x: number, y: number, extra: Record<string, unknown> = {}): ActionListEntry => ({
	id,
	type: 'moveNpcAction',
	name: 'Move',
	inGameCharacterId: npc,
	position: { x, y },
	...extra
});
const turnNpc = (id: string, npc: string, direction: string): ActionListEntry => ({ id, type: 'setNpcDirectionAction', name: 'Turn', inGameCharacterId: npc, direction });
const movePlayer = (id: string, position: unknown, faceDirection?: string): ActionListEntry => ({ id, type: 'movePlayerAction', name: 'Move player', position, faceDirection });
const turnPlayer = (id: string, direction: string): ActionListEntry => ({ id, type: 'setPlayerDirectionAction', name: 'Turn player', direction });
const addEvent = (id: string, storyEventId: string, triggerType?: string): ActionListEntry => ({ id, type: 'addStoryEventAction', name: 'Add event', storyEventId, triggerType });
const when = (id: string, actions: ActionListEntry[]): ConditionalEntry => ({
	isConditional: true,
	id,
	variableId: 'v',
	comparison: '=',
	eqaulsTo: { type: 'constant', value: 1 },
	actions
});
const event = (id: string, actions: ActionListEntry[]): StoryEventRecord => ({ id, name: id, actions });
const fromStart = (...segments: string[]): BreadcrumbPath => ({ source: { type: 'start' }, segments: segments.map((actionId) => ({ actionId })) });

describe('preview positions', () => {
	const spawnThenMove = [spawn('s', 'a', 10, 10, { faceDirection: 'left' }), move('m', 'a', 50, 10)];
	const nested = [
		spawn('s', 'a', 0, 0),
		when('outer', [
			move('m1', 'a', 1, 1),
			when('other', [move('x1', 'a', 99, 99)]),
			when('inner', [move('m2', 'a', 2, 2), movePlayer('target', { x: 5, y: 5 }), move('after-target', 'a', 98, 98)]),
			move('after-inner', 'a', 97, 97)
		]),
		move('after-outer', 'a', 96, 96)
	];
	const touchAndPlain = [
		addEvent('touch', 'walker', 'touch'),
		addEvent('plain', 'self-adder'),
		addEvent('again', 'self-adder', 'no-trigger'),
		movePlayer('target', { x: 1, y: 1 })
	];
	const events = [
		event('walker', [spawn('w1', 'w', 7, 7)]),
		event('self-adder', [spawn('e1', 'e', 3, 3), addEvent('loop', 'self-adder'), move('e2', 'e', 4, 4)]),
		event('sub', [move('sub-move', 'a', 40, 40, { faceDirection: 'up' }), movePlayer('sub-player', null, 'right')])
	];

	it.each([
		{
			name: 'after an on-start spawn and move, the NPC stands where it moved with the spawn\'s character and facing',
			actual: () => positionsAfterActions(spawnThenMove, []),
			expected: { npcs: { a: { x: 50, y: 10, characterId: 'char-fox', faceDirection: 'left' } } }
		},
		{
			name: 'at the open move, its own effect counts',
			actual: () => positionsAtAction(null, spawnThenMove, [], 'm', null).npcs.a,
			expected: { x: 50, y: 10, characterId: 'char-fox', faceDirection: 'left' }
		},
		{
			name: 'just before the open move, the NPC stands where it was spawned',
			actual: () => npcPositionAtAction(null, spawnThenMove, [], 'm', null, 'a'),
			expected: { x: 10, y: 10, characterId: 'char-fox', faceDirection: 'left' }
		},
		{
			name: 'a touch-triggered event adds nothing; an untriggered one adds its effects once, though it adds itself',
			actual: () => positionsAtAction(null, touchAndPlain, events, 'target', null),
			expected: { player: { x: 1, y: 1 }, npcs: { e: { x: 4, y: 4, characterId: 'char-fox' } } }
		},
		{
			name: 'inside a conditional, what comes before it and before the target counts, other conditionals never',
			actual: () =>
				positionsAtAction(null, [spawn('s', 'a', 0, 0), when('c1', [move('x', 'a', 9, 9)]), when('c2', [move('m', 'a', 1, 1), turnPlayer('target', 'up')]), move('late', 'a', 8, 8)], [], 'target', 'c2'),
			expected: { player: { faceDirection: 'up' }, npcs: { a: { x: 1, y: 1, characterId: 'char-fox' } } }
		},
		{
			name: 'two conditionals deep, nothing after the outer conditional or in a sibling counts',
			actual: () => positionsAtAction(null, nested, [], 'target', 'inner'),
			expected: { player: { x: 5, y: 5 }, npcs: { a: { x: 2, y: 2, characterId: 'char-fox' } } }
		},
		{
			name: 'two conditionals deep with only the inner conditional named, the chain is still walked',
			actual: () => npcPositionAtAction(null, nested, [], 'target', null, 'a'),
			expected: { x: 2, y: 2, characterId: 'char-fox' }
		},
		{
			name: 'in a sub-event entered from "On start", an NPC spawned before shows where the sub-event moves it',
			actual: () => positionsAtAction(fromStart('enter'), [spawn('s', 'a', 10, 10), addEvent('enter', 'sub', 'touch'), move('late', 'a', 0, 0)], events, 'sub-player', null),
			expected: { player: { faceDirection: 'right' }, npcs: { a: { x: 40, y: 40, characterId: 'char-fox', faceDirection: 'up' } } }
		},
		{
			name: 'before the sub-event\'s move, the NPC stands where "On start" spawned it',
			actual: () => npcPositionAtAction(fromStart('enter'), [spawn('s', 'a', 10, 10), addEvent('enter', 'sub', 'touch')], events, 'sub-move', null, 'a'),
			expected: { x: 10, y: 10, characterId: 'char-fox' }
		},
		{
			name: 'an entering action inside a conditional walks that conditional\'s chain',
			actual: () =>
				positionsAtAction(fromStart('enter'), [spawn('s', 'a', 10, 10), when('c', [when('d', [move('m', 'a', 20, 20), addEvent('enter', 'sub')]), move('x', 'a', 0, 0)])], events, 'sub-player', null).npcs.a,
			expected: { x: 40, y: 40, characterId: 'char-fox', faceDirection: 'up' }
		},
		{
			name: 'a segment naming a missing event stops the path there',
			actual: () => resolvePreviewPath(fromStart('gone', 'never'), [addEvent('gone', 'missing')], events, 't', null).map((l) => l.targetId),
			expected: ['gone', 't']
		},
		{
			name: 'an untriggered sub-event naming a missing event adds nothing',
			actual: () => positionsAfterActions([addEvent('gone', 'missing'), spawn('s', 'a', 1, 2)], events),
			expected: { npcs: { a: { x: 1, y: 2, characterId: 'char-fox' } } }
		},
		{
			name: 'the direction "north" is no direction',
			actual: () =>
				positionsAfterActions([spawn('s', 'a', 1, 1, { faceDirection: 'north' }), turnNpc('t', 'a', 'north'), movePlayer('p', undefined, 'north'), turnPlayer('q', 'north')], []),
			expected: { npcs: { a: { x: 1, y: 1, characterId: 'char-fox' } } }
		},
		{
			name: 'a turn of an NPC that was never placed makes an entry without a position',
			actual: () => positionsAfterActions([turnNpc('t', 'b', 'left')], []),
			expected: { npcs: { b: { characterId: '', faceDirection: 'left' } } }
		},
		{
			name: 'without a path, a target in a story event is found there',
			actual: () => positionsAtAction(null, [spawn('s', 'a', 1, 1)], events, 'e2', null).npcs,
			expected: { e: { x: 4, y: 4, characterId: 'char-fox' } }
		},
		{
			name: 'an event source that names no event has no levels',
			actual: () => resolvePreviewPath({ source: { type: 'event', eventId: 'missing' }, segments: [] }, [], events, 't', null),
			expected: []
		}
	])('$name', ({ actual, expected }) => {
		expect(actual()).toEqual(expected);
	});
});

describe('ghost plan', () => {
	const story = (initialActions: ActionListEntry[]): StoryDocument => {
		const doc = cloneDeep(defaultStory) as StoryDocument;
		doc.characters = [{ id: 'char-fox', name: 'Fox', key: 'fox', description: '', animations: [], animationSet: { ...doc.player.animationSet } }];
		doc.maps[0].initialActions = initialActions;
		return doc;
	};

	it('places the player at (0, 0) facing down when no action moves it', () => {
		const doc = story([spawn('s', 'a', 10, 10)]);
		expect(ghostPlan(doc, doc.maps[0], null, null).player).toEqual({ x: 0, y: 0, faceDirection: 'down' });
	});

	it('draws no ghost for an NPC that was only turned, or whose character is gone', () => {
		const doc = story([turnNpc('t', 'b', 'left'), spawn('s', 'c', 1, 1, { characterId: 'char-gone' })]);
		expect(ghostPlan(doc, doc.maps[0], null, null).ghosts).toEqual([]);
	});

	it('adds a half-transparent ghost where the NPC of an open move stood before it', () => {
		const actions = [spawn('s', 'a', 10, 10, { faceDirection: 'left' }), move('m', 'a', 50, 10)];
		const doc = story(actions);
		const positions = positionsAtAction(null, actions, [], 'm', null);
		const plan = ghostPlan(doc, doc.maps[0], positions, { action: actions[1] as never, breadcrumbPath: null, conditionalId: null });
		expect(plan.ghosts.map(({ id, x, y, alpha, faceDirection }) => ({ id, x, y, alpha, faceDirection }))).toEqual([
			{ id: 'a', x: 50, y: 10, alpha: 1, faceDirection: 'left' },
			{ id: 'a', x: 10, y: 10, alpha: 0.5, faceDirection: 'left' }
		]);
	});

	it('reads the map from the story, so edits since the scene was built show', () => {
		const doc = story([]);
		const sceneMap = { ...doc.maps[0], initialActions: [spawn('old', 'a', 1, 1)] };
		doc.maps[0].initialActions = [spawn('new', 'a', 2, 2)];
		expect(ghostPlan(doc, sceneMap, null, null).ghosts.map((g) => [g.x, g.y])).toEqual([[2, 2]]);
	});
});
