// The services every game runs with: the built-in actions, one runner per map scene, fresh
// variables and background music per game, and the map snapshots saves are made of. Pages add
// what their app mode needs on top.
import './actions/catalogue';
import { MusicManager, type SoundLike } from './actions/music';
import { StoryRunner } from './actions/runner';
import { GameVariables } from './actions/variables';
import type { GameServices } from './game-services';
import { storyRestartListener } from './restart-listener';
import { createSaveService } from './saves/save-service';

export function standardGameServices(): GameServices {
	return {
		createGameVariables: (story) => new GameVariables(story.variables ?? []),
		createMusicManager: (game) => new MusicManager((audioId) => (game.sound.get(audioId) as SoundLike | null) ?? null),
		createStoryRunner: (scene) =>
			new StoryRunner(scene, {
				game: () => scene.game,
				onStop: () => storyRestartListener.increment()
			}),
		saves: createSaveService()
	};
}
