// The game frame drawn over the map editor's view, and the drags that place an image in it: moving
// the image, and scaling it from a corner about the opposite one. Every answer is null where the
// geometry gives no number (a frame or box of no size), so a drag ends instead of storing NaN.
import { MIN_IMAGE_SCALE, type XY } from '../../../engine/logic/image-values';

export interface Rect {
	left: number;
	top: number;
	width: number;
	height: number;
}

export type Corner = 'top-left' | 'top-right' | 'bottom-left' | 'bottom-right';
export const CORNERS: readonly Corner[] = ['top-left', 'top-right', 'bottom-left', 'bottom-right'];

/** A scale drag never shrinks the image below this share of its size when the drag began. */
export const MIN_SCALE_RATIO = 0.05;

const DEFAULT_FRAME = { width: 1280, height: 960 };

const positiveOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback);
const record = (value: unknown): Record<string, unknown> => (typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {});

/** The game's size, whose proportions the frame takes: 1280 × 960 for what the story leaves out. */
export function frameProportions(gameConfig: unknown): { width: number; height: number } {
	const config = record(gameConfig);
	return { width: positiveOr(config.width, DEFAULT_FRAME.width), height: positiveOr(config.height, DEFAULT_FRAME.height) };
}

/**
 * CSS of the frame inside a size container: the view's width, or less where the view is too low,
 * with the game's proportions.
 */
export function frameCss(gameConfig: unknown): { aspectRatio: string; width: string } {
	const { width, height } = frameProportions(gameConfig);
	return { aspectRatio: `${width} / ${height}`, width: `min(100cqw, calc(100cqh * ${width / height}))` };
}

const clampPercent = (value: number) => Math.min(100, Math.max(0, value));
const hasArea = (frame: Rect) => frame.width > 0 && frame.height > 0;

/** The point as a place in the frame, in percent of its size, kept inside it. */
function placeIn(frame: Rect, point: XY): XY {
	return { x: clampPercent(((point.x - frame.left) / frame.width) * 100), y: clampPercent(((point.y - frame.top) / frame.height) * 100) };
}

/** The start position moved by the pointer's travel; null for a frame of no size. */
export function movedPosition(start: XY, travel: XY, frame: Rect): XY | null {
	if (!hasArea(frame)) return null;
	return {
		x: clampPercent(start.x + (travel.x / frame.width) * 100),
		y: clampPercent(start.y + (travel.y / frame.height) * 100)
	};
}

/** What a scale drag holds on to, measured once on the image's box when it begins. */
export interface ScaleGrip {
	/** The dragged corner. */
	corner: XY;
	/** The opposite corner, which stays in place. */
	anchor: XY;
	/** From the anchor to the box's centre. */
	toCentre: XY;
	/** From the anchor to the dragged corner. */
	diagonal: number;
}

/** The grip of a drag on the box's corner; null when the box has no diagonal to scale along. */
export function scaleGrip(box: Rect, corner: Corner): ScaleGrip | null {
	const left = corner.endsWith('left');
	const top = corner.startsWith('top');
	const at = (isLeft: boolean, isTop: boolean): XY => ({ x: isLeft ? box.left : box.left + box.width, y: isTop ? box.top : box.top + box.height });
	const dragged = at(left, top);
	const anchor = at(!left, !top);
	const diagonal = Math.hypot(dragged.x - anchor.x, dragged.y - anchor.y);
	if (!(diagonal > 0)) return null;
	return {
		corner: dragged,
		anchor,
		toCentre: { x: box.left + box.width / 2 - anchor.x, y: box.top + box.height / 2 - anchor.y },
		diagonal
	};
}

/**
 * The scale and place after the dragged corner travelled: both grow by the corner's distance from
 * the anchor against the starting diagonal, so the anchor stays where it was. Null for a frame of
 * no size.
 */
export function scaledPlacement(startScale: XY, grip: ScaleGrip, travel: XY, frame: Rect): { position: XY; scale: XY } | null {
	if (!hasArea(frame)) return null;
	const distance = Math.hypot(grip.corner.x + travel.x - grip.anchor.x, grip.corner.y + travel.y - grip.anchor.y);
	const ratio = Math.max(MIN_SCALE_RATIO, distance / grip.diagonal);
	const centre = { x: grip.anchor.x + grip.toCentre.x * ratio, y: grip.anchor.y + grip.toCentre.y * ratio };
	return {
		position: placeIn(frame, centre),
		scale: { x: Math.max(MIN_IMAGE_SCALE, startScale.x * ratio), y: Math.max(MIN_IMAGE_SCALE, startScale.y * ratio) }
	};
}
