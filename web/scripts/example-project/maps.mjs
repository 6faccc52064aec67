// The two maps of Mirefield, drawn as text: one character per 16-pixel cell. The legend turns a
// character into a ground tile, an auto-tiled terrain, a detail tile stamped on top, and whether
// the player may walk there.
import { TILE_NUMBERS } from '../art/tiles.mjs';
import { seeded } from '../art/random.mjs';

/** @typedef {import('../../story/types').TerrainLayer} TerrainLayer */
/** @typedef {import('../../story/types').MapCollisionRecord} MapCollisionRecord */
/** @typedef {import('./actions.mjs').IdMaker} IdMaker */

export const TILE_SIZE = 16;
export const TILESET_ID = 'mirefield-tiles';
export const WATER_ID = 'fen-water';
export const PATH_ID = 'village-path';

/**
 * @typedef {object} Cell
 * @property {string} [ground] ground tile; the map's ground mix when absent
 * @property {string} [terrain] autotile id
 * @property {string} [detail] tile stamped on the top layer
 * @property {boolean} [blocked]
 */

/** @type {Record<string, Cell>} */
const LEGEND = {
	'.': {},
	',': {},
	u: { ground: 'moss-puddle' },
	'~': { terrain: WATER_ID, blocked: true },
	l: { terrain: WATER_ID, detail: 'lily-pad', blocked: true },
	o: { terrain: WATER_ID, detail: 'lily-flower', blocked: true },
	d: { terrain: WATER_ID, detail: 'duckweed', blocked: true },
	b: { terrain: WATER_ID, detail: 'boardwalk-across' },
	B: { terrain: WATER_ID, detail: 'boardwalk-along' },
	'=': { terrain: PATH_ID },
	f: { detail: 'flowers-yellow' },
	v: { detail: 'flowers-violet' },
	p: { detail: 'pebbles' },
	m: { detail: 'mushrooms' },
	c: { detail: 'cattails' },
	r: { detail: 'rushes' },
	'*': { detail: 'fireflies' },
	'#': { detail: 'fence', blocked: true }
};

/**
 * @typedef {object} MapLayout
 * @property {string} id
 * @property {string} name
 * @property {string[]} rows
 * @property {string[]} groundMix ground tiles picked at random for plain cells, repeats weigh more
 */

/** @type {MapLayout} */
export const VILLAGE = {
	id: 'mirefield-village',
	name: 'Mirefield Village',
	groundMix: ['grass', 'grass', 'grass', 'grass', 'grass-tufts', 'grass-tufts', 'grass-daisies', 'grass-clover'],
	rows: [
		'........................',
		'.f.....................v',
		'........................',
		'........................',
		'...............f........',
		'....=.............=.....',
		'....=.............=.....',
		'....===============.....',
		'..v.......===.........f.',
		'..........==============',
		'..........===...........',
		'...f.......=............',
		'...........=.....~~~~...',
		'..m........====.~~ol~~~.',
		'.###............~~~l~~..',
		'.........p.......~~~~..v'
	]
};

/** @type {MapLayout} */
export const FEN = {
	id: 'the-fen',
	name: 'The Fen',
	groundMix: ['moss', 'moss', 'moss', 'moss-tufts', 'moss-tufts'],
	rows: [
		',,,,,,,,,,,,,,,,,,,,,,,,,,,,',
		',,,r,,,,,,,,,,c*c*,,,,,r,,,,',
		',,,,,,,~~~~~~~~~B~~~~~~,,,,,',
		',,,,,~~~~l~~~~~~B~~~~o~~~,,,',
		',,c,~~~~~~~~~~~~B~~~~~~~~~,,',
		',,,,~~~d~~~~~~~~B~~~~~l~~~,,',
		',,,,~~~~~~~~~~,,,,,~~~~~~~,,',
		',,,,~~~o~~~~~,,,u,,,~~~~~~,,',
		',,,,~~~~~~~~~,,,,,,,~~d~~~,,',
		',,,,bbbbbbbbb,,,,,,,~~~~~~,,',
		',,,,~~~~~~~~~,,,,,,~~~~o~~,,',
		',,r,~~~l~~~~~~,,,,~~~~~~~~,,',
		',,,,,~~~~~~~~~~~~~~~~~l~~~,,',
		',,,,,,~~~d~~~~~~~~~~~~~~,,,,',
		',,c,,,,~~~~~~o~~~~~~~~~,,,,,',
		',,,,,,,,,,,,,,,,,,,,,,,,,r,,',
		',,,,r,,,,,,,,,,,,,,,,,,,,,,,',
		',,,,,,,,,,,,,,,,,,,,,,,,,,,,'
	]
};

