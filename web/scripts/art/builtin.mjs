// The images served with the front end itself, by file name.
import { drawRpgMakerSource, drawWangSource } from './autotile.mjs';
import { renderBlobSheet } from './blob.mjs';
import { placeholderStrips } from './figures.mjs';
import { rgba } from './raster.mjs';
import { greyTerrain, sampleTerrain } from './terrains.mjs';
import { drawTileset } from './tiles.mjs';
import { drawDialogueIndicator, drawImagePlaceholder, drawLogo } from './ui.mjs';

/** @typedef {import('./raster.mjs').Raster} Raster */

/** @returns {Record<string, Raster>} */
export function builtinImages() {
	const figures = placeholderStrips();
	return {
		'actor-fallback-idle.png': figures.idle,
		'actor-fallback-right.png': figures.right,
		'actor-fallback-up.png': figures.up,
		'actor-fallback-down.png': figures.down,
		'actor-fallback-left.png': figures.left,
		'image-placeholder.png': drawImagePlaceholder(),
		'fallback-terrain.png': renderBlobSheet(16, greyTerrain),
		'dialogue-indicator.png': drawDialogueIndicator(),
		'autotile-sample-wang.png': drawWangSource(16, sampleTerrain),
		'autotile-sample-rpgmaker.png': drawRpgMakerSource(16, sampleTerrain),
		'tileset-sample.png': drawTileset(),
		'logo-dark.png': drawLogo(rgba('#232733'), rgba('#2f8f86')),
		'logo-light.png': drawLogo(rgba('#f3efe4'), rgba('#6fd0c4'))
	};
}
