import { describe, expect, it } from 'vitest';
import { BLOB_MASKS, E, N, NE, NW, S, SE, SW, W, neighbourMask } from '../../../engine/logic/blob-sheet.js';
import {
	AUTOTILE_LAYOUTS,
	BLOCK_PARTS,
	EMPTY_SLOT,
	FIVE_BY_THREE_TILES,
	FIVE_BY_TWO_QUADRANTS,
	FIVE_BY_TWO_TILES,
	FOUR_BY_TWO_QUADRANTS,
	FOUR_BY_TWO_TILES,
	INNER_CORNERS,
	PREVIEW_CELLS,
	QUADRANTS,
	RPGMAKER_STRIP,
	SHEET_PARTS,
	STRIP_PARTS,
	WANG_CORNER,
	WANG_DIAGONALS,
	composeAutotile,
	type Pixels,
	type Quadrant,
	type TilePos
} from './compose.js';

// The oracle pulls each pixel back to where it comes from, instead of pushing tiles around as the
// generator does. Fixtures hold only opaque and fully transparent pixels, so "drawn over" means
// "the upper pixel unless it is transparent".
type Px = readonly [number, number, number, number] | null;
type Img = (x: number, y: number) => Px;

/** Pixels encode their own position; `holes` leaves a scatter of them transparent. */
function fixture(columns: number, rows: number, size: number, holes = false): Pixels {
	const width = columns * size;
	const height = rows * size;
	const data = new Uint8ClampedArray(width * height * 4);
	for (let y = 0; y < height; y++) {
		for (let x = 0; x < width; x++) {
			if (holes && (x * 7 + y * 3) % 5 === 0) continue;
			data.set([x & 255, y & 255, 0x80 | (x >> 8) | ((y >> 8) << 3), 255], (y * width + x) * 4);
		}
	}
	return { width, height, data };
}

const reader =
	(p: Pixels): Img =>
	(x, y) => {
		if (x < 0 || y < 0 || x >= p.width || y >= p.height) return null;
		const i = (y * p.width + x) * 4;
		return p.data[i + 3] === 0 ? null : [p.data[i], p.data[i + 1], p.data[i + 2], p.data[i + 3]];
	};

