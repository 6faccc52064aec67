// Turns an autotile source drawn in one of the sixteen layouts into the 12 by 4 blob sheet the
// terrain renderer cuts its tiles from, and a preview of a small map painted with it. Works on
// plain RGBA buffers so the editor (through a canvas) and the build-time art scripts (in Node)
// share one generator. Plain JavaScript so those scripts can import it without a compiler.

/**
 * @typedef {{ width: number, height: number, data: Uint8Array | Uint8ClampedArray }} Pixels
 * @typedef {'NW' | 'NE' | 'SW' | 'SE'} Quadrant
 * @typedef {[number, number]} TilePos
 * @typedef {{ output: Pixels, preview: Pixels }} AutotileImages
 */

export const AUTOTILE_LAYOUTS = Object.freeze(
	/** @type {const} */ ([
		'blob',
		'minitiles',
		'basic',
		'basicborder',
		'basicfullborder',
		'basiclongborder',
		'4x4',
		'3x3',
		'4x4plus',
		'3x3plus',
		'5x3',
		'5x2',
		'4x2',
		'rpgmaker',
		'wang',
		'single'
	])
);

/** @typedef {typeof AUTOTILE_LAYOUTS[number]} AutotileLayout */

/** @type {readonly Quadrant[]} */
export const QUADRANTS = Object.freeze(['NW', 'NE', 'SW', 'SE']);
export const SHEET_COLUMNS = 12;
export const SHEET_ROWS = 4;
export const PREVIEW_COLUMNS = 12;
export const PREVIEW_ROWS = 9;
/** The slot no blob tile uses: (10, 1). */
export const EMPTY_SLOT = 22;

/** @param {string} text rows of "a,b,c,d" cells separated by "|", "-" for none */
const parseRows = (text) =>
	text
		.trim()
		.split('\n')
		.map((row) => row.split('|').map((cell) => (cell.trim() === '-' ? null : cell.trim().split(',').map(Number))));

/**
 * Strip tile (0 isolated, 1 vertical run, 2 horizontal run, 3 inner corner, 4 filled) taken for
 * the NW, NE, SW and SE quadrant of every output slot.
 */
export const STRIP_PARTS = parseRows(`
0,0,1,1|0,2,1,3|2,2,3,3|2,0,3,1|4,3,3,3|2,2,3,4|2,2,4,3|3,4,3,3|0,2,1,4|3,3,4,4|2,2,4,4|2,0,4,1
1,1,1,1|1,3,1,3|3,3,3,3|3,1,3,1|1,3,1,4|3,4,4,4|4,3,4,4|3,1,4,1|1,4,1,4|3,4,4,3|-|4,3,4,3
1,1,0,0|1,3,0,2|3,3,2,2|3,1,2,0|1,4,1,3|4,4,3,4|4,4,4,3|4,1,3,1|3,4,3,4|4,4,4,4|4,3,3,4|4,1,4,1
0,0,0,0|0,2,0,2|2,2,2,2|2,0,2,0|3,3,4,3|3,4,2,2|4,3,2,2|3,3,3,4|1,4,0,2|4,4,2,2|4,4,3,3|4,1,2,0`);

/** Tile (x, y) of a 4 by 4 sheet copied whole into every output slot. */
export const SHEET_PARTS = parseRows(`
0,0|1,0|2,0|3,0|2,1|2,0|2,0|2,1|1,0|2,1|2,0|3,0
0,1|1,1|2,1|3,1|1,1|2,1|2,1|3,1|1,1|2,1|-|2,1
0,2|1,2|2,2|3,2|1,1|2,1|2,1|3,1|2,1|2,1|2,1|3,1
0,3|1,3|2,3|3,3|2,1|2,2|2,2|2,1|1,2|2,2|2,1|3,2`);

/** Source tiles of a 3 by 3 block for each tile of the 4 by 4 sheet: one tile, or one per quadrant. */
export const BLOCK_PARTS = parseRows(`
0,0,2,0,0,1,2,1|0,0|1,0|2,0
0,1,2,1,0,1,2,1|0,1|1,1|2,1
0,1,2,1,0,2,2,2|0,2|1,2|2,2
0,0,2,0,0,2,2,2|0,0,0,0,0,2,0,2|1,0,1,0,1,2,1,2|2,0,2,0,2,2,2,2`);

