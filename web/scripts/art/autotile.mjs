// Autotile sources in the "wang" and "rpgmaker" layouts, and the generator that reassembles a
// source into the 12 by 4 blob sheet the terrain renderer cuts its tiles from. The generator does
// what the editor's autotile wizard does in the browser, so the example ships a sheet that the
// editor would also have produced from the same source.
import { renderBlobTile } from './blob.mjs';
import { Raster } from './raster.mjs';

/** @typedef {'NW' | 'NE' | 'SW' | 'SE'} Quadrant */
/** @typedef {[number, number]} TilePos */

/** @type {Quadrant[]} */
const QUADRANTS = ['NW', 'NE', 'SW', 'SE'];
const UNUSED = /** @type {TilePos} */ ([10, 1]);

/** @param {string} text rows of "a,b,c,d" cells separated by "|", "-" for none */
const parseRows = (text) =>
	text
		.trim()
		.split('\n')
		.map((row) => row.split('|').map((cell) => (cell.trim() === '-' ? null : cell.trim().split(',').map(Number))));

// Strip tile (0 isolated, 1 vertical run, 2 horizontal run, 3 inner corners, 4 filled) taken for
// the NW, NE, SW and SE quadrant of every output slot.
const STRIP_PARTS = parseRows(`
0,0,1,1|0,2,1,3|2,2,3,3|2,0,3,1|4,3,3,3|2,2,3,4|2,2,4,3|3,4,3,3|0,2,1,4|3,3,4,4|2,2,4,4|2,0,4,1
1,1,1,1|1,3,1,3|3,3,3,3|3,1,3,1|1,3,1,4|3,4,4,4|4,3,4,4|3,1,4,1|1,4,1,4|3,4,4,3|-|4,3,4,3
1,1,0,0|1,3,0,2|3,3,2,2|3,1,2,0|1,4,1,3|4,4,3,4|4,4,4,3|4,1,3,1|3,4,3,4|4,4,4,4|4,3,3,4|4,1,4,1
0,0,0,0|0,2,0,2|2,2,2,2|2,0,2,0|3,3,4,3|3,4,2,2|4,3,2,2|3,3,3,4|1,4,0,2|4,4,2,2|4,4,3,3|4,1,2,0`);

// Tile (x, y) of a 4 by 4 sheet copied whole into every output slot.
const SHEET_PARTS = parseRows(`
0,0|1,0|2,0|3,0|2,1|2,0|2,0|2,1|1,0|2,1|2,0|3,0
0,1|1,1|2,1|3,1|1,1|2,1|2,1|3,1|1,1|2,1|-|2,1
0,2|1,2|2,2|3,2|1,1|2,1|2,1|3,1|2,1|2,1|2,1|3,1
0,3|1,3|2,3|3,3|2,1|2,2|2,2|2,1|1,2|2,2|2,1|3,2`);

// Source tiles of a 3 by 3 block for each tile of the 4 by 4 sheet: one tile, or one per quadrant.
const BLOCK_PARTS = parseRows(`
0,0,2,0,0,1,2,1|0,0|1,0|2,0
0,1,2,1,0,1,2,1|0,1|1,1|2,1
0,1,2,1,0,2,2,2|0,2|1,2|2,2
0,0,2,0,0,2,2,2|0,0,0,0,0,2,0,2|1,0,1,0,1,2,1,2|2,0,2,0,2,2,2,2`);

/**
 * @param {number} size
 * @param {Quadrant} q
 * @returns {[number, number, number, number]} x, y, width, height inside a tile
 */
function quadrantRect(size, q) {
	const h = Math.floor(size / 2);
	const west = q === 'NW' || q === 'SW';
	const north = q === 'NW' || q === 'NE';
	return [west ? 0 : h, north ? 0 : h, west ? h : size - h, north ? h : size - h];
}

/**
 * Draws tile `from` of `src` over tile `to` of `dst`, without clearing.
 * @param {Raster} src
 * @param {TilePos} from
 * @param {Raster} dst
 * @param {TilePos} to
 * @param {number} size
 */
function tileCopy(src, from, dst, to, size) {
	dst.drawFrom(src, from[0] * size, from[1] * size, size, size, to[0] * size, to[1] * size);
}

/**
 * Replaces one quadrant of tile `to` with the same quadrant of tile `from`.
 * @param {Raster} src
 * @param {TilePos} from
 * @param {Raster} dst
 * @param {TilePos} to
 * @param {Quadrant} q
 * @param {number} size
 */
function quadrantCopy(src, from, dst, to, q, size) {
	const [x, y, w, h] = quadrantRect(size, q);
	dst.clearRect(to[0] * size + x, to[1] * size + y, w, h);
	dst.drawFrom(src, from[0] * size + x, from[1] * size + y, w, h, to[0] * size + x, to[1] * size + y);
}

