// Blob auto-tiles drawn straight from a neighbour mask. Every quadrant of a tile is drawn from
// the three neighbours that touch it only (its edge neighbours and the corner between them), so
// quadrants cut from different tiles fit together: that is what lets an autotile source image be
// reassembled into the 12 by 4 sheet, and what lets a test check the reassembly exactly.
import { CLEAR, Raster } from './raster.mjs';

import { BLOB_MASKS, E, N, NE, NW, S, SE, SW, UNUSED_SLOT, W, neighbourMask as maskAt } from '../../engine/logic/blob-sheet.js';

export { BLOB_MASKS, UNUSED_SLOT };

/**
 * The mask of the cell at the origin, from its neighbours at relative offsets.
 * @param {(dx: number, dy: number) => boolean} has
 * @returns {number}
 */
export function neighbourMask(has) {
	return maskAt((x, y) => (x === 0 && y === 0) || has(x, y), 0, 0);
}

/**
 * @typedef {object} TerrainStyle
 * @property {number} inset pixels between a tile's open edge and the terrain's rim
 * @property {number} radius rounding of outer corners
 * @property {(px: number, py: number, depth: number) => import('./raster.mjs').Rgba} paint colour
 *   of a pixel of the tile at `depth` pixels inside the rim (Infinity far inside)
 */

/** @typedef {'full' | 'inner' | 'outer' | 'horizontal' | 'vertical'} QuadrantShape */

/**
 * How one quadrant looks: the horizontal neighbour is west or east, the vertical north or south.
 * @param {boolean} vertical
 * @param {boolean} horizontal
 * @param {boolean} diagonal
 * @returns {QuadrantShape}
 */
function quadrantShape(vertical, horizontal, diagonal) {
	if (vertical && horizontal) return diagonal ? 'full' : 'inner';
	if (vertical) return 'vertical';
	if (horizontal) return 'horizontal';
	return 'outer';
}

/**
 * Distance inside the rim of a pixel at (u, v), measured from the quadrant's outer corner.
 * @param {QuadrantShape} shape
 * @param {number} u
 * @param {number} v
 * @param {TerrainStyle} style
 */
function depthIn(shape, u, v, style) {
	const b = style.inset;
	switch (shape) {
		case 'full':
			return Infinity;
		case 'horizontal':
			return v - b;
		case 'vertical':
			return u - b;
		case 'inner':
			if (u >= b && v >= b) return Math.hypot(u - b, v - b);
			return u >= b ? u - b : v >= b ? v - b : Math.max(u - b, v - b);
		case 'outer': {
			const c = b + style.radius;
			if (u < c && v < c) return style.radius - Math.hypot(c - u, c - v);
			return Math.min(u, v) - b;
		}
	}
}

/**
 * One tile of a terrain for a neighbour mask.
 * @param {number} mask
 * @param {number} size tile edge in pixels
 * @param {TerrainStyle} style
 * @returns {Raster}
 */
export function renderBlobTile(mask, size, style) {
	const tile = new Raster(size, size);
	const half = Math.floor(size / 2);
	const has = (/** @type {number} */ bit) => (mask & bit) !== 0;
	for (let py = 0; py < size; py++) {
		for (let px = 0; px < size; px++) {
			const west = px < half;
			const north = py < half;
			const vertical = has(north ? N : S);
			const horizontal = has(west ? W : E);
			const diagonal = has(north ? (west ? NW : NE) : west ? SW : SE);
			const u = west ? px + 0.5 : size - px - 0.5;
			const v = north ? py + 0.5 : size - py - 0.5;
			const depth = depthIn(quadrantShape(vertical, horizontal, diagonal), u, v, style);
			tile.set(px, py, depth < 0 ? CLEAR : style.paint(px, py, depth));
		}
	}
	return tile;
}

/**
 * The 12 by 4 blob sheet of a terrain, slot 22 left transparent.
 * @param {number} size
 * @param {TerrainStyle} style
 * @returns {Raster}
 */
export function renderBlobSheet(size, style) {
	const sheet = new Raster(12 * size, 4 * size);
	BLOB_MASKS.forEach((mask, index) => {
		if (mask === null) return;
		sheet.drawImage(renderBlobTile(mask, size, style), (index % 12) * size, Math.floor(index / 12) * size);
	});
	return sheet;
}

/**
 * Sheet slot of a mask, or -1 for masks the corner rule never produces.
 * @param {number} mask
 */
export const slotOfMask = (mask) => BLOB_MASKS.indexOf(mask);
