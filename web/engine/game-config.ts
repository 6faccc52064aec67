// The one configuration every game starts from; only size and scale mode change per start.
import './phaser-global';
import * as Phaser from 'phaser';
import HorrifiPipelinePlugin from 'phaser3-rex-plugins/plugins/horrifipipeline-plugin.js';
import UIPlugin from 'phaser3-rex-plugins/templates/ui/ui-plugin.js';
import type { StoryDocument } from '../story/types';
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
	plugins: {
		scene: [{ key: 'rexUI', plugin: UIPlugin, mapping: 'rexUI' }],
		global: [{ key: 'rexHorrifiPipeline', plugin: HorrifiPipelinePlugin, start: true, mapping: 'horrifiPipeline' }]
	}
} satisfies Phaser.Types.Core.GameConfig;

/** Sizes the shared configuration for a story shown in a mode. */
export function configureForStart(story: StoryDocument, mode: AppMode): typeof gameConfig {
	const size = gameSize(story, mode);
	gameConfig.scale.width = size.width;
	gameConfig.scale.height = size.height;
	gameConfig.scale.mode = SCALE_MODES[size.scaleMode];
	return gameConfig;
}