/** Output slots and the quadrants an inner-corner tile replaces in them. */
export const INNER_CORNERS = Object.freeze(
	/** @type {Array<[TilePos, Quadrant[]]>} */ ([
		[[1, 0], ['SE']],
		[[2, 0], ['SW', 'SE']],
		[[3, 0], ['SW']],
		[[1, 1], ['SE', 'NE']],
		[[2, 1], ['NW', 'SW', 'NE', 'SE']],
		[[3, 1], ['NW', 'SW']],
		[[1, 2], ['NE']],
		[[2, 2], ['NW', 'NE']],
		[[3, 2], ['NW']],
		[[4, 0], ['SW', 'NE', 'SE']],
		[[5, 0], ['SW']],
		[[6, 0], ['SE']],
		[[7, 0], ['SW', 'NW', 'SE']],
		[[4, 1], ['NE']],
		[[5, 1], ['NW']],
		[[6, 1], ['NE']],
		[[7, 1], ['NW']],
		[[4, 2], ['SE']],
		[[5, 2], ['SW']],
		[[6, 2], ['SE']],
		[[7, 2], ['SW']],
		[[4, 3], ['NW', 'NE', 'SE']],
		[[5, 3], ['NW']],
		[[6, 3], ['NE']],
		[[7, 3], ['SW', 'NW', 'NE']],
		[[9, 0], ['NW', 'NE']],
		[[11, 1], ['NE', 'SE']],
		[[8, 2], ['NW', 'SW']],
		[[10, 3], ['SW', 'SE']],
		[[9, 1], ['NW', 'SE']],
		[[10, 2], ['NE', 'SW']]
	])
);

/** The preview map: indexes among the 47 blob tiles, -1 for an empty cell. */
export const PREVIEW_CELLS = parseRows(`
-1|-1|0|-1|-1|-1|-1|-1|-1|-1|-1|-1
-1|36|14|38|-1|-1|-1|-1|-1|0|-1|-1
-1|-1|23|-1|-1|-1|-1|-1|-1|16|11|-1
-1|-1|-1|-1|35|-1|36|37|5|17|22|38
8|11|-1|-1|-1|-1|-1|-1|43|45|46|-1
20|34|-1|0|-1|-1|-1|-1|-1|23|-1|-1
20|18|10|9|11|-1|8|11|-1|-1|-1|-1
20|32|32|32|34|-1|43|33|11|-1|-1|-1
43|44|44|44|46|-1|-1|43|46|-1|-1|-1`).map((row) => row.map((cell) => /** @type {number[]} */ (cell)[0]));

/** Tile copies (target from source) that turn a 5 by 2 source into a 5 by 3 one. */
export const FIVE_BY_TWO_TILES = Object.freeze(
	/** @type {Array<[TilePos, TilePos]>} */ ([
		[[4, 1], [3, 0]],
		[[4, 0], [4, 0]],
		[[3, 2], [3, 1]],
		[[4, 2], [4, 1]],
		[[3, 0], [2, 0]],
		[[3, 1], [2, 1]],
		[[0, 0], [0, 0]],
		[[0, 2], [0, 1]],
		[[2, 0], [1, 0]],
		[[2, 2], [1, 1]]
	])
);

/** Then quadrant copies: target tile and each quadrant's source tile. */
export const FIVE_BY_TWO_QUADRANTS = Object.freeze(
	/** @type {Array<[TilePos, Partial<Record<Quadrant, TilePos>>]>} */ ([
		[[1, 0], { NW: [4, 1], NE: [3, 1], SW: [1, 0], SE: [0, 0] }],
		[[1, 2], { SW: [4, 1], SE: [3, 1], NW: [1, 1], NE: [0, 1] }],
		[[0, 1], { SW: [2, 0], NW: [2, 1], SE: [0, 0], NE: [0, 1] }],
		[[2, 1], { SE: [2, 0], NE: [2, 1], SW: [1, 0], NW: [1, 1] }],
		[[1, 1], { SE: [0, 0], SW: [1, 0], NE: [0, 1], NW: [1, 1] }]
	])
);

