// Gives every game its run variables and every map scene its story runner.
import { storyRestartListener } from '../restart-listener';
import { setRunHooks } from '../runtime-hooks';
import { StoryRunner, type RunnerGame } from './runner';
import { GameVariables } from './variables';

setRunHooks({
	createGameVariables: (story) => new GameVariables(story.variables ?? []),
	createStoryRunner: (scene) =>
		new StoryRunner(scene, {
			game: () => window.game as unknown as RunnerGame | null,
			onStop: () => storyRestartListener.increment()
		})
});
