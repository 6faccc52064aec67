import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ActionEntry, ActionListEntry, ConditionalEntry } from '../../story/types';
import { actionCategories, getActionDefinition, getActionDefinitionsByCategory, registerAction, type ActionContext } from './definitions';
import { pluginActionType, pluginRegistry, pluginRegistryVersion, pluginSlug } from './plugins';
import { actionsRunning, StoryRunner, type RunnerGame } from './runner';
import { compareValues, GameVariables } from './variables';

const entry = (type: string, fields: Record<string, unknown> = {}): ActionEntry => ({ id: type, type, name: type, ...fields });
const conditional = (variableId: string, comparison: string, value: unknown, actions: ActionListEntry[]): ConditionalEntry => ({
	isConditional: true,
	id: `if-${variableId}`,
	variableId,
	comparison,
	eqaulsTo: { type: 'constant', value: value as string },
	actions
});

describe('action registry', () => {
	it('keeps registration order, warns and replaces on a second registration', () => {
		const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
		const execute = (_: unknown, c: ActionContext) => c.endAction();
		registerAction({ type: 'testMoveCameraAction', name: 'Move', meta: { category: 'Camera' }, execute });
		registerAction({ type: 'testShakeAction', name: 'Shake', meta: { category: 'Camera' }, execute });
		registerAction({ type: 'testMoveCameraAction', name: 'Move again', meta: { category: 'Camera' }, execute });
		registerAction({ type: '', name: 'No type', execute });
		expect(warn).toHaveBeenCalledTimes(1);
		expect(warn).toHaveBeenCalledWith('Action type "testMoveCameraAction" already registered, overwriting.');
		const camera = getActionDefinitionsByCategory('Camera').map((d) => d.name);
		expect(camera.slice(camera.indexOf('Move again'))).toEqual(['Move again', 'Shake']);
		expect(getActionDefinitionsByCategory('Nope')).toEqual([]);
		expect(getActionDefinition('')).toBeUndefined();
		expect(actionCategories).toEqual(['UI', 'Player', 'NPC', 'Music & sound', 'Camera', 'Control flow']);
		warn.mockRestore();
	});
});

describe('plugin registry', () => {
	beforeEach(() => {
		vi.spyOn(console, 'log').mockImplementation(() => {});
		vi.spyOn(console, 'warn').mockImplementation(() => {});
		pluginRegistry.clear();
	});

	it.each([
		['My Tools', 'Spawn: Big Boss!', 'plugin:my-tools:spawn-big-boss'],
		['***', 'Roll', 'plugin::roll'],
		['  A -- b_c  ', 'x:y', 'plugin:a-b_c:x-y']
	])('%j / %j has the type %s', (plugin, action, type) => {
		expect(pluginActionType(plugin, action)).toBe(type);
	});

	it('re-registering replaces the plugin and drops actions it no longer has', () => {
		const execute = () => {};
		pluginRegistry.register({ name: 'Dice', version: '1', actions: [{ name: 'Roll', execute }, { name: 'Shake', execute }] });
		pluginRegistry.register({ name: 'dice', version: '2', actions: [{ name: 'Roll', execute }] });
		expect(console.warn).toHaveBeenCalledWith('Plugin "dice" is already registered. Unregistering first.');
		expect(pluginRegistry.getAllActionTypes()).toEqual(['plugin:dice:roll']);
		expect(pluginRegistry.getPlugin('DICE')?.version).toBe('2');
		const before = get(pluginRegistryVersion);
		pluginRegistry.unregister('nothing');
		expect(console.warn).toHaveBeenCalledWith('Plugin "nothing" is not registered.');
		pluginRegistry.clear();
		expect(pluginRegistry.getAllActions()).toEqual([]);
		expect(get(pluginRegistryVersion)).toBe(before + 1);
		expect(pluginSlug('Ünïcode Tools')).toBe('ncode-tools');
	});
});

