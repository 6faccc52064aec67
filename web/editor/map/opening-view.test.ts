import { describe, expect, it } from 'vitest';
import type { MapRecord } from '../../story/types';
import { openingViewCentre } from './opening-view';

const map = (extra: Partial<MapRecord>): MapRecord => ({
	id: 'm',
	name: 'M',
	tileSize: 16,
	mapObjects: [],
	terrainLayers: [],
	initialActions: [],
	storyEvents: [],
	...extra
});
const ground = (cells: [number, number][]) => ({
	id: 'ground',
	name: 'Ground',
	terrainGrid: Object.fromEntries(cells.map(([column, row]) => [String(column), { [String(row)]: 'grass' }]))
});
const movePlayer = (x: number, y: number) => ({ id: `move-${x}`, type: 'movePlayerAction', name: 'Move player', position: { x, y } });

describe('the view a map opens on in the editor', () => {
	it.each([
		['where the on-start list puts the player', map({ terrainLayers: [ground([[0, 0], [9, 9]])], initialActions: [movePlayer(72, 104)] }), { x: 72, y: 104 }],
		[
			'where an untriggered event of the on-start list puts the player',
			map({
				initialActions: [{ id: 'add', type: 'addStoryEventAction', name: 'Add event', storyEventId: 'intro', triggerType: 'no-trigger' }],
				storyEvents: [{ id: 'intro', name: 'Intro', actions: [movePlayer(40, 24)] }]
			}),
			{ x: 40, y: 24 }
		],
		['the middle of the painted tiles, on two layers', map({ terrainLayers: [ground([[2, 1]]), { ...ground([[11, 5]]), id: 'top' }] }), { x: 112, y: 56 }],
		['tiles of another size', map({ tileSize: 8, terrainLayers: [ground([[0, 0], [3, 1]])] }), { x: 16, y: 8 }],
		['placed objects when nothing is painted', map({ mapObjects: [{ id: 'a', mapObjectId: 'o', position: { x: 10, y: 20 } }, { id: 'b', mapObjectId: 'o', position: { x: 50, y: 60 } }] }), { x: 30, y: 40 }],
		['the origin for an empty map', map({ terrainLayers: [ground([])] }), { x: 0, y: 0 }]
	])('is %s', (_label, record, expected) => {
		expect(openingViewCentre(record)).toEqual(expected);
	});
});
