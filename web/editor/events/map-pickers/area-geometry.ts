// Drawing, moving and resizing a rectangle or a circle on the map from pointer points: plain
// arithmetic the area pickers drive with the map's snapped points.
import type { Point } from '../../../story/types';
import { applyResize, boundsHoldPoint, handleAt, handleCursor, type Bounds, type Handle } from '../../map/collision-handles';

export type { Handle };

export interface RectArea {
	x: number;
	y: number;
	width: number;
	height: number;
}

export interface CircleArea {
	x: number;
	y: number;
	radius: number;
}

export const RECT_MIN_SIDE = 4;
export const EDGE_TOLERANCE = 4;
export const CIRCLE_MIN_RADIUS = 8;

/** The rectangle between two corners, stored by its centre, each side at least 4. */
export function rectFromCorners(a: Point, b: Point): RectArea {
	const width = Math.max(RECT_MIN_SIDE, Math.abs(b.x - a.x));
	const height = Math.max(RECT_MIN_SIDE, Math.abs(b.y - a.y));
	return { x: Math.min(a.x, b.x) + width / 2, y: Math.min(a.y, b.y) + height / 2, width, height };
}

/** The area as its top-left corner and size, the way the map's resize handles take it. */
const boundsOf = (area: RectArea): Bounds => ({ x: area.x - area.width / 2, y: area.y - area.height / 2, width: area.width, height: area.height });
const areaOf = (b: Bounds): RectArea => ({ x: b.x + b.width / 2, y: b.y + b.height / 2, width: b.width, height: b.height });

export const rectHandleAt = (area: RectArea, p: Point, tolerance = EDGE_TOLERANCE): Handle | null => handleAt(p, boundsOf(area), tolerance);

/** The rectangle taken at the start of a resize with the handle's edges at the pointer, each kept 4 from its opposite edge. */
export const resizeRect = (start: RectArea, handle: Handle, p: Point): RectArea => areaOf(applyResize(handle, boundsOf(start), p, RECT_MIN_SIDE));

const distance = (a: Point, b: Point) => Math.hypot(b.x - a.x, b.y - a.y);
export const circleRadius = (radius: number) => Math.max(CIRCLE_MIN_RADIUS, Math.abs(radius));

/** The resize cursor for a pointer at this angle around the circle's centre (y grows downwards). */
export function circleResizeCursor(centre: Point, p: Point): string {
	let angle = (Math.atan2(p.y - centre.y, p.x - centre.x) * 180) / Math.PI;
	if (angle < 0) angle += 360;
	const within = (from: number, to: number) => angle >= from && angle < to;
	if (within(22.5, 67.5) || within(202.5, 247.5)) return 'nwse-resize';
	if (within(67.5, 112.5) || within(247.5, 292.5)) return 'ns-resize';
	if (within(112.5, 157.5) || within(292.5, 337.5)) return 'nesw-resize';
	return 'ew-resize';
}

type Drag<A> =
	| { mode: 'idle' }
	| { mode: 'drawing'; start: Point }
	| { mode: 'moving'; offset: Point }
	| { mode: 'resizing'; start: A; handle: Handle | 'radius' };

/** What one pointer event did: whether the map must not see it, and the area to store (absent: unchanged). */
export interface AreaStep<A> {
	consumed: boolean;
	area?: A;
}

interface Shape<A> {
	draw(start: Point, p: Point): A;
	handleAt(area: A, p: Point): Handle | 'radius' | null;
	inside(area: A, p: Point): boolean;
	resize(start: A, handle: Handle | 'radius', p: Point): A;
	resizeCursor(area: A, handle: Handle | 'radius', p: Point): string;
}

/** One picker's pointer state over its area; `area` is read fresh at each press. */
export class AreaDrag<A extends { x: number; y: number }> {
	private drag: Drag<A> = { mode: 'idle' };
	drawing = false;

	constructor(private readonly shape: Shape<A>) {}

	get mode() {
		return this.drawing && this.drag.mode === 'idle' ? 'drawing' : this.drag.mode;
	}

	down(area: A | null, p: Point): AreaStep<A> {
		if (this.drawing) {
			this.drag = { mode: 'drawing', start: p };
			return { consumed: true, area: this.shape.draw(p, p) };
		}
		if (!area) return { consumed: false };
		const handle = this.shape.handleAt(area, p);
		if (handle) {
			this.drag = { mode: 'resizing', start: { ...area }, handle };
			return { consumed: true };
		}
		if (this.shape.inside(area, p)) {
			this.drag = { mode: 'moving', offset: { x: p.x - area.x, y: p.y - area.y } };
			return { consumed: true };
		}
		return { consumed: false };
	}

	move(area: A | null, p: Point): AreaStep<A> {
		const drag = this.drag;
		if (drag.mode === 'drawing') return { consumed: true, area: this.shape.draw(drag.start, p) };
		if (drag.mode === 'moving' && area) return { consumed: true, area: { ...area, x: p.x - drag.offset.x, y: p.y - drag.offset.y } };
		if (drag.mode === 'resizing') return { consumed: true, area: this.shape.resize(drag.start, drag.handle, p) };
		return { consumed: false };
	}

	up(area: A | null, p: Point): AreaStep<A> {
		const step = this.move(area, p);
		if (this.drag.mode === 'drawing') this.drawing = false;
		this.drag = { mode: 'idle' };
		return step;
	}

	/** The canvas cursor for the pointer at `p`. */
	cursor(area: A | null, p: Point | null): string {
		const drag = this.drag;
		if (this.drawing || drag.mode === 'drawing') return 'crosshair';
		if (drag.mode === 'moving') return 'grabbing';
		if (drag.mode === 'resizing') return this.shape.resizeCursor(drag.start, drag.handle, p ?? drag.start);
		if (!area || !p) return 'default';
		const handle = this.shape.handleAt(area, p);
		if (handle) return this.shape.resizeCursor(area, handle, p);
		return this.shape.inside(area, p) ? 'grab' : 'default';
	}
}

export const rectShape: Shape<RectArea> = {
	draw: rectFromCorners,
	handleAt: (area, p) => rectHandleAt(area, p),
	inside: (area, p) => boundsHoldPoint(boundsOf(area), p),
	resize: (start, handle, p) => resizeRect(start, handle as Handle, p),
	resizeCursor: (_area, handle) => handleCursor(handle as Handle)
};

export const circleShape: Shape<CircleArea> = {
	draw: (start, p) => ({ x: start.x, y: start.y, radius: circleRadius(distance(start, p)) }),
	handleAt: (area, p) => (Math.abs(distance(area, p) - area.radius) <= EDGE_TOLERANCE ? 'radius' : null),
	inside: (area, p) => distance(area, p) < area.radius,
	resize: (start, _handle, p) => ({ ...start, radius: circleRadius(distance(start, p)) }),
	resizeCursor: (area, _handle, p) => circleResizeCursor(area, p)
};
