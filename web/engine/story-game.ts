// The running game. One exists at a time and is reachable as `window.game`.
import * as Phaser from 'phaser';
import { storyMaps } from '../story/store';
import type { StoryDocument } from '../story/types';
import type { MusicManager } from './actions/music';
import type { GameVariables } from './actions/variables';
import { activeMap } from './active-map';
import { checkGameServices, emitGameEvent, type GameServices } from './game-services';
import { ignoreKeysAimedAtFields } from './keyboard-focus';
import type { MapScene } from './scenes/map-scene';

declare global {
	interface Window {
		game: StoryGame | null;
	}
}

// Until a game exists the name would resolve to the element with id "game"; own it from the start.
if (typeof window !== 'undefined' && !(window.game instanceof Phaser.Game)) window.game = null;

export class StoryGame extends Phaser.Game {
	readonly story: StoryDocument;
	readonly services: GameServices;
	readonly variables: GameVariables;
	readonly musicManager: MusicManager;
	private readonly stopFollowingMaps: () => void;

	constructor(config: Phaser.Types.Core.GameConfig, story: StoryDocument, services: GameServices) {
		checkGameServices(services);
		super(config);
		this.story = story;
		this.services = services;
		// Cameras read this when their scene boots; pixelArt forced it on.
		(this.config as { roundPixels: boolean }).roundPixels = false;
		if (this.input.keyboard) ignoreKeysAimedAtFields(this.input.keyboard);
		this.variables = services.createGameVariables(story);
		this.musicManager = services.createMusicManager(this);
		// Edits of a map reach its running scene, which draws and saves from its own record.
		this.stopFollowingMaps = storyMaps.subscribe((maps) => {
			for (const map of maps) {
				const scene = this.scene.keys[map.id] as MapScene | undefined;
				if (scene?.map) scene.map = map;
			}
		});
		window.game = this;
	}

	/**
	 * Phaser's no-return flag is never passed on: it tears down the sound system page-wide, and the
	 * editor makes a new game for every start.
	 */
	override destroy(removeCanvas: boolean, _noReturn?: boolean): void {
		try {
			this.stopFollowingMaps();
			emitGameEvent(this, 'overlays-clear');
			super.destroy(removeCanvas, false);
		} finally {
			if (window.game === this || window.game === null) {
				activeMap.clear();
				window.game = null;
			}
		}
	}
}