function oracleFor(layout: string, source: Pixels, t: number): { output: Img; preview: Img } {
	const h = Math.floor(t / 2);
	const src = reader(source);
	const quadrantAt = (lx: number, ly: number): number => (ly < h ? 0 : 2) + (lx < h ? 0 : 1);
	const at = (img: Img, [tx, ty]: TilePos | number[], lx: number, ly: number) => img(tx * t + lx, ty * t + ly);
	/** A tiled image: `pick` gets the tile, the position inside it and its quadrant index. */
	const tiled =
		(columns: number, rows: number, pick: (tx: number, ty: number, lx: number, ly: number, q: number) => Px): Img =>
		(x, y) =>
			x < 0 || y < 0 || x >= columns * t || y >= rows * t
				? null
				: pick(Math.floor(x / t), Math.floor(y / t), x % t, y % t, quadrantAt(x % t, y % t));
	const over = (top: Px, below: Px): Px => top ?? below;
	const quadrantsOf = (q: Partial<Record<Quadrant, TilePos>>) => QUADRANTS.map((name) => q[name]);

	const stripCompose = (strip: Img): Img =>
		tiled(12, 4, (tx, ty, lx, ly, q) => {
			const parts = STRIP_PARTS[ty][tx];
			return parts ? at(strip, [parts[q], 0], lx, ly) : null;
		});
	const remap = (sheet: Img): Img =>
		tiled(12, 4, (tx, ty, lx, ly) => {
			const from = SHEET_PARTS[ty][tx];
			return from ? at(sheet, from, lx, ly) : null;
		});
	const expand = (image: Img): Img =>
		remap(
			tiled(4, 4, (tx, ty, lx, ly, q) => {
				const parts = BLOCK_PARTS[ty][tx]!;
				return parts.length === 2 ? at(image, parts, lx, ly) : at(image, parts.slice(q * 2, q * 2 + 2), lx, ly);
			})
		);
	const innerCorners = (below: Img, image: Img, corner: TilePos): Img =>
		tiled(12, 4, (tx, ty, lx, ly, q) => {
			const listed = INNER_CORNERS.find(([[sx, sy]]) => sx === tx && sy === ty);
			return listed?.[1].includes(QUADRANTS[q]) ? at(image, corner, lx, ly) : below(tx * t + lx, ty * t + ly);
		});
	const tileCopies = (below: Img, image: Img, copies: ReadonlyArray<[TilePos, TilePos]>, columns = 12, rows = 4): Img =>
		tiled(columns, rows, (tx, ty, lx, ly) => {
			const copy = copies.findLast(([[dx, dy]]) => dx === tx && dy === ty);
			const under = below(tx * t + lx, ty * t + ly);
			return copy ? over(at(image, copy[1], lx, ly), under) : under;
		});
	const quadrantCopies = (below: Img, image: Img, copies: ReadonlyArray<[TilePos, Partial<Record<Quadrant, TilePos>>]>, columns: number, rows: number): Img =>
		tiled(columns, rows, (tx, ty, lx, ly, q) => {
			const copy = copies.findLast(([[dx, dy], from]) => dx === tx && dy === ty && quadrantsOf(from)[q]);
			return copy ? at(image, quadrantsOf(copy[1])[q]!, lx, ly) : below(tx * t + lx, ty * t + ly);
		});
	const none: Img = () => null;
	const stripOf = (tiles: TilePos[]): Img => tiled(5, 1, (tx, _ty, lx, ly) => at(src, tiles[tx], lx, ly));
	const fiveByThree = (image: Img): Img => tileCopies(innerCorners(expand(image), image, [4, 0]), image, FIVE_BY_THREE_TILES);
	const fromFiveByTwo = (image: Img): Img =>
		fiveByThree(quadrantCopies(tileCopies(none, image, FIVE_BY_TWO_TILES, 5, 3), image, FIVE_BY_TWO_QUADRANTS, 5, 3));
	// Strip tiles 1 and 2 of the border layouts: bands of source (0,0) with their middle kept and
	// the outer quarters rotated, across rows (tile 1) or columns (tile 2).
	const bandOffset = (v: number): number => {
		const q1 = Math.floor(t / 4);
		const q3 = Math.floor((3 * t) / 4);
		if (v >= q3) return q1 + v - q3;
		return v < q1 ? q1 + t - q3 + v : v;
	};
	const inBand = (v: number) => v < h || v >= t - h;
	const bordered = (base: Img): Img =>
		tiled(5, 1, (tx, _ty, lx, ly) => {
			if (tx === 1 && inBand(lx)) return src(lx, bandOffset(ly));
			if (tx === 2 && inBand(ly)) return src(bandOffset(lx), ly);
			return at(base, [tx, 0], lx, ly);
		});
	const first: TilePos = [0, 0];
	const second: TilePos = [1, 0];
	const basicStrip = stripOf([first, second, second, second, second]);

	const outputs: Record<string, () => Img> = {
		blob: () => tiled(12, 4, (tx, ty, lx, ly) => at(src, [tx, ty], lx, ly)),
		minitiles: () => stripCompose(src),
		basic: () => stripCompose(basicStrip),
		basicborder: () => stripCompose(bordered(basicStrip)),
		basicfullborder: () => {
			const strip = bordered(basicStrip);
			return stripCompose(tiled(5, 1, (tx, _ty, lx, ly) => (tx === 3 ? over(at(src, [2, 0], lx, ly), at(strip, [3, 0], lx, ly)) : at(strip, [tx, 0], lx, ly))));
		},
		basiclongborder: () => stripCompose(stripOf([first, first, first, first, second])),
		'4x4': () => remap(src),
		'3x3': () => expand(src),
		'4x4plus': () => innerCorners(remap(src), src, [4, 0]),
		'3x3plus': () => innerCorners(expand(src), src, [3, 0]),
		'5x3': () => fiveByThree(src),
		'5x2': () => fromFiveByTwo(src),
		'4x2': () => fromFiveByTwo(quadrantCopies(tileCopies(none, src, FOUR_BY_TWO_TILES, 5, 2), src, FOUR_BY_TWO_QUADRANTS, 5, 2)),
		rpgmaker: () => {
			const strip = tiled(5, 1, (tx, _ty, lx, ly, q) => {
				if (tx === 3) return at(src, [1, 0], lx, ly);
				const tile = RPGMAKER_STRIP.find(([i]) => i === tx)!;
				return at(src, quadrantsOf(tile[1])[q]!, lx, ly);
			});
			return stripCompose(strip);
		},
		wang: () => {
			const corner = tiled(12, 4, (tx, ty, lx, ly, q) => {
				const parts = STRIP_PARTS[ty][tx];
				const below = expand(src)(tx * t + lx, ty * t + ly);
				return parts?.[q] === 3 ? at(src, quadrantsOf(WANG_CORNER)[q]!, lx, ly) : below;
			});
			return source.width > 3 * t ? tileCopies(corner, src, WANG_DIAGONALS) : corner;
		},
		single: () => tiled(12, 4, (_tx, _ty, lx, ly) => at(src, first, lx, ly))
	};
	const output = outputs[layout]?.() ?? none;
	const preview = tiled(12, 9, (tx, ty, lx, ly) => {
		const cell = PREVIEW_CELLS[ty][tx];
		if (cell < 0) return null;
		const slot = cell >= EMPTY_SLOT ? cell + 1 : cell;
		return at(output, [slot % 12, Math.floor(slot / 12)], lx, ly);
	});
	return { output, preview };
}

