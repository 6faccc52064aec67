// Small 16 by 16 walking figures, drawn from flat shapes and outlined afterwards. One drawer
// serves the built-in placeholder figure and every character of the example, so they share
// proportions: a big head (rows 1-7), a short body (8-11), legs (12-13) and shoes (14).
import { Raster, rgba, shade, strip } from './raster.mjs';

/** @typedef {import('./raster.mjs').Rgba} Rgba */
/** @typedef {'down' | 'up' | 'left' | 'right'} Facing */

/**
 * @typedef {object} Look
 * @property {Rgba} skin
 * @property {Rgba} hair
 * @property {'short' | 'bun' | 'cap' | 'bald'} hairStyle
 * @property {Rgba} coat
 * @property {Rgba} legs
 * @property {Rgba} shoes
 * @property {Rgba} eyes
 * @property {Rgba} outline
 * @property {Rgba} [cap] colour of a cap's crown and brim
 * @property {Rgba} [shawl] a shawl over the shoulders
 * @property {boolean} [skirt] a long skirt hides the legs
 * @property {boolean} [lantern] carries a lit lantern
 * @property {boolean} [freckles]
 */

/**
 * @typedef {object} Pose
 * @property {number} [bob] pixels the upper body sinks (0 or 1)
 * @property {number} [lift] pixels the whole figure rises (hops)
 * @property {number} [step] -1, 0 or 1: which leg is forward or lifted
 * @property {boolean} [blink]
 * @property {number} [wave] 0 none, 1 arm out, 2 arm up
 */

/**
 * @param {Look} look
 * @param {Facing} facing
 * @param {Pose} [pose]
 * @returns {Raster}
 */
export function drawFigure(look, facing, pose = {}) {
	if (facing === 'left') return drawFigure(look, 'right', pose).flipped();
	const r = new Raster(16, 16);
	const lift = pose.lift ?? 0;
	const bob = (pose.bob ?? 0) - lift;
	const step = pose.step ?? 0;
	/** Upper-body rectangle, moved by the bob. */
	const up = (/** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ w, /** @type {number} */ h, /** @type {Rgba} */ c) =>
		r.fillRect(x, y + bob, w, h, c);
	const low = (/** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ w, /** @type {number} */ h, /** @type {Rgba} */ c) =>
		r.fillRect(x, y - lift, w, h, c);
	const coatShade = shade(look.coat, -0.25);

	if (facing === 'right') {
		drawSideLegs(look, step, low);
		up(5, 8, 5, 4, look.coat);
		if (look.skirt) up(5, 11, 6, 2, look.coat);
		if (look.shawl) up(5, 8, 5, 2, look.shawl);
		// The near arm swings against the front leg.
		const hand = step === 0 ? 8 : step > 0 ? 6 : 9;
		up(7, 8, 2, 3, coatShade);
		up(hand, 11, 1, 1, look.skin);
		if (look.lantern) drawLantern(r, hand, 11 + bob);
		drawSideHead(look, pose, up);
	} else {
		drawFrontLegs(look, step, low);
		up(5, 8, 6, 4, look.coat);
		if (look.skirt) up(4, 11, 8, 2, look.coat);
		if (look.shawl) up(5, 8, 6, 2, look.shawl);
		up(5, 11, 6, 1, coatShade);
		// Arms: the one on the lifted leg's side swings up a pixel.
		const leftArm = step < 0 ? -1 : 0;
		const rightArm = step > 0 ? -1 : 0;
		up(4, 8 + leftArm, 1, 3, coatShade);
		up(4, 11 + leftArm, 1, 1, look.skin);
		const wave = pose.wave ?? 0;
		if (wave === 0) {
			up(11, 8 + rightArm, 1, 3, coatShade);
			up(11, 11 + rightArm, 1, 1, look.skin);
		}
		if (look.lantern && facing === 'down') drawLantern(r, 4, 11 + bob + leftArm);
		if (facing === 'down') drawFrontHead(look, pose, up);
		else drawBackHead(look, up);
		// A raised arm is drawn last so the head does not hide it.
		if (wave === 1) {
			up(11, 8, 2, 1, coatShade);
			up(13, 7, 1, 1, look.skin);
		} else if (wave === 2) {
			up(12, 5, 1, 3, coatShade);
			up(12, 4, 1, 1, look.skin);
		}
	}
	r.outline(look.outline);
	return r;
}