/** Tile copies that turn a 4 by 2 source into a 5 by 2 one. */
export const FOUR_BY_TWO_TILES = Object.freeze(
	/** @type {Array<[TilePos, TilePos]>} */ ([
		[[0, 0], [0, 0]],
		[[0, 1], [0, 1]],
		[[1, 0], [1, 0]],
		[[1, 1], [1, 1]],
		[[4, 0], [3, 0]],
		[[3, 0], [2, 0]]
	])
);

export const FOUR_BY_TWO_QUADRANTS = Object.freeze(
	/** @type {Array<[TilePos, Partial<Record<Quadrant, TilePos>>]>} */ ([
		[[2, 0], { NW: [2, 0], NE: [2, 0], SW: [2, 1], SE: [2, 1] }],
		[[2, 1], { NW: [2, 1], NE: [2, 1], SW: [2, 0], SE: [2, 0] }],
		[[3, 1], { NW: [2, 0], SW: [2, 0], NE: [3, 1], SE: [3, 1] }],
		[[4, 1], { NW: [3, 1], SW: [3, 1], NE: [2, 0], SE: [2, 0] }]
	])
);

/** Output tile copies of the 5 by 3 layout, after its inner-corner overlay. */
export const FIVE_BY_THREE_TILES = Object.freeze(
	/** @type {Array<[TilePos, TilePos]>} */ ([
		[[0, 0], [3, 0]],
		[[0, 2], [3, 1]],
		[[0, 3], [4, 1]],
		[[1, 3], [3, 2]],
		[[3, 3], [4, 2]]
	])
);

/** Strip tiles of the 2 by 3 layout, built quadrant by quadrant; strip tile 3 is a tile copy. */
export const RPGMAKER_STRIP = Object.freeze(
	/** @type {Array<[number, Record<Quadrant, TilePos>]>} */ ([
		[0, { NW: [0, 1], NE: [1, 1], SW: [0, 2], SE: [1, 2] }],
		[1, { SW: [0, 1], SE: [1, 1], NW: [0, 2], NE: [1, 2] }],
		[2, { NE: [0, 1], NW: [1, 1], SE: [0, 2], SW: [1, 2] }],
		[4, { SE: [0, 1], SW: [1, 1], NE: [0, 2], NW: [1, 2] }]
	])
);

/** Quadrants of the wang strip's inner-corner tile. */
export const WANG_CORNER = Object.freeze(/** @type {Record<Quadrant, TilePos>} */ ({ SE: [3, 0], SW: [4, 0], NE: [3, 1], NW: [4, 1] }));

/** Output tile copies of a wang source wider than 3 tiles: its diagonal pieces. */
export const WANG_DIAGONALS = Object.freeze(
	/** @type {Array<[TilePos, TilePos]>} */ ([
		[[9, 1], [4, 2]],
		[[10, 2], [3, 2]],
		[[6, 2], [3, 0]],
		[[5, 2], [4, 0]],
		[[6, 1], [3, 1]],
		[[5, 1], [4, 1]]
	])
);

/**
 * An empty (transparent) image.
 * @param {number} width
 * @param {number} height
 * @returns {Pixels}
 */
export const blankPixels = (width, height) => ({ width, height, data: new Uint8ClampedArray(width * height * 4) });

/**
 * Copies a rectangle of `src` over `dst` the way a canvas draws: source-over, clipped to both
 * images. Transparent source pixels leave the target as it was.
 * @param {Pixels} src
 * @param {number} sx
 * @param {number} sy
 * @param {number} w
 * @param {number} h
 * @param {Pixels} dst
 * @param {number} dx
 * @param {number} dy
 */
function drawRect(src, sx, sy, w, h, dst, dx, dy) {
	const x0 = Math.max(0, -sx, -dx);
	const y0 = Math.max(0, -sy, -dy);
	const x1 = Math.min(w, src.width - sx, dst.width - dx);
	const y1 = Math.min(h, src.height - sy, dst.height - dy);
	for (let j = y0; j < y1; j++) {
		for (let i = x0; i < x1; i++) {
			const s = ((sy + j) * src.width + sx + i) * 4;
			const d = ((dy + j) * dst.width + dx + i) * 4;
			blendOver(src.data, s, dst.data, d);
		}
	}
}

/**
 * @param {Uint8Array | Uint8ClampedArray} from
 * @param {number} s
 * @param {Uint8Array | Uint8ClampedArray} to
 * @param {number} d
 */
