// A tiny RGBA canvas for drawing pixel art in Node: no anti-aliasing unless asked, so sprites
// stay crisp and every run produces the same bytes.

/** @typedef {[number, number, number, number]} Rgba */

/**
 * "#rgb", "#rrggbb" or "#rrggbbaa" to a colour; an optional alpha (0..255) overrides.
 * @param {string} hex
 * @param {number} [alpha]
 * @returns {Rgba}
 */
export function rgba(hex, alpha) {
	let h = hex.replace('#', '');
	if (h.length === 3) h = [...h].map((c) => c + c).join('');
	const n = (/** @type {number} */ i) => parseInt(h.slice(i, i + 2), 16);
	return [n(0), n(2), n(4), alpha ?? (h.length >= 8 ? n(6) : 255)];
}

/**
 * Linear mix of two colours, t = 0 gives `a`.
 * @param {Rgba} a
 * @param {Rgba} b
 * @param {number} t
 * @returns {Rgba}
 */
export function mix(a, b, t) {
	const k = Math.max(0, Math.min(1, t));
	return /** @type {Rgba} */ (a.map((v, i) => Math.round(v + (b[i] - v) * k)));
}

/**
 * Lightens (positive) or darkens (negative) a colour by an amount in -1..1, alpha kept.
 * @param {Rgba} c
 * @param {number} amount
 * @returns {Rgba}
 */
export function shade(c, amount) {
	const target = /** @type {Rgba} */ (amount >= 0 ? [255, 255, 255, c[3]] : [0, 0, 0, c[3]]);
	return mix(c, target, Math.abs(amount));
}

export const CLEAR = /** @type {Rgba} */ ([0, 0, 0, 0]);

