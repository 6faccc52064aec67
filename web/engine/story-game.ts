// The running game. One exists at a time and is reachable as `window.game`.
import * as Phaser from 'phaser';
import { activeMap } from './active-map';
import { clearPageOverlays, type GameVariablesLike, type MusicManagerLike } from './runtime-hooks';

declare global {
	interface Window {
		game: StoryGame | null;
	}
}

// Until a game exists the name would resolve to the element with id "game"; own it from the start.
if (typeof window !== 'undefined' && !(window.game instanceof Phaser.Game)) window.game = null;

export class StoryGame extends Phaser.Game {
	variables!: GameVariablesLike;
	musicManager!: MusicManagerLike;

	constructor(config: Phaser.Types.Core.GameConfig) {
		super(config);
		// Cameras read this when their scene boots; pixelArt forced it on.
		(this.config as { roundPixels: boolean }).roundPixels = false;
		window.game = this;
	}

	/**
	 * Phaser's no-return flag is never passed on: it tears down the sound system page-wide, and the
	 * editor makes a new game for every start.
	 */
	override destroy(removeCanvas: boolean, _noReturn?: boolean): void {
		try {
			clearPageOverlays();
			super.destroy(removeCanvas, false);
		} finally {
			if (window.game === this || window.game === null) {
				activeMap.clear();
				window.game = null;
			}
		}
	}
}
