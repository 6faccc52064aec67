// Map objects of the example: buildings, trees and small props, each drawn on its own
// transparent canvas with the sprite outline.
import { lattice, seeded } from './random.mjs';
import { Raster, mix, rgba, shade, strip } from './raster.mjs';

const OUTLINE = rgba('#2b2218');
const THATCH = rgba('#c9a24e');
const PLASTER = rgba('#e8dcc0');
const TIMBER = rgba('#6b4526');

/** A thatched cottage, 48 by 48, door at the bottom centre. */
export function drawCottage() {
	const r = new Raster(48, 48);
	// Walls with timber framing.
	r.fillRect(5, 24, 38, 22, PLASTER);
	r.fillRect(5, 24, 38, 2, TIMBER);
	r.fillRect(5, 44, 38, 2, TIMBER);
	for (const x of [5, 23, 41]) r.fillRect(x, 24, 2, 22, TIMBER);
	// Door and a lit round window.
	r.fillRect(20, 32, 8, 14, rgba('#7a4a2a'));
	r.fillRect(21, 33, 6, 12, rgba('#8f5a33'));
	r.set(26, 39, rgba('#e8c35a'));
	r.fillEllipse(9, 29, 9, 9, TIMBER);
	r.fillEllipse(10, 30, 7, 7, rgba('#ffd27a'));
	r.fillRect(13, 30, 1, 7, TIMBER);
	r.fillRect(10, 33, 7, 1, TIMBER);
	r.fillRect(31, 31, 8, 7, TIMBER);
	r.fillRect(32, 32, 6, 5, rgba('#ffd27a'));
	// Chimney, then the thatch over it.
	r.fillRect(33, 4, 6, 12, rgba('#8a6a5a'));
	r.fillRect(33, 4, 6, 2, rgba('#6b5046'));
	const rnd = seeded('cottage-thatch');
	for (let y = 8; y < 28; y++) {
		const inset = Math.max(0, Math.round((27 - y) * 0.55));
		for (let x = 1 + inset; x < 47 - inset; x++) {
			const streak = lattice(9, x, Math.floor(y / 3)) * 0.25;
			r.set(x, y, shade(THATCH, y % 3 === 0 ? -0.18 : streak - 0.08));
		}
	}
	for (let x = 2; x < 46; x += 3) r.set(x, 27, shade(THATCH, -0.35 - rnd() * 0.1));
	r.outline(OUTLINE);
	return r;
}

/** A weeping willow, 32 by 48. */
export function drawWillow() {
	const r = new Raster(32, 48);
	r.fillRect(13, 28, 6, 18, rgba('#6b5032'));
	r.fillRect(14, 28, 2, 18, rgba('#7f6140'));
	r.fillRect(11, 44, 10, 2, rgba('#5a4229'));
	const leaf = rgba('#7da646');
	const dark = rgba('#5f8a38');
	r.fillEllipse(3, 2, 26, 22, dark);
	r.fillEllipse(5, 3, 22, 17, leaf);
	// Hanging fronds.
	for (let x = 3; x < 29; x += 2) {
		const len = 26 + Math.floor(lattice(5, x, 0) * 10);
		r.line(x, 12, x, len, x % 4 === 1 ? leaf : dark);
	}
	for (let i = 0; i < 14; i++) r.set(6 + ((i * 7) % 20), 5 + ((i * 5) % 12), rgba('#a6c96a'));
	r.outline(OUTLINE);
	return r;
}

/**
 * One frame of the lantern post (16 by 32) with its flame at a brightness.
 * @param {number} glow 0..3
 */
function lanternFrame(glow) {
	const r = new Raster(16, 32);
	r.fillRect(7, 10, 2, 21, rgba('#3f3a36'));
	r.fillRect(5, 29, 6, 2, rgba('#3f3a36'));
	r.fillRect(9, 6, 4, 1, rgba('#3f3a36'));
	r.fillRect(4, 3, 8, 2, rgba('#2f2a26'));
	r.fillRect(5, 5, 6, 6, rgba('#3f3a36'));
	const flame = mix(rgba('#ffb347'), rgba('#fff2b0'), glow / 3);
	r.fillRect(6, 6, 4, 4, mix(rgba('#f0c060'), rgba('#ffe9a0'), glow / 3));
	r.fillRect(7, 7 - (glow % 2), 2, 3, flame);
	r.outline(OUTLINE);
	// The halo goes on after the outline so it stays soft.
	const halo = rgba('#ffd66b', 40 + glow * 14);
	r.fillEllipse(1, 1, 14, 14, halo);
	return r;
}

/** Four flickering frames of the lantern post. */
export const lanternStrip = () => strip([0, 2, 3, 1].map(lanternFrame));

/** A clump of cattails, 16 by 16. */
export function drawReedClump() {
	const r = new Raster(16, 16);
	const stems = [[2, 3], [5, 1], [8, 2], [11, 0], [13, 4]];
	stems.forEach(([x, top], i) => {
		r.line(x, 15, x + (i % 2 ? 1 : -1), top + 3, i % 2 ? rgba('#6f8f3a') : rgba('#8aaa48'));
		if (i % 2 === 0) r.fillRect(x - 1, top + 3, 2, 4, rgba('#6b4226'));
	});
	r.outline(rgba('#26331a'));
	return r;
}

/** A wooden signpost, 16 by 16. */
export function drawSignpost() {
	const r = new Raster(16, 16);
	r.fillRect(7, 6, 2, 9, TIMBER);
	r.fillRect(2, 3, 12, 5, rgba('#a8794a'));
	r.fillRect(3, 5, 8, 1, rgba('#5a3a20'));
	r.fillRect(14, 4, 1, 3, rgba('#a8794a'));
	r.outline(OUTLINE);
	return r;
}

/** A rain barrel, 16 by 16. */
export function drawBarrel() {
	const r = new Raster(16, 16);
	r.fillRect(3, 3, 10, 12, rgba('#8a5a33'));
	for (const y of [5, 11]) r.fillRect(3, y, 10, 1, rgba('#4a4a4a'));
	r.fillEllipse(3, 1, 10, 4, rgba('#5a3a20'));
	r.fillEllipse(4, 2, 8, 2, rgba('#3e6f78'));
	r.fillRect(4, 3, 1, 11, rgba('#a06a3d'));
	r.outline(OUTLINE);
	return r;
}

/** A small rowboat moored at the bank, 32 by 16. */
export function drawRowboat() {
	const r = new Raster(32, 16);
	r.fillPolygon([[1, 5], [31, 5], [27, 13], [5, 13]], rgba('#7a5230'));
	r.fillRect(4, 6, 24, 2, rgba('#a87a48'));
	r.fillRect(9, 8, 3, 4, rgba('#5a3a20'));
	r.fillRect(20, 8, 3, 4, rgba('#5a3a20'));
	// Fully opaque edges keep the outline crisp after the smooth hull.
	for (let y = 0; y < 16; y++) {
		for (let x = 0; x < 32; x++) {
			const c = r.get(x, y);
			if (c[3] > 0) r.set(x, y, [c[0], c[1], c[2], 255]);
		}
	}
	r.outline(OUTLINE);
	return r;
}
