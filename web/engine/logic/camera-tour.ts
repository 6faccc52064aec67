// "Move camera": out along the path and back to where the camera was, each leg timed by its length.
import type { Vector } from './movement';

export interface TourLeg {
	to: Vector;
	durationMs: number;
}

export function cameraTour(centre: Vector, path: readonly Vector[], durationMs: number): TourLeg[] {
	const out = [centre, ...path];
	if (out.length < 2) return [];
	const points = [...out, ...out.slice(0, -1).reverse()];
	const lengths = points.slice(1).map((p, i) => Math.hypot(p.x - points[i].x, p.y - points[i].y));
	const total = lengths.reduce((sum, l) => sum + l, 0);
	if (total === 0) return [];
	let used = 0;
	return lengths.map((length, i) => {
		const last = i === lengths.length - 1;
		const share = last ? Math.max(0, durationMs - used) : Math.round((length / total) * durationMs);
		used += share;
		return { to: points[i + 1], durationMs: share };
	});
}

/** The framework's shake intensity: the largest offset as a fraction of the view. */
export const shakeIntensity = (intensity: number) => intensity / 5000;
