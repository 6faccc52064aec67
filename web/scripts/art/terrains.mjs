// Looks of the auto-tiled terrains: each paints a pixel from its place in the tile and its depth
// inside the terrain's rim. Textures depend on the in-tile position only, which keeps quadrants
// interchangeable between tiles (see blob.mjs).
import { lattice, valueNoise } from './random.mjs';
import { mix, rgba, shade } from './raster.mjs';

/** @typedef {import('./blob.mjs').TerrainStyle} TerrainStyle */

/** Neutral greys for cells whose terrain is missing: plainly a placeholder, still readable. */
export const greyTerrain = /** @type {TerrainStyle} */ ({
	inset: 1,
	radius: 3,
	paint(px, py, depth) {
		if (depth < 1) return rgba('#3c3c3c');
		if (depth < 2.5) return rgba('#8c8c8c');
		const checker = (Math.floor(px / 4) + Math.floor(py / 4)) % 2 === 0;
		return rgba(checker ? '#6e6e6e' : '#646464');
	}
});

/** Dark rims and light insides, as the autotile wizard explains its layouts. */
export const sampleTerrain = /** @type {TerrainStyle} */ ({
	inset: 2,
	radius: 3,
	paint(px, py, depth) {
		if (depth < 1) return rgba('#1f2630');
		if (depth < 3) return rgba('#4a5a6e');
		const fleck = lattice(11, px, py) < 0.08;
		return rgba(fleck ? '#d6dfe6' : '#eef2f4');
	}
});

const WATER = rgba('#2e6b78');
const WATER_DEEP = rgba('#24566a');
const WATER_GLINT = rgba('#7fc0c4');

/** Fen water with a muddy bank. */
export const waterTerrain = /** @type {TerrainStyle} */ ({
	inset: 2,
	radius: 4,
	paint(px, py, depth) {
		if (depth < 1) return rgba('#3a2c1c');
		if (depth < 2.2) return mix(rgba('#6e5434'), rgba('#7d6440'), lattice(3, px, py));
		if (depth < 3.2) return rgba('#4d8f8c');
		const n = valueNoise(21, px, py, 4, 4);
		let c = mix(WATER_DEEP, WATER, n);
		// Short horizontal glints read as ripples at 16 pixels.
		const ripple = (py % 6 === 2 && (px + py) % 8 < 3) || (py % 6 === 5 && (px + 4 + py) % 9 < 2);
		if (ripple && depth > 4) c = mix(c, WATER_GLINT, 0.7);
		return c;
	}
});

/** A trodden dirt path with a grassy fringe, drawn to lie over grass. */
export const pathTerrain = /** @type {TerrainStyle} */ ({
	inset: 2,
	radius: 4,
	paint(px, py, depth) {
		if (depth < 1) return rgba('#4d6b2f');
		if (depth < 2) return rgba('#6b5030');
		const n = valueNoise(5, px, py, 4, 4);
		let c = mix(rgba('#a8875a'), rgba('#b99a6a'), n);
		const r = lattice(8, px, py);
		if (r < 0.05) c = rgba('#d9c69a');
		else if (r < 0.09) c = shade(c, -0.25);
		return c;
	}
});