function blendOver(from, s, to, d) {
	const sa = from[s + 3];
	if (sa === 0) return;
	const da = to[d + 3];
	if (sa === 255 || da === 0) {
		to[d] = from[s];
		to[d + 1] = from[s + 1];
		to[d + 2] = from[s + 2];
		to[d + 3] = sa;
		return;
	}
	const keep = (da * (255 - sa)) / 255;
	const alpha = sa + keep;
	for (let c = 0; c < 3; c++) to[d + c] = Math.round((from[s + c] * sa + to[d + c] * keep) / alpha);
	to[d + 3] = Math.round(alpha);
}

/**
 * @param {Pixels} image
 * @param {number} x
 * @param {number} y
 * @param {number} w
 * @param {number} h
 */
function clearRect(image, x, y, w, h) {
	const x0 = Math.max(0, x);
	const x1 = Math.min(image.width, x + w);
	for (let j = Math.max(0, y); j < Math.min(image.height, y + h); j++) {
		if (x1 > x0) image.data.fill(0, (j * image.width + x0) * 4, (j * image.width + x1) * 4);
	}
}

/**
 * Pixel rectangle of a quadrant inside a tile.
 * @param {number} size
 * @param {Quadrant} q
 * @returns {[number, number, number, number]} x, y, width, height
 */
export function quadrantRect(size, q) {
	const h = Math.floor(size / 2);
	const west = q === 'NW' || q === 'SW';
	const north = q === 'NW' || q === 'NE';
	return [west ? 0 : h, north ? 0 : h, west ? h : size - h, north ? h : size - h];
}

/** Drawing between images that share one tile size. */
class Tiles {
	/** @param {number} size */
	constructor(size) {
		this.size = size;
	}

	/**
	 * @param {number} columns
	 * @param {number} rows
	 */
	blank(columns, rows) {
		return blankPixels(columns * this.size, rows * this.size);
	}

	/**
	 * Draws tile `from` of `src` over tile `to` of `dst`, without clearing.
	 * @param {Pixels} src
	 * @param {TilePos} from
	 * @param {Pixels} dst
	 * @param {TilePos} to
	 */
	copyTile(src, from, dst, to) {
		const t = this.size;
		drawRect(src, from[0] * t, from[1] * t, t, t, dst, to[0] * t, to[1] * t);
	}

	/**
	 * Replaces quadrant `q` of tile `to` with the same quadrant of tile `from`.
	 * @param {Pixels} src
	 * @param {TilePos} from
	 * @param {Pixels} dst
	 * @param {TilePos} to
	 * @param {Quadrant} q
	 */
	copyQuadrant(src, from, dst, to, q) {
		const t = this.size;
		const [x, y, w, h] = quadrantRect(t, q);
		clearRect(dst, to[0] * t + x, to[1] * t + y, w, h);
		drawRect(src, from[0] * t + x, from[1] * t + y, w, h, dst, to[0] * t + x, to[1] * t + y);
	}

	/**
	 * @param {Pixels} src
	 * @param {Pixels} dst
	 * @param {TilePos} to
	 * @param {Partial<Record<Quadrant, TilePos>>} quadrants
	 */
	copyQuadrants(src, dst, to, quadrants) {
		for (const q of QUADRANTS) {
			const from = quadrants[q];
			if (from) this.copyQuadrant(src, from, dst, to, q);
		}
	}

	/**
	 * @param {Pixels} src
	 * @param {Pixels} dst
	 * @param {ReadonlyArray<[TilePos, TilePos]>} copies target and source tiles
	 */
	copyTiles(src, dst, copies) {
		for (const [to, from] of copies) this.copyTile(src, from, dst, to);
	}

	/**
	 * Every used slot's quadrants from the strip tiles table A names; `only` keeps one strip tile.
	 * @param {Pixels} strip five tiles in a row
	 * @param {Pixels} out
	 * @param {number} [only]
	 */
	composeStrip(strip, out, only) {
		STRIP_PARTS.forEach((row, y) =>
			row.forEach((parts, x) => {
				if (!parts) return;
				QUADRANTS.forEach((q, i) => {
					if (only === undefined || parts[i] === only) this.copyQuadrant(strip, [parts[i], 0], out, [x, y], q);
				});
			})
		);
	}