/**
 * @param {MapLayout} layout
 * @returns {{ width: number, height: number }} in cells
 */
export function layoutSize(layout) {
	const width = layout.rows[0].length;
	for (const row of layout.rows) {
		if (row.length !== width) throw new Error(`${layout.id}: row "${row}" is not ${width} cells wide`);
		for (const ch of row) if (!(ch in LEGEND)) throw new Error(`${layout.id}: unknown cell "${ch}"`);
	}
	return { width, height: layout.rows.length };
}

/**
 * @param {string} tileName
 */
export function tileRef(tileName) {
	const number = TILE_NUMBERS[tileName];
	if (number === undefined) throw new Error(`No tile named ${tileName}`);
	return `tileset__${TILESET_ID}__${number}`;
}

/**
 * The three terrain layers of a map, top first: stamped details, auto-tiled water and paths,
 * and the ground.
 * @param {MapLayout} layout
 * @returns {TerrainLayer[]}
 */
export function buildLayers(layout) {
	const { width, height } = layoutSize(layout);
	const rnd = seeded(`ground:${layout.id}`);
	/** @type {TerrainLayer[]} */
	const layers = [
		{ id: 'details-layer', name: 'Details layer', terrainGrid: {} },
		{ id: 'water-and-paths-layer', name: 'Water and paths', terrainGrid: {} },
		{ id: 'ground-layer', name: 'Ground layer', terrainGrid: {} }
	];
	const [details, terrains, ground] = layers;
	/**
	 * @param {TerrainLayer} layer
	 * @param {number} x
	 * @param {number} y
	 * @param {string} value
	 */
	const put = (layer, x, y, value) => {
		const column = (layer.terrainGrid[String(x)] ??= {});
		column[String(y)] = value;
	};
	for (let y = 0; y < height; y++) {
		for (let x = 0; x < width; x++) {
			const cell = LEGEND[layout.rows[y][x]];
			const mixed = layout.groundMix[Math.floor(rnd() * layout.groundMix.length)];
			put(ground, x, y, tileRef(cell.ground ?? mixed));
			if (cell.terrain) put(terrains, x, y, cell.terrain);
			if (cell.detail) put(details, x, y, tileRef(cell.detail));
		}
	}
	return layers;
}

/**
 * Rectangles over the cells the player may not enter, merged into as few as practical, plus a
 * wall around the map so nobody walks off its edge.
 * @param {MapLayout} layout
 * @param {IdMaker} ids
 * @returns {MapCollisionRecord[]}
 */
export function buildCollisions(layout, ids) {
	const { width, height } = layoutSize(layout);
	/** @type {Array<{ x: number, y: number, w: number, h: number }>} */
	const rects = [];
	for (let y = 0; y < height; y++) {
		for (let x = 0; x < width; ) {
			if (!LEGEND[layout.rows[y][x]].blocked) {
				x++;
				continue;
			}
			let end = x;
			while (end < width && LEGEND[layout.rows[y][end]].blocked) end++;
			// Grow the run of the row above when it covers exactly the same columns.
			const above = rects.find((r) => r.x === x && r.w === end - x && r.y + r.h === y);
			if (above) above.h++;
			else rects.push({ x, y, w: end - x, h: 1 });
			x = end;
		}
	}
	const t = TILE_SIZE;
	const walls = [
		{ x: 0, y: -t, width: width * t, height: t },
		{ x: 0, y: height * t, width: width * t, height: t },
		{ x: -t, y: -t, width: t, height: (height + 2) * t },
		{ x: width * t, y: -t, width: t, height: (height + 2) * t }
	];
	return [
		...rects.map((r) => ({ inGameId: ids.next(), x: r.x * t, y: r.y * t, width: r.w * t, height: r.h * t })),
		...walls.map((w) => ({ inGameId: ids.next(), ...w }))
	];
}

/**
 * World position of a sprite's centre that puts its bottom edge on the bottom of a cell,
 * centred on the cell.
 * @param {number} cellX
 * @param {number} cellY
 * @param {number} height sprite height in pixels
 */
export const standingOn = (cellX, cellY, height) => ({ x: cellX * TILE_SIZE + 8, y: (cellY + 1) * TILE_SIZE - height / 2 });

/**
 * Centre of a cell in world pixels (where actors stand).
 * @param {number} cellX
 * @param {number} cellY
 */
export const cellCentre = (cellX, cellY) => ({ x: cellX * TILE_SIZE + 8, y: cellY * TILE_SIZE + 8 });
