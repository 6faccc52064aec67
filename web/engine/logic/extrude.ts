// Tile sheets are copied with a 1-pixel border around each tile, repeating the tile's edge pixels,
// so that scaled rendering never samples a neighbouring tile.

export const EXTRUDE_BORDER = 1;

export const extrudedKey = (textureKey: string, w: number, h: number, e = EXTRUDE_BORDER) =>
	['extruded', textureKey, `${w}x${h}`, `e${e}`].join('__');

export interface Blit {
	sx: number;
	sy: number;
	sw: number;
	sh: number;
	dx: number;
	dy: number;
	dw: number;
	dh: number;
}

export interface ExtrusionPlan {
	width: number;
	height: number;
	margin: number;
	spacing: number;
	blits: Blit[];
}

/** The canvas size and the copies that make the extruded sheet; null when it cannot be made. */
export function planExtrusion(imageWidth: number, imageHeight: number, w: number, h: number, e = EXTRUDE_BORDER): ExtrusionPlan | null {
	if (!(w > 0 && h > 0 && e > 0)) return null;
	const columns = Math.floor(imageWidth / w);
	const rows = Math.floor(imageHeight / h);
	if (columns < 1 || rows < 1) return null;
	const blits: Blit[] = [];
	for (let r = 0; r < rows; r++)
		for (let u = 0; u < columns; u++) {
			const sx = u * w;
			const sy = r * h;
			const dx = e + u * (w + 2 * e);
			const dy = e + r * (h + 2 * e);
			blits.push(
				{ sx, sy, sw: w, sh: h, dx, dy, dw: w, dh: h },
				{ sx, sy, sw: w, sh: 1, dx, dy: dy - e, dw: w, dh: e },
				{ sx, sy: sy + h - 1, sw: w, sh: 1, dx, dy: dy + h, dw: w, dh: e },
				{ sx, sy, sw: 1, sh: h, dx: dx - e, dy, dw: e, dh: h },
				{ sx: sx + w - 1, sy, sw: 1, sh: h, dx: dx + w, dy, dw: e, dh: h },
				{ sx, sy, sw: 1, sh: 1, dx: dx - e, dy: dy - e, dw: e, dh: e },
				{ sx: sx + w - 1, sy, sw: 1, sh: 1, dx: dx + w, dy: dy - e, dw: e, dh: e },
				{ sx, sy: sy + h - 1, sw: 1, sh: 1, dx: dx - e, dy: dy + h, dw: e, dh: e },
				{ sx: sx + w - 1, sy: sy + h - 1, sw: 1, sh: 1, dx: dx + w, dy: dy + h, dw: e, dh: e }
			);
		}
	return { width: columns * (w + 2 * e), height: rows * (h + 2 * e), margin: e, spacing: 2 * e, blits };
}
