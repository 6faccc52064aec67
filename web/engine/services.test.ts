import { afterEach, describe, expect, it, vi } from 'vitest';
import { cloneDeep, defaultStory } from '../story/defaults';
import type { StoryDocument } from '../story/types';
import { checkGameServices, type GameServices } from './game-services';
import { standardGameServices } from './services';

const storyWithVariable = (): StoryDocument => ({
	...(cloneDeep(defaultStory) as StoryDocument),
	variables: [{ id: 'gold', name: 'Gold', type: 'number', defaultValue: 0 }]
});

const setGold = (value: number) => ({ id: `set-${value}`, type: 'setVariableAction', name: 'Set', variableId: 'gold', value: { type: 'constant', value } });

/** What a game gives its map scenes' runners, made the way a game makes it. */
function fakeGame(services: GameServices, story: StoryDocument) {
	const game = { variables: services.createGameVariables(story) };
	const runner = services.createStoryRunner({ game, player: null });
	return { game, runner };
}

describe('game services', () => {
	afterEach(() => vi.useRealTimers());

	it.each([
		['nothing', undefined, 'A game needs its services; none were given.'],
		['a text', 'services', 'A game needs its services; none were given.'],
		['no variables', { ...standardGameServices(), createGameVariables: undefined }, 'A game cannot start without the service "createGameVariables".'],
		['music that is no function', { ...standardGameServices(), createMusicManager: {} }, 'A game cannot start without the service "createMusicManager".'],
		['no runner', { ...standardGameServices(), createStoryRunner: null }, 'A game cannot start without the service "createStoryRunner".']
	])('refuses %s, naming what is missing', (_label, services, message) => {
		expect(() => checkGameServices(services)).toThrow(message);
	});

	it('accepts the standard set, with the optional services left out', () => {
		const services = standardGameServices();
		expect(checkGameServices(services)).toBe(services);
		expect(services.mapTools).toBeUndefined();
	});

	it('runs "Set variable" through the standard runner on the game\'s own variables', async () => {
		vi.useFakeTimers();
		const { game, runner } = fakeGame(standardGameServices(), storyWithVariable());
		const played = runner.playActions([setGold(12)]);
		await vi.runAllTimersAsync();
		await played;
		expect(game.variables.get('gold')?.value).toBe(12);
	});

	it('keeps two games apart: their own variables, runners and music', async () => {
		vi.useFakeTimers();
		const story = storyWithVariable();
		const first = fakeGame(standardGameServices(), story);
		const second = fakeGame(standardGameServices(), story);
		const played = first.runner.playActions([setGold(5)]);
		await vi.runAllTimersAsync();
		await played;
		expect(first.game.variables.get('gold')?.value).toBe(5);
		expect(second.game.variables.get('gold')?.value).toBe(0);
		expect(story.variables[0].defaultValue).toBe(0);
		expect(first.runner).not.toBe(second.runner);

		const sounds = { a: { play: vi.fn(), stop: vi.fn() }, b: { play: vi.fn(), stop: vi.fn() } };
		const services = standardGameServices();
		const musicA = services.createMusicManager({ sound: { get: (key) => (key === 'theme' ? sounds.a : null) } });
		const musicB = services.createMusicManager({ sound: { get: (key) => (key === 'theme' ? sounds.b : null) } });
		musicA.setBgMusic({ audioId: 'theme' });
		expect(sounds.a.play).toHaveBeenCalledWith({ loop: true });
		expect(sounds.b.play).not.toHaveBeenCalled();
		expect(musicB.activeBgMusic).toBeNull();
	});
});