function expectMatches(actual: Pixels, expected: Img, columns: number, rows: number, t: number) {
	expect([actual.width, actual.height]).toEqual([columns * t, rows * t]);
	const wrong: string[] = [];
	const got = reader(actual);
	for (let y = 0; y < actual.height && wrong.length < 5; y++) {
		for (let x = 0; x < actual.width && wrong.length < 5; x++) {
			const a = got(x, y);
			const e = expected(x, y);
			if (String(a) !== String(e)) wrong.push(`(${x},${y}) got ${String(a)} expected ${String(e)}`);
		}
	}
	expect(wrong).toEqual([]);
}

const tileOf = (p: Pixels, [tx, ty]: TilePos, t: number): number[] => {
	const out: number[] = [];
	for (let y = 0; y < t; y++) out.push(...p.data.subarray(((ty * t + y) * p.width + tx * t) * 4, ((ty * t + y) * p.width + tx * t + t) * 4));
	return out;
};

describe('autotile composition', () => {
	const cases = AUTOTILE_LAYOUTS.flatMap((layout) =>
		[16, 10].flatMap((size) => [
			[layout, size, 'whole', fixture(12, 4, size)] as const,
			[layout, size, 'with holes', fixture(12, 4, size, true)] as const,
			[layout, size, 'one tile', fixture(1, 1, size)] as const
		])
	);

	it.each(cases)('draws %s at %i px from a %s source as the per-pixel oracle does', (layout, size, _name, source) => {
		const { output, preview } = composeAutotile(source, layout, size);
		const oracle = oracleFor(layout, source, size);
		expectMatches(output, oracle.output, 12, 4, size);
		expectMatches(preview, oracle.preview, 12, 9, size);
	});

	it.each(AUTOTILE_LAYOUTS.map((layout) => [layout]))('leaves the unused slot to "single" and "blob" only: %s', (layout) => {
		const size = 10;
		const source = fixture(12, 4, size);
		const slot = tileOf(composeAutotile(source, layout, size).output, [10, 1], size);
		const expected =
			layout === 'single' ? tileOf(source, [0, 0], size) : layout === 'blob' ? tileOf(source, [10, 1], size) : new Array(size * size * 4).fill(0);
		expect(slot).toEqual(expected);
	});

	it('draws nothing for an unknown layout, in images of the right sizes', () => {
		const { output, preview } = composeAutotile(fixture(12, 4, 16), 'hexagons', 16);
		expect([output.width, output.height, preview.width, preview.height]).toEqual([192, 64, 192, 144]);
		expect(output.data.some((v) => v !== 0) || preview.data.some((v) => v !== 0)).toBe(false);
	});

	it('fills exactly the preview cells of the made-up map', () => {
		const size = 8;
		const { preview } = composeAutotile(fixture(1, 1, size), 'single', size);
		const filled = PREVIEW_CELLS.map((row, y) => row.map((_, x) => tileOf(preview, [x, y], size).some((v) => v !== 0)));
		expect(filled).toEqual(PREVIEW_CELLS.map((row) => row.map((cell) => cell >= 0)));
	});

	it('turns a 3 by 3 wang source into the "3x3" sheet with the inner-corner quadrants cleared', () => {
		const size = 16;
		const source = fixture(3, 3, size);
		const wang = composeAutotile(source, 'wang', size).output;
		const block = composeAutotile(source, '3x3', size).output;
		const h = size / 2;
		for (let y = 0; y < 64; y++) {
			for (let x = 0; x < 192; x++) {
				const parts = STRIP_PARTS[Math.floor(y / size)][Math.floor(x / size)];
				const q = ((y % size) < h ? 0 : 2) + ((x % size) < h ? 0 : 1);
				const i = (y * 192 + x) * 4;
				const expected = parts?.[q] === 3 ? [0, 0, 0, 0] : [...block.data.subarray(i, i + 4)];
				if (String([...wang.data.subarray(i, i + 4)]) !== String(expected)) expect.fail(`pixel (${x},${y})`);
			}
		}
		expect(wang.data.some((v) => v !== 0)).toBe(true);
	});

	it('refuses a tile size that is not a whole number of pixels', () => {
		for (const size of [0, -4, 2.5, Number.NaN]) expect(() => composeAutotile(fixture(1, 1, 4), 'basic', size)).toThrow(RangeError);
	});
});

