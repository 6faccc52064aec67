// The one configuration every game starts from; only size and scale mode change per start.
import * as Phaser from 'phaser';
import type { StoryDocument } from '../story/types';
import { gamePlugins } from './game-plugins';
import { gameSize, type AppMode } from './logic/app-mode';

const SCALE_MODES = {
	ENVELOP: Phaser.Scale.ENVELOP,
	FIT: Phaser.Scale.FIT,
	RESIZE: Phaser.Scale.RESIZE
} as const;

export const GAME_PARENT = 'game';

export const gameConfig = {
	title: 'Quillmere',
	type: Phaser.WEBGL,
	parent: GAME_PARENT,
	backgroundColor: '#000000',
	scale: {
		autoCenter: Phaser.Scale.CENTER_BOTH,
		mode: Phaser.Scale.RESIZE as Phaser.Scale.ScaleModeType,
		width: 1280,
		height: 960
	},
	physics: { default: 'arcade', arcade: {} },
	render: {
		pixelArt: true,
		antialias: false,
		antialiasGL: false,
		// Phaser turns this on with pixelArt; StoryGame turns it off again after the config is read.
		roundPixels: false
	},
	audio: { noAudio: false, disableWebAudio: false },
	plugins: gamePlugins
} satisfies Phaser.Types.Core.GameConfig;

/** Sizes the shared configuration for a story shown in a mode. */
export function configureForStart(story: StoryDocument, mode: AppMode): typeof gameConfig {
	const size = gameSize(story, mode);
	gameConfig.scale.width = size.width;
	gameConfig.scale.height = size.height;
	gameConfig.scale.mode = SCALE_MODES[size.scaleMode];
	return gameConfig;
}
