// The "Mirefield" tileset: 16-pixel ground tiles (opaque) and details (transparent) to stamp over
// them. Each tile is drawn by its own small function from a seed, in a fixed grid position that the
// example's maps refer to by name.
import { lattice, seeded, valueNoise } from './random.mjs';
import { Raster, mix, rgba, shade } from './raster.mjs';

/** @typedef {import('./raster.mjs').Rgba} Rgba */
/** @typedef {(r: Raster, rnd: () => number) => void} TileDrawer */

export const TILE = 16;

const GRASS = rgba('#6f9a45');
const GRASS_DARK = rgba('#5a8238');
const GRASS_LIGHT = rgba('#88b055');
const MOSS = rgba('#667d3c');
const MOSS_DARK = rgba('#4f6530');
const WOOD = rgba('#9a6b3f');
const WOOD_DARK = rgba('#6b4526');
const OUTLINE = rgba('#2b2218');

/**
 * Noisy ground that tiles seamlessly with itself (noise wraps every 16 pixels).
 * @param {Raster} r
 * @param {number} seed
 * @param {Rgba} low
 * @param {Rgba} high
 */
function ground(r, seed, low, high) {
	for (let y = 0; y < TILE; y++) {
		for (let x = 0; x < TILE; x++) {
			const n = valueNoise(seed, x, y, 4, 4);
			let c = mix(low, high, n);
			if (lattice(seed + 1, x, y) < 0.06) c = shade(c, 0.12);
			r.set(x, y, c);
		}
	}
}

/**
 * @param {Raster} r
 * @param {() => number} rnd
 * @param {number} count
 * @param {Rgba} colour
 */
function tufts(r, rnd, count, colour) {
	for (let i = 0; i < count; i++) {
		const x = 1 + Math.floor(rnd() * 13);
		const y = 3 + Math.floor(rnd() * 11);
		r.set(x, y, colour);
		r.set(x - 1, y - 1, colour);
		r.set(x + 1, y - 1, colour);
	}
}

/**
 * @param {Raster} r
 * @param {() => number} rnd
 * @param {Rgba} petal
 * @param {number} count
 */
function flowers(r, rnd, petal, count) {
	for (let i = 0; i < count; i++) {
		const x = 2 + Math.floor(rnd() * 12);
		const y = 2 + Math.floor(rnd() * 12);
		r.set(x, y + 1, GRASS_DARK);
		r.set(x - 1, y, petal);
		r.set(x + 1, y, petal);
		r.set(x, y - 1, petal);
		r.set(x, y + 1, petal);
		r.set(x, y, rgba('#fff3b0'));
	}
}

/**
 * @param {Raster} r
 * @param {boolean} vertical boards run across the walkway's direction
 */
function planks(r, vertical) {
	for (let i = 0; i < TILE; i++) {
		for (let j = 0; j < TILE; j++) {
			const [along, across] = vertical ? [j, i] : [i, j];
			const board = Math.floor(along / 4);
			let c = mix(WOOD, shade(WOOD, 0.12), lattice(70 + board, 0, Math.floor(across / 3)));
			if (along % 4 === 3) c = WOOD_DARK;
			if ((across === 2 || across === 13) && along % 4 === 1) c = rgba('#3d2a18');
			r.set(vertical ? across : along, vertical ? along : across, c);
		}
	}
}

/** @type {Array<[string, TileDrawer]>} */
const ROW_GROUND = [
	['grass', (r) => ground(r, 1, GRASS_DARK, GRASS)],
	['grass-tufts', (r, rnd) => (ground(r, 1, GRASS_DARK, GRASS), tufts(r, rnd, 4, GRASS_LIGHT))],
	['grass-daisies', (r, rnd) => (ground(r, 1, GRASS_DARK, GRASS), flowers(r, rnd, rgba('#f4f1e8'), 2))],
	['grass-clover', (r, rnd) => (ground(r, 2, GRASS_DARK, GRASS), tufts(r, rnd, 3, rgba('#4d7a30')))],
	['moss', (r) => ground(r, 3, MOSS_DARK, MOSS)],
	[
		'moss-puddle',
		(r) => {
			ground(r, 3, MOSS_DARK, MOSS);
			r.fillEllipse(3, 5, 10, 6, rgba('#3b3a26'));
			r.fillEllipse(4, 6, 8, 4, rgba('#4f7f86'));
			r.fillRect(6, 7, 3, 1, rgba('#8fc3c4'));
		}
	],
	['moss-tufts', (r, rnd) => (ground(r, 3, MOSS_DARK, MOSS), tufts(r, rnd, 4, rgba('#7d9446')))],
	[
		'flagstone',
		(r) => {
			ground(r, 5, rgba('#8d8a7d'), rgba('#a29f90'));
			r.fillRect(0, 7, 16, 1, rgba('#6c695e'));
			r.fillRect(7, 0, 1, 7, rgba('#6c695e'));
			r.fillRect(11, 8, 1, 8, rgba('#6c695e'));
		}
	]
];