describe('conditions', () => {
	it.each([
		[5, '=', '5', true],
		['10', '<', '9', true],
		['9', '<', '10', false],
		[10, '<', '9', false],
		[undefined, '<', 3, false],
		[undefined, '=', undefined, true],
		[null, '=', undefined, true],
		[0, '=', '', true],
		[3, '=', '', false],
		[true, '=', 1, true],
		[true, '=', '1', true],
		[false, '=', '', true],
		['abc', '=', 0, false],
		['abc', '!=', 0, true],
		[null, '<', 1, true],
		['a', '<', 'b', true],
		['B', '<', 'a', true],
		[2, '>=', '2', true],
		[1, '<=', 'x', false],
		[1, '~', 1, false]
	])('%j %s %j is %s', (left, comparison, right, expected) => {
		expect(compareValues(left as never, comparison, right as never)).toBe(expected);
	});

	it('start a run at default values and set values as given', () => {
		const records = [{ id: 'gold', name: 'Gold', type: 'number' as const, defaultValue: 5 }];
		const vars = new GameVariables(records);
		vars.set('gold', 'lots');
		vars.set('missing', 1);
		expect(vars.get('gold')?.value).toBe('lots');
		expect(vars.get('missing')).toBeUndefined();
		expect(records[0]).toEqual({ id: 'gold', name: 'Gold', type: 'number', defaultValue: 5 });
	});
});

