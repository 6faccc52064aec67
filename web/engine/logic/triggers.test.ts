import { describe, expect, it } from 'vitest';
import { boundsOverlap, circleReaches, placingParams, removeCondition, removedAfterPlay, touchFrame, zoneShape } from './triggers';

describe('placed events', () => {
	it('apply defaults to what the placing entry lacks', () => {
		expect(placingParams({ id: 'a', name: 'Add event', storyEventId: 'e' })).toMatchObject({
			positionType: 'static',
			removeConditionType: 'none',
			removeConditionCount: 1,
			triggerType: undefined
		});
	});

	it.each([
		['after-finish', 3, 1, true],
		['after-plays', 2, 1, false],
		['after-plays', 2, 2, true],
		['after-plays', 1, 1, true],
		['none', 1, 99, false],
		['sometimes', 1, 1, false]
	])('%s (count %i) after %i plays is removed: %s', (type, count, plays, removed) => {
		expect(removedAfterPlay(removeCondition(type, count), plays)).toBe(removed);
	});

	it('shape zones: absolute sizes of at least 1, NPC circles waiting far away', () => {
		const base = placingParams({});
		expect(zoneShape({ ...base, staticArea: { x: 5, y: 6, width: -16, height: 0 } })).toEqual({
			x: 5,
			y: 6,
			width: 16,
			height: 1,
			radius: 8,
			useCircleRange: false
		});
		expect(zoneShape({ ...base, positionType: 'npc', npcArea: { radius: -4 } })).toMatchObject({ width: 8, height: 8, radius: 4, useCircleRange: true, x: 100000 });
		expect(zoneShape({ ...base, positionType: 'npc' })?.radius).toBe(16);
		expect(zoneShape(base)).toBeNull();
	});

	it('test range by overlap (edges count) or by the nearest point of the player', () => {
		const player = { x: 10, y: 10, width: 16, height: 16 };
		expect(boundsOverlap(player, { x: 26, y: 0, width: 5, height: 5 })).toBe(false);
		expect(boundsOverlap(player, { x: 26, y: 10, width: 5, height: 5 })).toBe(true);
		expect(circleReaches(30, 18, 4, player)).toBe(true);
		expect(circleReaches(30, 30, 5, player)).toBe(false);
		expect(circleReaches(18, 18, 1, player)).toBe(true);
	});

	it('touch once per entry, never while playing', () => {
		const state = { isColliding: false, playingActions: false };
		const frames = [true, true, false, true].map((inRange) => touchFrame(state, inRange));
		expect(frames).toEqual([true, false, false, true]);
		state.playingActions = true;
		expect([touchFrame(state, false), touchFrame(state, true)]).toEqual([false, false]);
		expect(state.isColliding).toBe(true);
	});
});