// The tables are checked against the blob masks the renderer uses, so a mistyped cell shows.
describe('autotile tables', () => {
	const corners: Record<Quadrant, [number, number, number]> = { NW: [N, W, NW], NE: [N, E, NE], SW: [S, W, SW], SE: [S, E, SE] };
	const maskOf = (x: number, y: number) => BLOB_MASKS[x + 12 * y];

	it('takes each slot quadrant from the strip tile its neighbours call for', () => {
		const expected = [0, 1, 2, 3].map((y) =>
			Array.from({ length: 12 }, (_, x) => {
				const mask = maskOf(x, y);
				if (mask === null) return null;
				return QUADRANTS.map((q) => {
					const [vertical, horizontal, diagonal] = corners[q];
					const v = (mask & vertical) !== 0;
					const hz = (mask & horizontal) !== 0;
					if (v && hz) return mask & diagonal ? 4 : 3;
					return v ? 1 : hz ? 2 : 0;
				});
			})
		);
		expect(STRIP_PARTS).toEqual(expected);
	});

	it('replaces exactly the inner-corner quadrants', () => {
		const listed = INNER_CORNERS.map(([[x, y], qs]) => `${x},${y}:${[...qs].sort().join(' ')}`).sort();
		const expected: string[] = [];
		STRIP_PARTS.forEach((row, y) =>
			row.forEach((parts, x) => {
				const qs = QUADRANTS.filter((_, i) => parts?.[i] === 3);
				if (qs.length) expected.push(`${x},${y}:${[...qs].sort().join(' ')}`);
			})
		);
		expect(listed).toEqual(expected.sort());
	});

	it('paints the preview map with the tile each cell\'s neighbours call for', () => {
		const present = (x: number, y: number) => (PREVIEW_CELLS[y]?.[x] ?? -1) >= 0;
		PREVIEW_CELLS.forEach((row, y) =>
			row.forEach((cell, x) => {
				if (cell < 0) return;
				const slot = cell >= EMPTY_SLOT ? cell + 1 : cell;
				expect([x, y, maskOf(slot % 12, Math.floor(slot / 12))]).toEqual([x, y, neighbourMask(present, x, y)]);
			})
		);
	});
});