/** @type {Array<[string, TileDrawer]>} */
const ROW_WOOD = [
	['boardwalk-across', (r) => planks(r, false)],
	['boardwalk-along', (r) => planks(r, true)],
	[
		'fence',
		(r) => {
			r.fillRect(0, 6, 16, 2, WOOD);
			r.fillRect(0, 10, 16, 2, WOOD);
			r.fillRect(2, 3, 3, 12, shade(WOOD, -0.1));
			r.fillRect(11, 3, 3, 12, shade(WOOD, -0.1));
			r.outline(OUTLINE);
		}
	],
	[
		'fence-post',
		(r) => {
			r.fillRect(6, 3, 4, 12, shade(WOOD, -0.1));
			r.fillRect(6, 3, 4, 1, shade(WOOD, 0.2));
			r.outline(OUTLINE);
		}
	],
	[
		'stepping-stone',
		(r) => {
			r.fillEllipse(2, 4, 12, 9, rgba('#8b8a80'));
			r.fillEllipse(4, 5, 7, 4, rgba('#a9a89c'));
			r.outline(rgba('#2f3a35'));
		}
	],
	['lily-pad', (r) => lilyPad(r, false)],
	['lily-flower', (r) => lilyPad(r, true)],
	[
		'duckweed',
		(r, rnd) => {
			for (let i = 0; i < 16; i++) r.set(Math.floor(rnd() * 16), Math.floor(rnd() * 16), rgba('#8fbf4a'));
		}
	]
];

/**
 * @param {Raster} r
 * @param {boolean} bloom
 */
function lilyPad(r, bloom) {
	r.fillEllipse(2, 4, 12, 9, rgba('#4f8f3a'));
	r.fillEllipse(4, 5, 8, 6, rgba('#62a648'));
	r.line(8, 8, 12, 5, rgba('#2e5a2a'));
	if (bloom) {
		r.fillEllipse(5, 3, 6, 5, rgba('#f2b8c8'));
		r.fillRect(7, 4, 2, 2, rgba('#ffe27a'));
	}
	r.outline(rgba('#23402a'));
}

/** @type {Array<[string, TileDrawer]>} */
const ROW_DETAILS = [
	['flowers-yellow', (r, rnd) => flowers(r, rnd, rgba('#f2c53d'), 3)],
	['flowers-violet', (r, rnd) => flowers(r, rnd, rgba('#9b6bd1'), 3)],
	[
		'pebbles',
		(r, rnd) => {
			for (let i = 0; i < 4; i++) {
				const x = 2 + Math.floor(rnd() * 11);
				const y = 2 + Math.floor(rnd() * 11);
				r.fillEllipse(x, y, 3, 2, rgba('#a8a496'));
				r.set(x, y, rgba('#c9c5b6'));
			}
		}
	],
	[
		'mushrooms',
		(r) => {
			for (const [x, y] of [[4, 8], [9, 10]]) {
				r.fillRect(x + 1, y + 2, 2, 3, rgba('#efe3c8'));
				r.fillEllipse(x - 1, y, 6, 4, rgba('#c8452f'));
				r.set(x + 1, y + 1, rgba('#ffffff'));
			}
			r.outline(OUTLINE);
		}
	],
	['cattails', (r) => reeds(r, [3, 7, 11], true)],
	['rushes', (r) => reeds(r, [2, 5, 8, 10, 13], false)],
	[
		'log',
		(r) => {
			r.fillRect(1, 6, 14, 6, rgba('#7a5230'));
			r.fillRect(1, 7, 14, 1, rgba('#8f6639'));
			r.fillEllipse(12, 6, 4, 6, rgba('#c49a62'));
			r.set(13, 8, rgba('#8f6639'));
			r.outline(OUTLINE);
		}
	],
	[
		'fireflies',
		(r) => {
			for (const [x, y] of [[3, 4], [11, 3], [7, 9], [13, 12], [4, 13]]) {
				r.set(x, y, rgba('#fff6a8'));
				r.paint(x - 1, y, rgba('#ffe066', 110));
				r.paint(x + 1, y, rgba('#ffe066', 110));
				r.paint(x, y - 1, rgba('#ffe066', 110));
				r.paint(x, y + 1, rgba('#ffe066', 110));
			}
		}
	]
];

/**
 * @param {Raster} r
 * @param {number[]} xs
 * @param {boolean} heads cattail heads on top
 */
function reeds(r, xs, heads) {
	xs.forEach((x, i) => {
		const top = 2 + ((i * 5) % 4);
		r.line(x, 15, x + (i % 2), top, i % 2 ? rgba('#6f8f3a') : rgba('#86a645'));
		if (heads) r.fillRect(x, top, 2, 4, rgba('#6b4226'));
	});
	r.outline(rgba('#26331a'));
}

/** Rows of the tileset, top to bottom. */
const ROWS = [ROW_GROUND, ROW_WOOD, ROW_DETAILS];

/** Tile name to its tile number in a tileset reference (column + row * 100000). */
export const TILE_NUMBERS = Object.freeze(
	Object.fromEntries(ROWS.flatMap((row, y) => row.map(([name], x) => [name, x + y * 100000])))
);

/** The whole tileset image, 8 tiles wide. */
export function drawTileset() {
	const sheet = new Raster(8 * TILE, ROWS.length * TILE);
	ROWS.forEach((row, y) =>
		row.forEach(([name, draw], x) => {
			const tile = new Raster(TILE, TILE);
			draw(tile, seeded(`tile:${name}`));
			sheet.drawImage(tile, x * TILE, y * TILE);
		})
	);
	return sheet;
}
