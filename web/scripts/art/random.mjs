// Seeded randomness only: the generated images are committed and the example archive is built on
// every release, so the same seed must always give the same bytes.

/**
 * 32-bit FNV-1a of a text, as an unsigned number.
 * @param {string} text
 * @returns {number}
 */
export function hashText(text) {
	let h = 2166136261;
	for (let i = 0; i < text.length; i++) {
		h ^= text.charCodeAt(i);
		h = Math.imul(h, 16777619) >>> 0;
	}
	return h >>> 0;
}

/**
 * A generator of numbers in [0, 1) from a seed (mulberry32).
 * @param {number | string} seed
 * @returns {() => number}
 */
export function seeded(seed) {
	let a = typeof seed === 'string' ? hashText(seed) : seed >>> 0;
	return () => {
		a = (a + 0x6d2b79f5) >>> 0;
		let t = a;
		t = Math.imul(t ^ (t >>> 15), t | 1);
		t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
		return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
	};
}

/**
 * A stable pseudo-random value in [0, 1) for an integer lattice point, so textures can be
 * sampled in any order and still agree.
 * @param {number} seed
 * @param {number} x
 * @param {number} y
 * @returns {number}
 */
export function lattice(seed, x, y) {
	let h = (seed ^ Math.imul(x | 0, 374761393) ^ Math.imul(y | 0, 668265263)) >>> 0;
	h = Math.imul(h ^ (h >>> 13), 1274126177) >>> 0;
	return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
}

/**
 * Smooth value noise in [0, 1): bilinear between lattice values with a smoothstep, sampled at
 * `scale` pixels per cell. `wrap` makes it tile every `wrap` cells.
 * @param {number} seed
 * @param {number} x
 * @param {number} y
 * @param {number} scale
 * @param {number} [wrap]
 * @returns {number}
 */
export function valueNoise(seed, x, y, scale, wrap = 0) {
	const fx = x / scale;
	const fy = y / scale;
	const x0 = Math.floor(fx);
	const y0 = Math.floor(fy);
	const tx = smooth(fx - x0);
	const ty = smooth(fy - y0);
	const at = (/** @type {number} */ i, /** @type {number} */ j) =>
		lattice(seed, wrap ? ((i % wrap) + wrap) % wrap : i, wrap ? ((j % wrap) + wrap) % wrap : j);
	const top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
	const bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
	return top + (bottom - top) * ty;
}

/** @param {number} t */
const smooth = (t) => t * t * (3 - 2 * t);
