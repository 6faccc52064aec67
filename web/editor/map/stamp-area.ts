// Where a stamp lands and how it fills a dragged area.
import type { Point } from '../../story/types';
import { ellipseMask, type CellValue } from './terrain-edit';

export type Stamp = readonly (readonly string[])[];

/** The pointer tile is the stamp's middle, or just left of / above it for even sizes. */
export function stampTopLeft(tile: Point, stamp: Stamp): Point {
	const width = stamp[0]?.length ?? 0;
	return { x: tile.x - Math.ceil(width / 2) + 1, y: tile.y - Math.ceil(stamp.length / 2) + 1 };
}

export interface StampArea {
	left: number;
	top: number;
	/** Rows of cells; null leaves the cell as it was at the stroke's start. */
	cells: CellValue[][];
}

const mod = (n: number, m: number) => ((n % m) + m) % m;

/** The stamp repeated from the area's top-left, cut to an ellipse in "ellipse" mode. */
export function areaStamp(start: Point, end: Point, stamp: Stamp, shape: 'rectangle' | 'ellipse'): StampArea {
	const left = Math.min(start.x, end.x);
	const top = Math.min(start.y, end.y);
	const width = Math.max(start.x, end.x) - left + 1;
	const height = Math.max(start.y, end.y) - top + 1;
	const mask = shape === 'ellipse' ? ellipseMask(width, height) : null;
	const stampWidth = stamp[0]?.length ?? 0;
	const cells = Array.from({ length: height }, (_, a) =>
		Array.from({ length: width }, (_, c) => (mask && !mask[a][c] ? null : (stamp[mod(a, stamp.length)]?.[mod(c, stampWidth)] ?? null)))
	);
	return { left, top, cells };
}
