// The rex plugins every game registers for the scenes and for action plugins. The player build has
// no action plugins and swaps this module for one with none (see scripts/player-framework.mjs).
import './phaser-global';
import HorrifiPipelinePlugin from 'phaser3-rex-plugins/plugins/horrifipipeline-plugin.js';
import UIPlugin from 'phaser3-rex-plugins/templates/ui/ui-plugin.js';

export const gamePlugins = {
	scene: [{ key: 'rexUI', plugin: UIPlugin, mapping: 'rexUI' }],
	global: [{ key: 'rexHorrifiPipeline', plugin: HorrifiPipelinePlugin, start: true, mapping: 'horrifiPipeline' }]
};