describe('story runner', () => {
	const played: string[] = [];
	let game: RunnerGame & { resume(): void };
	let runner: StoryRunner;
	let stops = 0;

	beforeEach(() => {
		vi.useFakeTimers();
		vi.spyOn(console, 'log').mockImplementation(() => {});
		vi.spyOn(console, 'warn').mockImplementation(() => {});
		vi.spyOn(console, 'error').mockImplementation(() => {});
		played.length = 0;
		stops = 0;
		let onResume: (() => void) | null = null;
		game = {
			variables: new GameVariables([{ id: 'n', name: 'N', type: 'number', defaultValue: 5 }]),
			isPaused: false,
			events: { once: (_e, callback) => (onResume = callback) },
			resume() {
				this.isPaused = false;
				onResume?.();
			}
		};
		runner = new StoryRunner({ player: 'the player' }, { game: () => game, onStop: () => stops++ });
		const record = (name: string, result?: Record<string, unknown>) =>
			registerAction({
				type: name,
				name,
				execute: (_p, context) => {
					played.push(`${name}@${Date.now()}`);
					context.endAction(result);
					context.endAction({ stopEvent: true });
				}
			});
		record('aAction');
		record('bAction');
		record('stopAction', { stopEvent: true });
		registerAction({
			type: 'nestedAction',
			name: 'nested',
			execute: async (params, context) => {
				await runner.playActions(params.list as ActionListEntry[]);
				context.endAction();
			}
		});
		vi.setSystemTime(0);
	});
	afterEach(() => vi.useRealTimers());

	it('waits before each list and before each conditional block', async () => {
		const done = runner.playActions([entry('aAction'), conditional('n', '=', '5', [entry('bAction')]), entry('aAction')]);
		await vi.runAllTimersAsync();
		await done;
		expect(played).toEqual(['aAction@200', 'bAction@400', 'aAction@400']);
		expect(get(actionsRunning)).toBe(false);
	});

	it('does not start the next action while the game is paused', async () => {
		game.isPaused = true;
		const done = runner.playActions([entry('aAction')]);
		await vi.advanceTimersByTimeAsync(5000);
		expect(played).toEqual([]);
		expect(get(actionsRunning)).toBe(true);
		game.resume();
		await done;
		expect(played).toEqual(['aAction@5000']);
	});

	it('a stop inside a conditional inside an event stops the list that started the event', async () => {
		const event = [entry('aAction'), conditional('n', '>=', 1, [entry('stopAction'), entry('bAction')]), entry('bAction')];
		const done = runner.playActions([entry('nestedAction', { list: event }), entry('bAction')]);
		await vi.runAllTimersAsync();
		await done;
		expect(played.map((p) => p.split('@')[0])).toEqual(['aAction', 'stopAction']);
		expect(runner.stoppingActions).toBe(true);
		expect(runner.isRunningActions).toBe(false);
		expect(runner.actionDepth).toBe(0);
	});

	it('skips unknown and failing actions and goes on', async () => {
		registerAction({ type: 'throwingAction', name: 'boom', execute: () => { throw new Error('boom'); } });
		pluginRegistry.register({ name: 'Dice', version: '1', actions: [{ name: 'Roll', execute: async () => { throw new Error('bad roll'); } }] });
		const done = runner.playActions([
			entry('unknownAction'),
			entry('plugin:missing:thing'),
			entry('plugin:dice:roll'),
			entry('throwingAction'),
			'junk' as unknown as ActionEntry,
			entry('aAction')
		]);
		await vi.runAllTimersAsync();
		await done;
		expect(played).toEqual(['aAction@200']);
		expect(console.warn).toHaveBeenCalledWith('No handler found for action type:', 'unknownAction');
		expect(console.warn).toHaveBeenCalledWith('No plugin action handler found for:', 'plugin:missing:thing');
		expect(console.error).toHaveBeenCalledWith('Plugin action error [plugin:dice:roll]:', expect.any(Error));
		expect(console.warn).toHaveBeenCalledWith('Action error occurred:', expect.any(TypeError));
		pluginRegistry.clear();
	});

	it('hands actions their context and ends them once', async () => {
		let seen: ActionContext | null = null;
		registerAction({
			type: 'contextAction',
			name: 'ctx',
			execute: (_p, context) => {
				seen = context;
				context.endAction({ value: 1 });
				context.endAction({ value: 2 });
			}
		});
		expect(await runner.playAction(entry('contextAction'))).toEqual({ value: 1 });
		expect(seen!.player).toBe('the player');
		expect(seen!.game).toBe(game);
	});

	it('stopping reports to the page and ends lists at their next check', async () => {
		registerAction({ type: 'slowAction', name: 'slow', execute: (_p, c) => void setTimeout(() => c.endAction(), 1000) });
		const done = runner.playActions([entry('slowAction'), entry('aAction')]);
		await vi.advanceTimersByTimeAsync(500);
		runner.stopActions();
		expect(get(actionsRunning)).toBe(false);
		expect(stops).toBe(1);
		await vi.runAllTimersAsync();
		await done;
		expect(played).toEqual([]);
	});

	it('an action that fails after its run was stopped is not reported; one that fails while running is', async () => {
		const failLater = (type: string) =>
			registerAction({
				type,
				name: type,
				execute: () => new Promise<void>((_resolve, reject) => setTimeout(() => reject(new TypeError('scene is gone')), 1000))
			});
		failLater('failsAfterStopAction');
		failLater('failsWhileRunningAction');
		const error = vi.mocked(console.error);
		error.mockClear();
		const stopped = runner.playAction(entry('failsAfterStopAction'));
		await vi.advanceTimersByTimeAsync(500);
		runner.stopActions();
		await vi.runAllTimersAsync();
		await stopped;
		expect(error).not.toHaveBeenCalled();
		const running = runner.playAction(entry('failsWhileRunningAction'));
		await vi.runAllTimersAsync();
		await running;
		expect(error).toHaveBeenCalledWith('Could not play action:', expect.objectContaining({ type: 'failsWhileRunningAction' }), expect.any(TypeError));
	});

	it('a stop during a list\'s start delay ends it before it begins; a list started after the stop runs', async () => {
		const stopped = runner.playActions([entry('aAction')]);
		await vi.advanceTimersByTimeAsync(100);
		runner.stopActions();
		const fresh = runner.playActions([entry('bAction')]);
		await vi.runAllTimersAsync();
		await Promise.all([stopped, fresh]);
		expect(played.map((p) => p.split('@')[0])).toEqual(['bAction']);
	});
});
