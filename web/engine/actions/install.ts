// Gives every game its run variables and every map scene its story runner.
import './catalogue';
import { storyRestartListener } from '../restart-listener';
import { setRunHooks } from '../runtime-hooks';
import { MusicManager, type SoundLike } from './music';
import { StoryRunner, type RunnerGame } from './runner';
import { GameVariables } from './variables';

setRunHooks({
	createGameVariables: (story) => new GameVariables(story.variables ?? []),
	createMusicManager: () => {
		const game = window.game;
		return new MusicManager((audioId) => (game?.sound.get(audioId) as SoundLike | null) ?? null);
	},
	createStoryRunner: (scene) =>
		new StoryRunner(scene, {
			game: () => window.game as unknown as RunnerGame | null,
			onStop: () => storyRestartListener.increment()
		})
});