export class Raster {
	/**
	 * @param {number} width
	 * @param {number} height
	 */
	constructor(width, height) {
		if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1) {
			throw new Error(`Bad raster size ${width}x${height}`);
		}
		this.width = width;
		this.height = height;
		this.data = new Uint8Array(width * height * 4);
	}

	/**
	 * @param {number} x
	 * @param {number} y
	 */
	inside(x, y) {
		return x >= 0 && y >= 0 && x < this.width && y < this.height;
	}

	/**
	 * @param {number} x
	 * @param {number} y
	 * @returns {Rgba}
	 */
	get(x, y) {
		if (!this.inside(x, y)) return [0, 0, 0, 0];
		const i = (y * this.width + x) * 4;
		return [this.data[i], this.data[i + 1], this.data[i + 2], this.data[i + 3]];
	}

	/**
	 * Replaces a pixel; coordinates outside are ignored so shapes may be clipped freely.
	 * @param {number} x
	 * @param {number} y
	 * @param {Rgba} c
	 */
	set(x, y, c) {
		x = Math.floor(x);
		y = Math.floor(y);
		if (!this.inside(x, y)) return;
		this.data.set(c, (y * this.width + x) * 4);
	}

	/**
	 * Paints a pixel over what is there (source-over).
	 * @param {number} x
	 * @param {number} y
	 * @param {Rgba} c
	 */
	paint(x, y, c) {
		x = Math.floor(x);
		y = Math.floor(y);
		if (!this.inside(x, y) || c[3] === 0) return;
		if (c[3] === 255) return this.set(x, y, c);
		const i = (y * this.width + x) * 4;
		const sa = c[3] / 255;
		const da = this.data[i + 3] / 255;
		const oa = sa + da * (1 - sa);
		for (let k = 0; k < 3; k++) {
			this.data[i + k] = Math.round((c[k] * sa + this.data[i + k] * da * (1 - sa)) / oa);
		}
		this.data[i + 3] = Math.round(oa * 255);
	}

	/**
	 * @param {number} x
	 * @param {number} y
	 * @param {number} w
	 * @param {number} h
	 * @param {Rgba} c
	 */
	fillRect(x, y, w, h, c) {
		for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) this.paint(i, j, c);
	}

	/**
	 * @param {number} x
	 * @param {number} y
	 * @param {number} w
	 * @param {number} h
	 */
	clearRect(x, y, w, h) {
		for (let j = y; j < y + h; j++) for (let i = x; i < x + w; i++) this.set(i, j, CLEAR);
	}

	/**
	 * Filled ellipse given by its bounding box, pixel centres tested, so small ones stay symmetric.
	 * @param {number} x
	 * @param {number} y
	 * @param {number} w
	 * @param {number} h
	 * @param {Rgba} c
	 */
	fillEllipse(x, y, w, h, c) {
		const cx = x + w / 2;
		const cy = y + h / 2;
		for (let j = Math.floor(y); j < y + h; j++) {
			for (let i = Math.floor(x); i < x + w; i++) {
				const dx = (i + 0.5 - cx) / (w / 2);
				const dy = (j + 0.5 - cy) / (h / 2);
				if (dx * dx + dy * dy <= 1) this.paint(i, j, c);
			}
		}
	}

	/**
	 * @param {number} x0
	 * @param {number} y0
	 * @param {number} x1
	 * @param {number} y1
	 * @param {Rgba} c
	 */
	line(x0, y0, x1, y1, c) {
		const steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0), 1);
		for (let s = 0; s <= steps; s++) {
			this.paint(Math.round(x0 + ((x1 - x0) * s) / steps), Math.round(y0 + ((y1 - y0) * s) / steps), c);
		}
	}

	/**
	 * Fills a polygon with 4x4 supersampling, for the few smooth shapes (logos).
	 * @param {Array<[number, number]>} points
	 * @param {Rgba} c
	 */
	fillPolygon(points, c) {
		const xs = points.map((p) => p[0]);
		const ys = points.map((p) => p[1]);
		const x0 = Math.max(0, Math.floor(Math.min(...xs)));
		const x1 = Math.min(this.width - 1, Math.ceil(Math.max(...xs)));
		const y0 = Math.max(0, Math.floor(Math.min(...ys)));
		const y1 = Math.min(this.height - 1, Math.ceil(Math.max(...ys)));
		for (let y = y0; y <= y1; y++) {
			for (let x = x0; x <= x1; x++) {
				let hits = 0;
				for (let sy = 0; sy < 4; sy++) {
					for (let sx = 0; sx < 4; sx++) {
						if (insidePolygon(points, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) hits++;
					}
				}
				if (hits > 0) this.paint(x, y, [c[0], c[1], c[2], Math.round((c[3] * hits) / 16)]);
			}
		}
	}

	/**
	 * Draws part of another raster over this one (source-over), like a canvas drawImage.
	 * @param {Raster} src
	 * @param {number} sx
	 * @param {number} sy
	 * @param {number} w
	 * @param {number} h
	 * @param {number} dx
	 * @param {number} dy
	 */
	drawFrom(src, sx, sy, w, h, dx, dy) {
		for (let j = 0; j < h; j++) {
			for (let i = 0; i < w; i++) {
				if (src.inside(sx + i, sy + j)) this.paint(dx + i, dy + j, src.get(sx + i, sy + j));
			}
		}
	}

	/**
	 * @param {Raster} src
	 * @param {number} dx
	 * @param {number} dy
	 */
	drawImage(src, dx, dy) {
		this.drawFrom(src, 0, 0, src.width, src.height, dx, dy);
	}

	/**
	 * Surrounds every opaque area with a 1-pixel line on its transparent side: the usual sprite
	 * outline, so shapes can be drawn as flat fills.
	 * @param {Rgba} c
	 * @param {boolean} [diagonal] also outline the diagonal neighbours
	 */
	outline(c, diagonal = false) {
		const solid = (/** @type {number} */ x, /** @type {number} */ y) => this.get(x, y)[3] > 0;
		/** @type {Array<[number, number]>} */
		const marks = [];
		const near = diagonal
			? [[-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1]]
			: [[0, -1], [-1, 0], [1, 0], [0, 1]];
		for (let y = 0; y < this.height; y++) {
			for (let x = 0; x < this.width; x++) {
				if (!solid(x, y) && near.some(([dx, dy]) => solid(x + dx, y + dy))) marks.push([x, y]);
			}
		}
		for (const [x, y] of marks) this.set(x, y, c);
	}

	/**
	 * Mirrored copy (left-right), used to make one facing from the other.
	 * @returns {Raster}
	 */
	flipped() {
		const out = new Raster(this.width, this.height);
		for (let y = 0; y < this.height; y++) {
			for (let x = 0; x < this.width; x++) out.set(this.width - 1 - x, y, this.get(x, y));
		}
		return out;
	}

	/**
	 * Nearest-neighbour enlargement by a whole factor.
	 * @param {number} factor
	 * @returns {Raster}
	 */
	scaled(factor) {
		const out = new Raster(this.width * factor, this.height * factor);
		for (let y = 0; y < out.height; y++) {
			for (let x = 0; x < out.width; x++) out.set(x, y, this.get(Math.floor(x / factor), Math.floor(y / factor)));
		}
		return out;
	}

	/**
	 * @param {number} x
	 * @param {number} y
	 * @param {number} w
	 * @param {number} h
	 * @returns {Raster}
	 */
	crop(x, y, w, h) {
		const out = new Raster(w, h);
		out.drawFrom(this, x, y, w, h, 0, 0);
		return out;
	}

	/**
	 * @param {Raster} other
	 */
	equals(other) {
		return (
			this.width === other.width &&
			this.height === other.height &&
			Buffer.compare(Buffer.from(this.data), Buffer.from(other.data)) === 0
		);
	}
}

/**
 * @param {Array<[number, number]>} points
 * @param {number} x
 * @param {number} y
 */
function insidePolygon(points, x, y) {
	let inside = false;
	for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
		const [xi, yi] = points[i];
		const [xj, yj] = points[j];
		if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
	}
	return inside;
}

/**
 * Lays frames side by side into one strip, the layout every animation record expects.
 * @param {Raster[]} frames
 * @returns {Raster}
 */
export function strip(frames) {
	const w = frames[0].width;
	const h = frames[0].height;
	const out = new Raster(w * frames.length, h);
	frames.forEach((f, i) => out.drawImage(f, i * w, 0));
	return out;
}
