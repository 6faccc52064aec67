// The resize handles of a collision rectangle and what dragging them does.
import type { Point } from '../../story/types';

export interface Bounds {
	x: number;
	y: number;
	width: number;
	height: number;
}

export type Handle = 'n' | 's' | 'e' | 'w' | 'ne' | 'nw' | 'se' | 'sw';

export function handleAt(p: Point, b: Bounds, threshold: number): Handle | null {
	const left = b.x;
	const right = b.x + b.width;
	const top = b.y;
	const bottom = b.y + b.height;
	const nearLeft = Math.abs(p.x - left) <= threshold;
	const nearRight = Math.abs(p.x - right) <= threshold;
	const nearTop = Math.abs(p.y - top) <= threshold;
	const nearBottom = Math.abs(p.y - bottom) <= threshold;
	const withinX = left - threshold <= p.x && p.x <= right + threshold;
	const withinY = top - threshold <= p.y && p.y <= bottom + threshold;
	if (nearTop && nearLeft) return 'nw';
	if (nearTop && nearRight) return 'ne';
	if (nearBottom && nearLeft) return 'sw';
	if (nearBottom && nearRight) return 'se';
	if (nearTop && withinX) return 'n';
	if (nearBottom && withinX) return 's';
	if (nearLeft && withinY) return 'w';
	if (nearRight && withinY) return 'e';
	return null;
}

const CURSORS: Record<Handle, string> = {
	n: 'ns-resize',
	s: 'ns-resize',
	e: 'ew-resize',
	w: 'ew-resize',
	ne: 'nesw-resize',
	sw: 'nesw-resize',
	nw: 'nwse-resize',
	se: 'nwse-resize'
};
export const handleCursor = (handle: Handle): string => CURSORS[handle];

export const boundsHoldPoint = (b: Bounds, p: Point) => p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;

/** Sides never cross and never shrink below `minSide`. */
export function applyResize(handle: Handle, start: Bounds, p: Point, minSide: number): Bounds {
	let left = start.x;
	let right = start.x + start.width;
	let top = start.y;
	let bottom = start.y + start.height;
	if (handle.includes('w')) left = Math.min(p.x, right - minSide);
	if (handle.includes('e')) right = Math.max(p.x, left + minSide);
	if (handle.includes('n')) top = Math.min(p.y, bottom - minSide);
	if (handle.includes('s')) bottom = Math.max(p.y, top + minSide);
	return { x: left, y: top, width: Math.max(minSide, right - left), height: Math.max(minSide, bottom - top) };
}

/** The rectangle spanned by a drag from s to q. */
export const dragBounds = (s: Point, q: Point): Bounds => ({
	x: Math.min(s.x, q.x),
	y: Math.min(s.y, q.y),
	width: Math.abs(q.x - s.x),
	height: Math.abs(q.y - s.y)
});
