// Blob auto-tiles drawn straight from a neighbour mask. Every quadrant of a tile is drawn from
// the three neighbours that touch it only (its edge neighbours and the corner between them), so
// quadrants cut from different tiles fit together: that is what lets an autotile source image be
// reassembled into the 12 by 4 sheet, and what lets a test check the reassembly exactly.
import { CLEAR, Raster } from './raster.mjs';

export const NE = 1;
export const N = 2;
export const NW = 4;
export const W = 8;
export const E = 16;
export const SW = 32;
export const S = 64;
export const SE = 128;

/** Neighbour mask drawn in each of the 48 sheet slots (row-major, 12 per row); slot 22 is unused. */
export const BLOB_MASKS = Object.freeze([
	64, 80, 88, 72, 94, 216, 120, 91, 208, 250, 248, 104,
	66, 82, 90, 74, 210, 251, 254, 106, 211, 123, null, 126,
	2, 18, 26, 10, 83, 223, 127, 78, 219, 255, 222, 110,
	0, 16, 24, 8, 122, 27, 30, 218, 19, 31, 95, 14
]);

export const UNUSED_SLOT = 22;

/**
 * The mask a cell gets from its neighbours: a corner counts only when both edges beside it do.
 * @param {(dx: number, dy: number) => boolean} has
 * @returns {number}
 */
export function neighbourMask(has) {
	const n = has(0, -1);
	const w = has(-1, 0);
	const e = has(1, 0);
	const s = has(0, 1);
	let mask = (n ? N : 0) | (w ? W : 0) | (e ? E : 0) | (s ? S : 0);
	if (n && e && has(1, -1)) mask |= NE;
	if (n && w && has(-1, -1)) mask |= NW;
	if (s && w && has(-1, 1)) mask |= SW;
	if (s && e && has(1, 1)) mask |= SE;
	return mask;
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
