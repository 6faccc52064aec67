import { describe, expect, it } from 'vitest';
import type { VariableRecord } from '$story/types';
import { renamedVariable, variableGroups } from './variables';

const v = (id: string, name: string, mapId?: string): VariableRecord => ({ id, name, type: 'string', defaultValue: '', ...(mapId ? { mapId } : {}) });
const variables = [v('g1', 'Gold'), v('m1', 'Has key', 'forest'), v('g2', 'Keys found'), v('x1', 'Orphan', 'gone'), v('m2', 'Door open', 'cave')];
const maps = [
	{ id: 'cave', name: 'Cave' },
	{ id: 'forest', name: 'Forest' }
];
const ids = (list: VariableRecord[]) => list.map((variable) => variable.id);

describe('variable groups', () => {
	it.each([
		// search, global ids, [map id, variable ids] per group, empty
		['   ', ['g1', 'g2'], [['cave', ['m2']], ['forest', ['m1']]], false],
		['HAS', [], [['forest', ['m1']]], false],
		['key', ['g2'], [['forest', ['m1']]], false],
		['orphan', [], [], false],
		['nothing like it', [], [], true]
	])('search "%s"', (search, global, groups, empty) => {
		const result = variableGroups(variables, maps, search);
		expect(ids(result.global)).toEqual(global);
		expect(result.maps.map((group) => [group.map.id, ids(group.variables)])).toEqual(groups);
		expect(result.empty).toBe(empty);
	});
});

describe('rename', () => {
	it.each([
		['', 'Untitled variable'],
		['   ', 'Untitled variable'],
		['  Silver ', 'Silver']
	])('"%s" names it "%s"', (text, name) => {
		expect(renamedVariable(v('g1', 'Gold'), text)).toEqual(v('g1', name));
	});

	it.each(['Gold', ' Gold  '])('"%s" writes nothing', (text) => {
		expect(renamedVariable(v('g1', 'Gold'), text)).toBeNull();
	});

	it('an empty text on an untitled variable writes nothing', () => {
		expect(renamedVariable(v('g1', 'Untitled variable'), '')).toBeNull();
	});
});