/**
 * @typedef {(x: number, y: number, w: number, h: number, c: Rgba) => void} Fill
 */

/**
 * @param {Look} look
 * @param {number} step
 * @param {Fill} low
 */
function drawFrontLegs(look, step, low) {
	const left = step < 0 ? 1 : 0;
	const right = step > 0 ? 1 : 0;
	if (!look.skirt) {
		low(6, 12, 2, 2 - left, look.legs);
		low(8, 12, 2, 2 - right, look.legs);
	}
	low(6, 14 - left, 2, 1, look.shoes);
	low(8, 14 - right, 2, 1, look.shoes);
}

/**
 * @param {Look} look
 * @param {number} step
 * @param {Fill} low
 */
function drawSideLegs(look, step, low) {
	if (step === 0) {
		if (!look.skirt) low(7, 12, 2, 2, look.legs);
		low(7, 14, 3, 1, look.shoes);
		return;
	}
	const front = step > 0 ? 9 : 8;
	const back = step > 0 ? 5 : 6;
	if (!look.skirt) {
		low(back + 1, 12, 2, 1, shade(look.legs, -0.2));
		low(back, 13, 2, 1, shade(look.legs, -0.2));
		low(front - 1, 12, 2, 1, look.legs);
		low(front, 13, 2, 1, look.legs);
	}
	low(back - 1, 14, 2, 1, shade(look.shoes, -0.2));
	low(front, 14, 3, 1, look.shoes);
}

/**
 * @param {Look} look
 * @param {Pose} pose
 * @param {Fill} up
 */
function drawFrontHead(look, pose, up) {
	up(5, 3, 6, 5, look.skin);
	drawHairTop(look, up, 'front');
	if (pose.blink) {
		up(6, 5, 1, 1, shade(look.skin, -0.3));
		up(9, 5, 1, 1, shade(look.skin, -0.3));
	} else {
		up(6, 5, 1, 1, look.eyes);
		up(9, 5, 1, 1, look.eyes);
	}
	up(5, 6, 1, 1, shade(look.skin, -0.08));
	up(10, 6, 1, 1, shade(look.skin, -0.08));
	if (look.freckles) {
		up(6, 6, 1, 1, shade(look.skin, -0.18));
		up(9, 6, 1, 1, shade(look.skin, -0.18));
	}
}

/**
 * @param {Look} look
 * @param {Fill} up
 */
function drawBackHead(look, up) {
	up(5, 3, 6, 5, look.skin);
	drawHairTop(look, up, 'back');
}

/**
 * @param {Look} look
 * @param {Pose} pose
 * @param {Fill} up
 */
function drawSideHead(look, pose, up) {
	up(6, 3, 5, 5, look.skin);
	drawHairTop(look, up, 'side');
	up(9, 5, 1, 1, pose.blink ? shade(look.skin, -0.3) : look.eyes);
	if (look.freckles) up(10, 6, 1, 1, shade(look.skin, -0.18));
}

/**
 * @param {Look} look
 * @param {Fill} up
 * @param {'front' | 'back' | 'side'} view
 */
