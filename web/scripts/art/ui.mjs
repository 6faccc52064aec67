// Interface pictures: the image placeholder, the dialogue's "more" indicator and the logo.
import { CLEAR, Raster, rgba } from './raster.mjs';

/** @typedef {import('./raster.mjs').Rgba} Rgba */

/** 96 by 96: a framed landscape in greys, the usual sign for "a picture goes here". */
export function drawImagePlaceholder() {
	const size = 96;
	const r = new Raster(size, size);
	r.fillRect(0, 0, size, size, rgba('#d4d4d4'));
	r.fillRect(8, 8, 80, 80, rgba('#ececec'));
	for (let i = 0; i < 4; i++) {
		r.fillRect(8 + i, 8 + i, 80 - 2 * i, 1, rgba('#a8a8a8'));
		r.fillRect(8 + i, 87 - i, 80 - 2 * i, 1, rgba('#a8a8a8'));
		r.fillRect(8 + i, 8 + i, 1, 80 - 2 * i, rgba('#a8a8a8'));
		r.fillRect(87 - i, 8 + i, 1, 80 - 2 * i, rgba('#a8a8a8'));
	}
	r.fillEllipse(58, 22, 14, 14, rgba('#b8b8b8'));
	r.fillPolygon([[12, 84], [36, 44], [54, 70], [64, 58], [84, 84]], rgba('#9a9a9a'));
	r.fillPolygon([[30, 54], [36, 44], [42, 54], [38, 52], [34, 56]], rgba('#c8c8c8'));
	return r;
}

/** 7 by 6: a small downward arrow with a soft shadow, shown when a dialogue page can go on. */
export function drawDialogueIndicator() {
	const r = new Raster(7, 6);
	const rows = ['DDDDDDD', 'DWWWWWD', '.DWWWD.', '..DWD..', '...D...', '..sss..'];
	/** @type {Record<string, Rgba>} */
	const ink = { D: rgba('#2a2a2a'), W: rgba('#ffffff'), s: rgba('#000000', 70), '.': CLEAR };
	rows.forEach((row, y) => [...row].forEach((ch, x) => r.set(x, y, ink[ch])));
	return r;
}

/**
 * The product logo, 128 by 128: a quill writing over a small map of tiles. `ink` is the main
 * colour (dark on light themes, light on dark ones); `accent` marks the path on the map.
 * @param {Rgba} ink
 * @param {Rgba} accent
 */
export function drawLogo(ink, accent) {
	const size = 128;
	const r = new Raster(size, size);
	const faint = /** @type {Rgba} */ ([ink[0], ink[1], ink[2], 90]);
	const path = new Set(['0,2', '1,2', '1,1', '2,1', '2,0']);
	for (let ty = 0; ty < 3; ty++) {
		for (let tx = 0; tx < 3; tx++) {
			const x = 8 + tx * 30;
			const y = 38 + ty * 30;
			roundedSquare(r, x, y, 26, 6, path.has(`${tx},${ty}`) ? accent : faint);
		}
	}
	drawQuill(r, ink);
	return r;
}

/**
 * @param {Raster} r
 * @param {number} x
 * @param {number} y
 * @param {number} size
 * @param {number} radius
 * @param {Rgba} c
 */
function roundedSquare(r, x, y, size, radius, c) {
	/** @type {Array<[number, number]>} */
	const points = [];
	const corners = [
		[x + size - radius, y + radius, -Math.PI / 2],
		[x + size - radius, y + size - radius, 0],
		[x + radius, y + size - radius, Math.PI / 2],
		[x + radius, y + radius, Math.PI]
	];
	for (const [cx, cy, start] of corners) {
		for (let k = 0; k <= 6; k++) {
			const a = start + (k / 6) * (Math.PI / 2);
			points.push([cx + Math.cos(a) * radius, cy + Math.sin(a) * radius]);
		}
	}
	r.fillPolygon(points, c);
}

/**
 * A feather from the top right down to a nib over the map, with gaps between its barbs.
 * @param {Raster} r
 * @param {Rgba} ink
 */
function drawQuill(r, ink) {
	const tip = [122, 4];
	const nib = [46, 96];
	const dx = nib[0] - tip[0];
	const dy = nib[1] - tip[1];
	const len = Math.hypot(dx, dy);
	const [ux, uy] = [dx / len, dy / len];
	const [nx, ny] = [-uy, ux];
	/** @param {number} t @param {number} off */
	const at = (t, off) => /** @type {[number, number]} */ ([tip[0] + dx * t + nx * off, tip[1] + dy * t + ny * off]);
	/** @type {Array<[number, number]>} */
	const vane = [];
	const steps = 24;
	for (let i = 0; i <= steps; i++) {
		const t = (i / steps) * 0.78;
		vane.push(at(t, Math.pow(Math.sin((Math.PI * t) / 0.78), 0.7) * 17));
	}
	for (let i = steps; i >= 0; i--) {
		const t = (i / steps) * 0.78;
		vane.push(at(t, -Math.pow(Math.sin((Math.PI * t) / 0.78), 0.7) * 9));
	}
	r.fillPolygon(vane, ink);
	// Barb gaps: short cuts from the edge towards the shaft.
	for (const [t, side] of [[0.22, 1], [0.4, 1], [0.55, -1], [0.3, -1]]) {
		for (let k = 0; k < 40; k++) {
			const s = k / 39;
			const [x, y] = at(t + s * 0.06, side * (18 - s * 12));
			r.set(Math.round(x), Math.round(y), CLEAR);
		}
	}
	// Shaft and nib.
	r.fillPolygon([at(0.7, 2.2), at(1, 0.6), at(1, -0.6), at(0.7, -2.2)], ink);
	r.fillPolygon([at(0.93, 4), at(1.06, 0), at(0.93, -4)], ink);
}
