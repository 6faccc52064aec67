// The collision box editor's rules: the box shown for a source of W × H pixels, its display
// scale, and how each handle moves it. All values are source pixels.
import type { CollisionBox } from '$story/types';

export type BoxHandle = 'move' | 'n' | 's' | 'e' | 'w' | 'ne' | 'nw' | 'se' | 'sw';

export const EDGE_HANDLES: readonly BoxHandle[] = ['n', 's', 'e', 'w', 'ne', 'nw', 'se', 'sw'];

export const defaultCollisionBox = (): CollisionBox => ({ x: 0, y: 0, width: 10, height: 10 });

const clamp = (value: number, lo: number, hi: number) => Math.max(lo, Math.min(value, hi));
const number = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** The stored box as shown over the source: it never reaches past the source's right or bottom edge. */
export function clampToSource(box: Partial<CollisionBox> | null | undefined, W: number, H: number): CollisionBox {
	const x = Math.min(number(box?.x), W);
	const y = Math.min(number(box?.y), H);
	return { x, y, width: Math.min(number(box?.width), W - x), height: Math.min(number(box?.height), H - y) };
}

/** Scale that fits the source into the container, `maxWidth` and `maxHeight`; small sprites are enlarged. */
export function displayArea(containerWidth: number, maxWidth: number, maxHeight: number, W: number, H: number) {
	const scale = Math.min(Math.min(containerWidth, maxWidth) / W, maxHeight / H);
	return { scale, width: Math.round(W * scale), height: Math.round(H * scale) };
}

/** The box after dragging `handle` by (dx, dy) source pixels from the box `u`. */
export function dragBox(handle: BoxHandle, u: CollisionBox, dx: number, dy: number, W: number, H: number): CollisionBox {
	if (handle === 'move') {
		return { ...u, x: Math.round(clamp(u.x + dx, 0, W - u.width)), y: Math.round(clamp(u.y + dy, 0, H - u.height)) };
	}
	const box = { ...u };
	if (handle.includes('n')) {
		const top = Math.round(clamp(u.y + dy, 0, u.y + u.height - 1));
		box.height = u.height - (top - u.y);
		box.y = top;
	}
	if (handle.includes('s')) box.height = Math.round(clamp(u.height + dy, 1, H - u.y));
	if (handle.includes('e')) box.width = Math.round(clamp(u.width + dx, 1, W - u.x));
	if (handle.includes('w')) {
		const left = Math.round(clamp(u.x + dx, 0, u.x + u.width - 1));
		box.width = u.width - (left - u.x);
		box.x = left;
	}
	return box;
}