	/**
	 * @param {Pixels} sheet a 4 by 4 sheet
	 * @param {Pixels} out
	 */
	remapSheet(sheet, out) {
		SHEET_PARTS.forEach((row, y) =>
			row.forEach((from, x) => {
				if (from) this.copyTile(sheet, [from[0], from[1]], out, [x, y]);
			})
		);
	}

	/**
	 * The 4 by 4 sheet made from the first 3 by 3 tiles of an image, remapped onto `out`.
	 * @param {Pixels} image
	 * @param {Pixels} out
	 */
	expandBlock(image, out) {
		const sheet = this.blank(4, 4);
		BLOCK_PARTS.forEach((row, y) =>
			row.forEach((cell, x) => {
				const parts = /** @type {number[]} */ (cell);
				QUADRANTS.forEach((q, i) => {
					const k = parts.length === 2 ? 0 : i * 2;
					this.copyQuadrant(image, [parts[k], parts[k + 1]], sheet, [x, y], q);
				});
			})
		);
		this.remapSheet(sheet, out);
	}

	/**
	 * @param {Pixels} image
	 * @param {TilePos} corner
	 * @param {Pixels} out
	 */
	overlayInnerCorners(image, corner, out) {
		for (const [slot, quadrants] of INNER_CORNERS) {
			for (const q of quadrants) this.copyQuadrant(image, corner, out, slot, q);
		}
	}

	/**
	 * @param {Pixels} image
	 * @param {Pixels} out
	 */
	fiveByThree(image, out) {
		this.expandBlock(image, out);
		this.overlayInnerCorners(image, [4, 0], out);
		this.copyTiles(image, out, FIVE_BY_THREE_TILES);
	}

	/**
	 * @param {Pixels} source
	 * @param {ReadonlyArray<[TilePos, TilePos]>} tiles
	 * @param {ReadonlyArray<[TilePos, Partial<Record<Quadrant, TilePos>>]>} quadrants
	 * @param {number} columns
	 * @param {number} rows
	 */
	convert(source, tiles, quadrants, columns, rows) {
		const image = this.blank(columns, rows);
		this.copyTiles(source, image, tiles);
		for (const [to, from] of quadrants) this.copyQuadrants(source, image, to, from);
		return image;
	}

	/**
	 * A strip of five tiles copied from `source`.
	 * @param {Pixels} source
	 * @param {TilePos[]} tiles the source tile of each strip tile
	 */
	strip(source, tiles) {
		const strip = this.blank(5, 1);
		tiles.forEach((from, i) => this.copyTile(source, from, strip, [i, 0]));
		return strip;
	}

	/**
	 * Rebuilds strip tiles 1 and 2 as edge bands of source (0,0), shifted so their seams meet.
	 * @param {Pixels} source
	 * @param {Pixels} strip
	 */
	borderBands(source, strip) {
		const t = this.size;
		const q1 = Math.floor(t / 4);
		const q3 = Math.floor((3 * t) / 4);
		const h = Math.floor(t / 2);
		/** @type {Array<[number, number, number]>} source start, target start, length along the band */
		const runs = [
			[q1, q1, q3 - q1],
			[q1, q3, t - q3],
			[q1 + t - q3, 0, q1]
		];
		/**
		 * @param {number} x
		 * @param {number} y
		 * @param {number} w
		 * @param {number} hh
		 * @param {number} sx
		 * @param {number} sy
		 */
		const band = (x, y, w, hh, sx, sy) => {
			clearRect(strip, x, y, w, hh);
			drawRect(source, sx, sy, w, hh, strip, x, y);
		};
		for (const [from, to, length] of runs) {
			for (const [x, w] of [[0, h], [t - h, h]]) band(t + x, to, w, length, x, from);
			for (const [y, hh] of [[0, h], [t - h, h]]) band(2 * t + to, y, length, hh, from, y);
		}
	}

	/**
	 * @param {Pixels} source
	 * @param {Pixels} out
	 */
	wang(source, out) {
		this.expandBlock(source, out);
		const strip = this.blank(5, 1);
		this.copyQuadrants(source, strip, [3, 0], WANG_CORNER);
		this.composeStrip(strip, out, 3);
		if (source.width > 3 * this.size) this.copyTiles(source, out, WANG_DIAGONALS);
	}

