// 48 by 48 head-and-shoulders portraits for dialogue boxes, in the same palette as the walking
// figures so a speaker is recognisable in both.
import { Raster, mix, rgba, shade, strip } from './raster.mjs';

/** @typedef {import('./raster.mjs').Rgba} Rgba */
/** @typedef {import('./figures.mjs').Look} Look */

/**
 * @typedef {object} PortraitOptions
 * @property {Rgba} backdrop
 * @property {'smile' | 'surprised' | 'grin'} [mouth]
 * @property {boolean} [blink]
 * @property {boolean} [spectacles]
 */

export const PORTRAIT_SIZE = 48;

/**
 * @param {Look} look
 * @param {PortraitOptions} options
 * @returns {Raster}
 */
export function drawPortrait(look, options) {
	const size = PORTRAIT_SIZE;
	const out = new Raster(size, size);
	for (let y = 0; y < size; y++) {
		out.fillRect(0, y, size, 1, mix(shade(options.backdrop, 0.25), shade(options.backdrop, -0.2), y / size));
	}
	const fig = new Raster(size, size);
	// Shoulders and neck.
	fig.fillEllipse(4, 36, 40, 26, look.coat);
	if (look.shawl) fig.fillEllipse(6, 35, 36, 14, look.shawl);
	fig.fillRect(20, 30, 8, 8, shade(look.skin, -0.15));
	// Head, with the hair behind it first.
	if (look.hairStyle === 'bun') fig.fillEllipse(17, 0, 14, 11, shade(look.hair, 0.1));
	if (look.hairStyle !== 'bald') fig.fillEllipse(9, 5, 30, 26, look.hair);
	fig.fillEllipse(12, 9, 24, 27, look.skin);
	drawHair(fig, look);
	drawFace(fig, look, options);
	fig.outline(look.outline);
	out.drawImage(fig, 0, 0);
	return out;
}

/**
 * @param {Raster} fig
 * @param {Look} look
 */
function drawHair(fig, look) {
	if (look.hairStyle === 'cap') {
		const cap = look.cap ?? look.hair;
		fig.fillEllipse(10, 3, 28, 16, cap);
		fig.fillRect(10, 12, 28, 3, shade(cap, -0.3));
		fig.fillRect(26, 13, 14, 2, shade(cap, -0.3));
		fig.fillRect(12, 15, 3, 6, look.hair);
		fig.fillRect(33, 15, 3, 6, look.hair);
		return;
	}
	if (look.hairStyle === 'bald') return;
	// A fringe swept to one side.
	fig.fillEllipse(11, 5, 26, 12, look.hair);
	fig.fillRect(11, 12, 4, 10, look.hair);
	fig.fillRect(33, 12, 4, 10, look.hair);
	fig.fillEllipse(14, 12, 10, 5, look.hair);
	fig.line(26, 9, 32, 13, shade(look.hair, 0.2));
}

/**
 * @param {Raster} fig
 * @param {Look} look
 * @param {PortraitOptions} options
 */
function drawFace(fig, look, options) {
	const cheek = mix(look.skin, rgba('#e0607a'), 0.35);
	fig.fillEllipse(14, 25, 6, 4, cheek);
	fig.fillEllipse(28, 25, 6, 4, cheek);
	for (const x of [17, 28]) {
		if (options.blink) {
			fig.fillRect(x, 22, 4, 1, look.eyes);
		} else {
			fig.fillRect(x, 19, 3, 4, look.eyes);
			fig.set(x + 1, 19, rgba('#ffffff'));
		}
	}
	if (options.spectacles) {
		const frame = rgba('#6b5a3a');
		for (const x of [15, 26]) {
			fig.line(x, 17, x + 6, 17, frame);
			fig.line(x, 24, x + 6, 24, frame);
			fig.line(x, 17, x, 24, frame);
			fig.line(x + 6, 17, x + 6, 24, frame);
		}
		fig.line(21, 19, 26, 19, frame);
	}
	if (look.freckles) {
		for (const [x, y] of [[15, 24], [17, 26], [31, 24], [33, 26], [19, 25], [29, 25]]) fig.set(x, y, shade(look.skin, -0.25));
	}
	fig.set(24, 25, shade(look.skin, -0.2));
	const lip = shade(look.skin, -0.45);
	const mouth = options.mouth ?? 'smile';
	if (mouth === 'surprised') {
		fig.fillEllipse(22, 28, 4, 4, lip);
	} else if (mouth === 'grin') {
		fig.fillRect(20, 29, 8, 2, lip);
		fig.fillRect(21, 29, 6, 1, rgba('#ffffff'));
	} else {
		fig.line(21, 29, 22, 30, lip);
		fig.line(23, 30, 25, 30, lip);
		fig.line(26, 30, 27, 29, lip);
	}
}

/**
 * A blinking portrait: open eyes for three frames, closed for one.
 * @param {Look} look
 * @param {PortraitOptions} options
 */
export const blinkingPortrait = (look, options) =>
	strip([false, false, false, true].map((blink) => drawPortrait(look, { ...options, blink })));