/**
 * @param {(slot: TilePos, parts: number[]) => void} visit
 */
function eachSlot(visit) {
	for (let y = 0; y < 4; y++) {
		for (let x = 0; x < 12; x++) {
			const parts = STRIP_PARTS[y][x];
			if (parts) visit([x, y], parts);
		}
	}
}

/**
 * @param {Raster} strip five tiles in a row
 * @param {Raster} out
 * @param {number} size
 */
function composeStrip(strip, out, size) {
	eachSlot((slot, parts) => QUADRANTS.forEach((q, i) => quadrantCopy(strip, [parts[i], 0], out, slot, q, size)));
}

/**
 * Only the quadrants that come from the inner-corner strip tile, over what the slots hold.
 * @param {Raster} strip
 * @param {Raster} out
 * @param {number} size
 */
function overlayCorners(strip, out, size) {
	eachSlot((slot, parts) =>
		QUADRANTS.forEach((q, i) => {
			if (parts[i] === 3) quadrantCopy(strip, [3, 0], out, slot, q, size);
		})
	);
}

/**
 * @param {Raster} sheet a 4 by 4 sheet
 * @param {Raster} out
 * @param {number} size
 */
function remapSheet(sheet, out, size) {
	for (let y = 0; y < 4; y++) {
		for (let x = 0; x < 12; x++) {
			const from = SHEET_PARTS[y][x];
			if (from && !(x === UNUSED[0] && y === UNUSED[1])) tileCopy(sheet, [from[0], from[1]], out, [x, y], size);
		}
	}
}

/**
 * The 4 by 4 sheet made from the first 3 by 3 tiles of an image.
 * @param {Raster} image
 * @param {number} size
 */
function expandBlock(image, size) {
	const sheet = new Raster(4 * size, 4 * size);
	for (let y = 0; y < 4; y++) {
		for (let x = 0; x < 4; x++) {
			const parts = /** @type {number[]} */ (BLOCK_PARTS[y][x]);
			QUADRANTS.forEach((q, i) => {
				const k = parts.length === 2 ? 0 : i * 2;
				quadrantCopy(image, [parts[k], parts[k + 1]], sheet, [x, y], q, size);
			});
		}
	}
	return sheet;
}

/**
 * @param {Raster} source
 * @param {number} size
 * @param {Raster} out
 */
function generateWang(source, size, out) {
	remapSheet(expandBlock(source, size), out, size);
	const strip = new Raster(5 * size, size);
	quadrantCopy(source, [3, 0], strip, [3, 0], 'SE', size);
	quadrantCopy(source, [4, 0], strip, [3, 0], 'SW', size);
	quadrantCopy(source, [3, 1], strip, [3, 0], 'NE', size);
	quadrantCopy(source, [4, 1], strip, [3, 0], 'NW', size);
	overlayCorners(strip, out, size);
	if (source.width > 3 * size) {
		/** @type {Array<[TilePos, TilePos]>} */
		const diagonals = [
			[[9, 1], [4, 2]],
			[[10, 2], [3, 2]],
			[[6, 2], [3, 0]],
			[[5, 2], [4, 0]],
			[[6, 1], [3, 1]],
			[[5, 1], [4, 1]]
		];
		for (const [to, from] of diagonals) tileCopy(source, from, out, to, size);
	}
}

/**
 * @param {Raster} source
 * @param {number} size
 * @param {Raster} out
 */
function generateRpgMaker(source, size, out) {
	const strip = new Raster(5 * size, size);
	/** @type {Array<[number, Record<Quadrant, TilePos>]>} */
	const pieces = [
		[0, { NW: [0, 1], NE: [1, 1], SW: [0, 2], SE: [1, 2] }],
		[1, { SW: [0, 1], SE: [1, 1], NW: [0, 2], NE: [1, 2] }],
		[2, { NE: [0, 1], NW: [1, 1], SE: [0, 2], SW: [1, 2] }],
		[4, { SE: [0, 1], SW: [1, 1], NE: [0, 2], NW: [1, 2] }]
	];
	for (const [tile, from] of pieces) {
		for (const q of QUADRANTS) quadrantCopy(source, from[q], strip, [tile, 0], q, size);
	}
	tileCopy(source, [1, 0], strip, [3, 0], size);
	composeStrip(strip, out, size);
}

/**
 * The 12 by 4 blob sheet of a source image in the given layout.
 * @param {Raster} source
 * @param {'wang' | 'rpgmaker'} mode
 * @param {number} size tile edge in pixels
 * @returns {Raster}
 */
export function generateAutotileSheet(source, mode, size) {
	const out = new Raster(12 * size, 4 * size);
	if (mode === 'wang') generateWang(source, size, out);
	else if (mode === 'rpgmaker') generateRpgMaker(source, size, out);
	else throw new Error(`Unsupported autotile layout: ${mode}`);
	return out;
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