	/**
	 * @param {Pixels} source
	 * @param {Pixels} out
	 */
	rpgmaker(source, out) {
		const strip = this.blank(5, 1);
		for (const [tile, from] of RPGMAKER_STRIP) this.copyQuadrants(source, strip, [tile, 0], from);
		this.copyTile(source, [1, 0], strip, [3, 0]);
		this.composeStrip(strip, out);
	}
}

/**
 * Draws a source in its layout onto the cleared output sheet; an unknown layout draws nothing.
 * @param {Tiles} tiles
 * @param {Pixels} source
 * @param {string} layout
 * @param {Pixels} out
 */
function drawLayout(tiles, source, layout, out) {
	/** @type {TilePos} */
	const first = [0, 0];
	/** @type {TilePos} */
	const second = [1, 0];
	switch (layout) {
		case 'blob':
			drawRect(source, 0, 0, out.width, out.height, out, 0, 0);
			return;
		case 'minitiles':
			tiles.composeStrip(source, out);
			return;
		case 'basic':
			tiles.composeStrip(tiles.strip(source, [first, second, second, second, second]), out);
			return;
		case 'basicborder':
		case 'basicfullborder': {
			const strip = tiles.strip(source, [first, second, second, second, second]);
			tiles.borderBands(source, strip);
			if (layout === 'basicfullborder') tiles.copyTile(source, [2, 0], strip, [3, 0]);
			tiles.composeStrip(strip, out);
			return;
		}
		case 'basiclongborder':
			tiles.composeStrip(tiles.strip(source, [first, first, first, first, second]), out);
			return;
		case '4x4':
		case '4x4plus':
			tiles.remapSheet(source, out);
			if (layout === '4x4plus') tiles.overlayInnerCorners(source, [4, 0], out);
			return;
		case '3x3':
		case '3x3plus':
			tiles.expandBlock(source, out);
			if (layout === '3x3plus') tiles.overlayInnerCorners(source, [3, 0], out);
			return;
		case '5x3':
			tiles.fiveByThree(source, out);
			return;
		case '5x2':
		case '4x2': {
			const fiveByTwo = layout === '4x2' ? tiles.convert(source, FOUR_BY_TWO_TILES, FOUR_BY_TWO_QUADRANTS, 5, 2) : source;
			tiles.fiveByThree(tiles.convert(fiveByTwo, FIVE_BY_TWO_TILES, FIVE_BY_TWO_QUADRANTS, 5, 3), out);
			return;
		}
		case 'rpgmaker':
			tiles.rpgmaker(source, out);
			return;
		case 'wang':
			tiles.wang(source, out);
			return;
		case 'single':
			for (let y = 0; y < SHEET_ROWS; y++) for (let x = 0; x < SHEET_COLUMNS; x++) tiles.copyTile(source, first, out, [x, y]);
			return;
	}
}

/**
 * The output slot a preview cell shows: indexes count the 47 blob tiles, so the empty slot is skipped.
 * @param {number} cell
 * @returns {TilePos}
 */
export function previewSlot(cell) {
	const slot = cell >= EMPTY_SLOT ? cell + 1 : cell;
	return [slot % SHEET_COLUMNS, Math.floor(slot / SHEET_COLUMNS)];
}

/**
 * The blob sheet of a source image in a layout, and the preview map painted with it.
 * @param {Pixels} source
 * @param {string} layout
 * @param {number} tileSize a whole number of pixels, at least 1
 * @returns {AutotileImages}
 */
export function composeAutotile(source, layout, tileSize) {
	if (!Number.isInteger(tileSize) || tileSize < 1) throw new RangeError(`Tile size must be a whole number of pixels: ${tileSize}`);
	const tiles = new Tiles(tileSize);
	const output = tiles.blank(SHEET_COLUMNS, SHEET_ROWS);
	drawLayout(tiles, source, layout, output);
	const preview = tiles.blank(PREVIEW_COLUMNS, PREVIEW_ROWS);
	PREVIEW_CELLS.forEach((row, y) =>
		row.forEach((cell, x) => {
			if (cell >= 0) tiles.copyTile(output, previewSlot(cell), preview, [x, y]);
		})
	);
	return { output, preview };
}
