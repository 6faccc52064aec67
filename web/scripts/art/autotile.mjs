// Autotile sources in the "wang" and "rpgmaker" layouts, and their 12 by 4 blob sheets made by the
// editor's own generator, so the example ships the sheet the editor would produce from the source.
import { composeAutotile } from '../../editor/map/autotile/compose.js';
import { renderBlobTile } from './blob.mjs';
import { Raster } from './raster.mjs';

/**
 * The 12 by 4 blob sheet of a source image in the given layout.
 * @param {Raster} source
 * @param {import('../../editor/map/autotile/compose.js').AutotileLayout} mode
 * @param {number} size tile edge in pixels
 * @returns {Raster}
 */
export function generateAutotileSheet(source, mode, size) {
	const { output } = composeAutotile(source, mode, size);
	const sheet = new Raster(output.width, output.height);
	sheet.data.set(output.data);
	return sheet;
}

// Neighbour masks of the tiles a user draws for each layout: "wang" is a 3 by 3 patch, a 2 by 2
// ring of inner corners and the two diagonal pieces; "rpgmaker" is a preview tile, the
// inner-corner tile and a 2 by 2 patch.
const WANG_SOURCE_MASKS = [
	[208, 248, 104, 127, 223],
	[211, 255, 110, 254, 251],
	[19, 31, 14, 222, 123]
];
const RPGMAKER_SOURCE_MASKS = [
	[0, 90],
	[208, 104],
	[19, 14]
];

/**
 * @param {number[][]} masks
 * @param {number} size
 * @param {import('./blob.mjs').TerrainStyle} style
 */
function drawSource(masks, size, style) {
	const image = new Raster(masks[0].length * size, masks.length * size);
	masks.forEach((row, y) => row.forEach((mask, x) => image.drawImage(renderBlobTile(mask, size, style), x * size, y * size)));
	return image;
}

/**
 * @param {number} size
 * @param {import('./blob.mjs').TerrainStyle} style
 */
export const drawWangSource = (size, style) => drawSource(WANG_SOURCE_MASKS, size, style);

/**
 * @param {number} size
 * @param {import('./blob.mjs').TerrainStyle} style
 */
export const drawRpgMakerSource = (size, style) => drawSource(RPGMAKER_SOURCE_MASKS, size, style);
