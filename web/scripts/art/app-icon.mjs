// The application's icon, drawn from one vector design at any size: a cream "Q" on a violet
// rounded square. Every size is sampled from the same shapes, so the favicons, the window icon and
// the desktop icons never drift apart.
import { encodePng } from './png.mjs';
import { Raster, rgba } from './raster.mjs';

const VIOLET = rgba('#4a34c4');
const CREAM = rgba('#fff3d6');
// The design, in units of the icon's side.
const CORNER = 0.19;
const RING = { x: 0.47, y: 0.47, outer: 0.315, inner: 0.19 };
const TAIL = { from: [0.56, 0.63], to: [0.75, 0.8], halfWidth: 0.055 };

/**
 * @param {number} x
 * @param {number} y
 */
function insideSquare(x, y) {
	const dx = Math.max(CORNER - x, x - (1 - CORNER), 0);
	const dy = Math.max(CORNER - y, y - (1 - CORNER), 0);
	return x >= 0 && x <= 1 && y >= 0 && y <= 1 && dx * dx + dy * dy <= CORNER * CORNER;
}

/**
 * @param {number} x
 * @param {number} y
 */
function insideLetter(x, y) {
	const r = Math.hypot(x - RING.x, y - RING.y);
	if (r >= RING.inner && r <= RING.outer) return true;
	const [ax, ay] = TAIL.from;
	const [bx, by] = TAIL.to;
	const t = Math.max(0, Math.min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)));
	return Math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) <= TAIL.halfWidth;
}

/**
 * The icon at `size` × `size` pixels; each pixel averages a grid of samples, so edges are smooth.
 * @param {number} size
 * @returns {Raster}
 */
export function drawAppIcon(size) {
	const image = new Raster(size, size);
	const grid = Math.max(4, Math.ceil(64 / size));
	for (let py = 0; py < size; py++) {
		for (let px = 0; px < size; px++) {
			let cover = 0;
			let cream = 0;
			for (let sy = 0; sy < grid; sy++) {
				for (let sx = 0; sx < grid; sx++) {
					const x = (px + (sx + 0.5) / grid) / size;
					const y = (py + (sy + 0.5) / grid) / size;
					if (!insideSquare(x, y)) continue;
					cover++;
					if (insideLetter(x, y)) cream++;
				}
			}
			if (cover === 0) continue;
			// Both colours are opaque, so the mix within the square needs no premultiplying.
			const t = cream / cover;
			const colour = VIOLET.map((v, k) => Math.round(v + (CREAM[k] - v) * t));
			image.set(px, py, [colour[0], colour[1], colour[2], Math.round((255 * cover) / (grid * grid))]);
		}
	}
	return image;
}

/**
 * A Windows icon file holding the given PNG images (the form browsers read for "favicon.ico").
 * @param {{ size: number, png: Uint8Array }[]} images
 * @returns {Buffer}
 */
export function encodeIco(images) {
	const header = Buffer.alloc(6 + 16 * images.length);
	header.writeUInt16LE(1, 2);
	header.writeUInt16LE(images.length, 4);
	let offset = header.length;
	images.forEach(({ size, png }, i) => {
		if (size < 1 || size > 256) throw new Error(`an icon file holds sizes 1 to 256, not ${size}`);
		const entry = 6 + 16 * i;
		header[entry] = size % 256; // 0 means 256
		header[entry + 1] = size % 256;
		header.writeUInt16LE(1, entry + 4); // colour planes
		header.writeUInt16LE(32, entry + 6); // bits per pixel
		header.writeUInt32LE(png.length, entry + 8);
		header.writeUInt32LE(offset, entry + 12);
		offset += png.length;
	});
	return Buffer.concat([header, ...images.map(({ png }) => png)]);
}

/** Sizes of the desktop icons the package installs (one hicolor folder each). */
export const DESKTOP_ICON_SIZES = [16, 32, 48, 64, 128, 256];

/**
 * Every file drawn from the icon, by path from the repository's root; all are committed.
 * @returns {Map<string, Buffer>}
 */
export function appIconFiles() {
	const png = (/** @type {number} */ size) => encodePng(drawAppIcon(size));
	const files = new Map([
		['web/static/favicon-16x16.png', png(16)],
		['web/static/favicon-32x32.png', png(32)],
		['web/static/favicon.png', png(128)],
		['web/static/favicon.ico', encodeIco([16, 32].map((size) => ({ size, png: png(size) })))],
		// The window's own icon, compiled into the host as raw RGBA.
		['host/config/window-icon.rgba', Buffer.from(drawAppIcon(32).data)]
	]);
	for (const size of DESKTOP_ICON_SIZES) files.set(`host/packaging/icons/${size}.png`, png(size));
	return files;
}
