// The arithmetic of the editor camera: what a wheel turn does, how far zoom goes, and where the
// grid overlay's lines fall.
export const MIN_EDITOR_ZOOM = 0.25;
const WHEEL_ZOOM_STEP = 200;
const MIN_LINE_GAP_CSS = 14;
export const MIN_GRID_TILE_CSS = 4;

export interface WheelInput {
	deltaX: number;
	deltaY: number;
	ctrl: boolean;
	shift: boolean;
	userAgent: string;
}

export type WheelAction = { kind: 'zoom'; zoom: number } | { kind: 'scroll'; dx: number; dy: number };

export const clampZoom = (zoom: number) => Math.max(MIN_EDITOR_ZOOM, zoom);

export function wheelAction(input: WheelInput, cameraZoom: number): WheelAction {
	const { deltaX, deltaY } = input;
	if (input.ctrl) return { kind: 'zoom', zoom: clampZoom(cameraZoom - deltaY / WHEEL_ZOOM_STEP) };
	if (input.shift) {
		if (/mac/i.test(input.userAgent)) return { kind: 'scroll', dx: -deltaX, dy: -deltaY };
		return { kind: 'scroll', dx: -deltaY, dy: -deltaX };
	}
	return { kind: 'scroll', dx: -deltaX, dy: -deltaY };
}

/** The zoom after a pinch by `factor`; null when the factor is no finite number above 0. */
export function pinchZoom(cameraZoom: number, factor: number): number | null {
	if (!Number.isFinite(factor) || factor <= 0) return null;
	return clampZoom(cameraZoom * factor);
}

export interface ViewGeometry {
	/** CSS size of the game canvas. */
	cssWidth: number;
	cssHeight: number;
	pixelRatio: number;
	cameraWidth: number;
	cameraHeight: number;
	zoomX: number;
	zoomY: number;
	scrollX: number;
	scrollY: number;
	originX: number;
	originY: number;
	tileSize: number;
}

/** A tile's width on screen in CSS pixels; 0 when nothing is shown. */
export function onScreenTileSize(g: Pick<ViewGeometry, 'cssWidth' | 'cameraWidth' | 'zoomX' | 'tileSize'>): number {
	if (!g.cssWidth || !g.cameraWidth || !g.zoomX) return 0;
	return (g.tileSize * g.cssWidth) / (g.cameraWidth / g.zoomX);
}

export interface GridLines {
	/** Device-pixel positions, already on half pixels for crisp 1-pixel lines. */
	xs: number[];
	ys: number[];
	backingWidth: number;
	backingHeight: number;
	/** World pixels between lines. */
	spacing: number;
}

const positiveMod = (n: number, m: number) => ((n % m) + m) % m;

export function gridLines(g: ViewGeometry): GridLines {
	const r = g.pixelRatio || 1;
	const backingWidth = Math.round(g.cssWidth * r);
	const backingHeight = Math.round(g.cssHeight * r);
	const sx = g.cssWidth / (g.cameraWidth / g.zoomX);
	const sy = g.cssHeight / (g.cameraHeight / g.zoomY);
	const step = Math.max(1, Math.ceil(MIN_LINE_GAP_CSS / (g.tileSize * sx)));
	const spacing = g.tileSize * step;
	const gx = spacing * sx * r;
	const gy = spacing * sy * r;
	const left = g.scrollX + g.cameraWidth * g.originX * (1 - 1 / g.zoomX);
	const top = g.scrollY + g.cameraHeight * g.originY * (1 - 1 / g.zoomY);
	const ox = positiveMod(-positiveMod(left, spacing) * sx * r, gx);
	const oy = positiveMod(-positiveMod(top, spacing) * sy * r, gy);
	const xs: number[] = [];
	const ys: number[] = [];
	if (gx > 0) for (let x = ox; x < backingWidth; x += gx) xs.push(Math.round(x) + 0.5);
	if (gy > 0) for (let y = oy; y < backingHeight; y += gy) ys.push(Math.round(y) + 0.5);
	return { xs, ys, backingWidth, backingHeight, spacing };
}
