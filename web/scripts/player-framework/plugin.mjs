// The player build's own resolution: `phaser` is the cut-down framework of ./phaser.js and the
// engine's rex plugins give way to none. The framework's sources test build flags with
// `typeof FLAG`; they are fixed here and the branches they rule out are dropped before bundling,
// so the canvas renderer, the debugger hook and the 3-D camera never reach the bundle.
import { fileURLToPath } from 'node:url';
import { transform } from 'esbuild';

const here = (/** @type {string} */ path) => fileURLToPath(new URL(path, import.meta.url));
const framework = here('./phaser.js');
const gameConfig = here('../../engine/game-config.ts');
const noGamePlugins = here('../../play/no-game-plugins.ts');

/** @type {Record<string, boolean>} */
const FLAGS = {
	CANVAS_RENDERER: false,
	WEBGL_RENDERER: true,
	WEBGL_DEBUG: false,
	EXPERIMENTAL: false,
	PLUGIN_3D: false,
	PLUGIN_CAMERA3D: false,
	PLUGIN_FBINSTANT: false,
	FEATURE_SOUND: true
};
const FLAG_TEST = new RegExp(`typeof (${Object.keys(FLAGS).join('|')})\\b`, 'g');

/** @returns {import('vite').Plugin} */
export function playerFramework() {
	return {
		name: 'player-framework',
		enforce: 'pre',
		resolveId(source, importer) {
			if (source === 'phaser') return framework;
			if (source === './game-plugins' && importer === gameConfig) return noGamePlugins;
			return null;
		},
		async transform(code, id) {
			if (!id.includes('/node_modules/phaser/src/')) return null;
			const fixed = code.replace(FLAG_TEST, (_, flag) => String(FLAGS[flag]));
			if (fixed === code) return null;
			return (await transform(fixed, { loader: 'js', minifySyntax: true, sourcefile: id })).code;
		}
	};
}
