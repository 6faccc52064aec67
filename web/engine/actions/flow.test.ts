import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storyStore } from '../../story/store';
import { cloneDeep, defaultStory } from '../../story/defaults';
import type { StoryDocument } from '../../story/types';
import './catalogue';
import { getActionDefinition, getActionDefinitionsByCategory, isParameterVisible, type ActionAddContext, type ActionResult } from './definitions';
import { GameVariables } from './variables';

function run(type: string, params: Record<string, unknown>, game: unknown = null, scene: unknown = null): Promise<ActionResult | undefined> {
	return new Promise((resolve) => void getActionDefinition(type)!.execute(params, { game, scene, player: null, endAction: resolve, stopped: () => false }));
}

describe('control flow actions', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	it('are registered in catalogue order', () => {
		expect(getActionDefinitionsByCategory('Control flow').map((d) => d.type).slice(0, 5)).toEqual([
			'addStoryEventAction',
			'removeStoryEventAction',
			'setVariableAction',
			'waitTimerAction',
			'stopEventAction'
		]);
	});

	it.each([
		[{ type: 'constant', value: 7 }, 7],
		[{ type: 'variable', variableId: 'other' }, 'from other'],
		[{ type: 'variable', variableId: 'unset' }, 1],
		['raw text', 'raw text'],
		[undefined, 1]
	])('set variable from %j gives %j', async (value, expected) => {
		const game = {
			variables: new GameVariables([
				{ id: 'target', name: 'T', type: 'number', defaultValue: 1 },
				{ id: 'other', name: 'O', type: 'string', defaultValue: 'from other' }
			])
		};
		game.variables.variables.push({ id: 'unset', name: 'U', type: 'number', defaultValue: 0, value: undefined as never });
		expect(await run('setVariableAction', { variableId: 'target', value }, game)).toBeUndefined();
		expect(game.variables.get('target')?.value).toBe(expected);
	});

	it('waits the given time (2500 ms by default) and stops with stopEvent', async () => {
		let done = false;
		void run('waitTimerAction', {}).then(() => (done = true));
		await vi.advanceTimersByTimeAsync(2499);
		expect(done).toBe(false);
		await vi.advanceTimersByTimeAsync(1);
		expect(done).toBe(true);
		expect(await run('stopEventAction', {})).toEqual({ stopEvent: true });
	});

	it('shows placing parameters by trigger and gives new placements a unique instance id', () => {
		const add = getActionDefinition('addStoryEventAction')!;
		const visible = (values: Record<string, unknown>) =>
			Object.keys(add.parameterDefs!).filter((key) => !add.parameterDefs![key].hidden && isParameterVisible(add, key, values));
		expect(visible({ triggerType: 'no-trigger' })).toEqual(['storyEventId', 'triggerType', 'waitForCompletion']);
		expect(visible({ triggerType: 'touch', positionType: 'npc', removeConditionType: 'after-plays' })).toEqual([
			'storyEventId',
			'triggerType',
			'positionType',
			'npcArea',
			'removeConditionType',
			'removeConditionCount'
		]);

		const story = cloneDeep(defaultStory) as StoryDocument;
		story.maps[0].initialActions = [{ id: 'x', type: 'addStoryEventAction', name: 'Add event', instanceId: 'taken' }];
		storyStore.set(story);
		const action = { id: 'new', type: 'addStoryEventAction', name: 'Add event' };
		const makeId = vi.fn((_kind: string, taken: readonly string[] = []) => (taken.includes('taken') ? 'fresh' : 'wrong'));
		add.onAdd!({ action, makeId, activeMapId: story.maps[0].id } as unknown as ActionAddContext);
		expect(action).toMatchObject({ instanceId: 'fresh' });
	});
});