function drawHairTop(look, up, view) {
	const hair = look.hair;
	if (look.hairStyle === 'bald') return;
	if (look.hairStyle === 'cap') {
		const cap = look.cap ?? hair;
		up(4, 1, 8, 3, cap);
		if (view === 'front') up(4, 4, 8, 1, shade(cap, -0.3));
		if (view === 'side') up(9, 3, 4, 1, shade(cap, -0.3));
		if (view === 'back') up(5, 4, 6, 2, hair);
		if (view === 'side') up(5, 4, 2, 2, hair);
		return;
	}
	up(4, 1, 8, 3, hair);
	if (view === 'front') {
		up(4, 4, 1, 2, hair);
		up(11, 4, 1, 2, hair);
		up(6, 4, 2, 1, hair);
	} else if (view === 'back') {
		up(4, 4, 8, 3, hair);
		up(5, 7, 6, 1, shade(hair, -0.15));
	} else {
		up(4, 4, 3, 3, hair);
		up(10, 3, 1, 1, hair);
	}
	if (look.hairStyle === 'bun') {
		const bun = shade(hair, 0.15);
		if (view === 'side') up(3, 2, 2, 2, bun);
		else up(6, 0, 4, 1, bun);
	}
}

/**
 * @param {Raster} r
 * @param {number} x
 * @param {number} y
 */
function drawLantern(r, x, y) {
	r.fillRect(x, y, 1, 1, rgba('#4a3a28'));
	r.fillRect(x - 1, y + 1, 2, 2, rgba('#ffd86b'));
	r.fillRect(x - 1, y + 1, 1, 1, rgba('#fff4c2'));
}

/** A four-frame walk: contact, passing, other contact, passing. */
const WALK = /** @type {Pose[]} */ ([{ step: 1 }, { bob: 1 }, { step: -1 }, { bob: 1 }]);
/** Standing still with an occasional blink. */
const IDLE = /** @type {Pose[]} */ ([{}, {}, {}, { blink: true }]);

/**
 * @param {Look} look
 * @param {Facing} facing
 */
export const walkStrip = (look, facing) => strip(WALK.map((pose) => drawFigure(look, facing, pose)));

/**
 * @param {Look} look
 * @param {Facing} facing
 */
export const idleStrip = (look, facing) =>
	strip(IDLE.map((pose) => drawFigure(look, facing, facing === 'up' && pose.blink ? { bob: 1 } : pose)));

/**
 * A wave with the right arm, facing the viewer.
 * @param {Look} look
 */
export const waveStrip = (look) =>
	strip([{ wave: 1 }, { wave: 2 }, { wave: 1 }, { wave: 2 }, { wave: 1 }, {}].map((pose) => drawFigure(look, 'down', pose)));

/**
 * A little jump for joy, facing the viewer.
 * @param {Look} look
 */
export const hopStrip = (look) =>
	strip([{ bob: 1 }, { lift: 1 }, { lift: 2 }, { lift: 1 }, { bob: 1 }, {}].map((pose) => drawFigure(look, 'down', pose)));

/** The built-in placeholder figure: white, featureless but for its eyes. */
export const placeholderLook = /** @type {Look} */ ({
	skin: rgba('#ffffff'),
	hair: rgba('#e6e6e6'),
	hairStyle: 'short',
	coat: rgba('#f2f2f2'),
	legs: rgba('#d9d9d9'),
	shoes: rgba('#bfbfbf'),
	eyes: rgba('#5a5a5a'),
	outline: rgba('#3a3a3a')
});

/**
 * The five placeholder strips, two frames each: standing (breathing) and walking each way.
 * @returns {Record<'idle' | Facing, Raster>}
 */
export function placeholderStrips() {
	const look = placeholderLook;
	return {
		idle: strip([drawFigure(look, 'down'), drawFigure(look, 'down', { bob: 1 })]),
		right: strip([drawFigure(look, 'right', { step: 1 }), drawFigure(look, 'right', { step: -1 })]),
		up: strip([drawFigure(look, 'up', { step: 1 }), drawFigure(look, 'up', { step: -1 })]),
		down: strip([drawFigure(look, 'down', { step: 1 }), drawFigure(look, 'down', { step: -1 })]),
		left: strip([drawFigure(look, 'left', { step: 1 }), drawFigure(look, 'left', { step: -1 })])
	};
}
