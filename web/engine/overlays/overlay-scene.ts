// What the dialogue and the choices need of the map scene that shows them: its story, its player's
// movement and the flag that keeps the interact key from firing while they are open.
import type { StoryDocument } from '../../story/types';
import { onGameEvent, type GameEventSource } from '../game-services';

export interface OverlayScene {
	story: StoryDocument;
	playingDialogue: boolean;
	player?: { enablePlayerMovement(): void; disablePlayerMovement(): void } | null;
	game?: GameEventSource | null;
}

/**
 * Holds the scene while an overlay is open: movement off, the scene's flag set, and the game's
 * "overlays-clear" closing it. Returns the release, which turns movement on whatever it was before.
 */
export function holdScene(scene: OverlayScene, onClear: () => void): () => void {
	scene.player?.disablePlayerMovement();
	scene.playingDialogue = true;
	const stopListening = scene.game?.events ? onGameEvent(scene.game, 'overlays-clear', onClear) : () => {};
	return () => {
		stopListening();
		scene.player?.enablePlayerMovement();
		scene.playingDialogue = false;
	};
}
