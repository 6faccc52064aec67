import { describe, expect, it } from 'vitest';
import { frameCss, frameProportions, movedPosition, scaledPlacement, scaleGrip, type Corner, type Rect } from './image-drag';

const FRAME: Rect = { left: 100, top: 50, width: 400, height: 300 };
// A 200 × 100 image box whose top-left corner is at (200, 100).
const BOX: Rect = { left: 200, top: 100, width: 200, height: 100 };

describe('frame proportions', () => {
	it.each([
		['a configured game', { width: 640, height: 480 }, { width: 640, height: 480 }],
		['no configuration', undefined, { width: 1280, height: 960 }],
		['a configuration that is no object', 'wide', { width: 1280, height: 960 }],
		['sizes missing or unusable one by one', { width: 0, height: '480' }, { width: 1280, height: 960 }],
		['only a width', { width: 800 }, { width: 800, height: 960 }],
		['a negative or endless height', { width: 800, height: -1 }, { width: 800, height: 960 }]
	])('%s', (_name, config, expected) => expect(frameProportions(config)).toEqual(expected));

	it('keeps a 2 : 1 game 2 : 1 in a view of any shape', () => {
		expect(frameCss({ width: 800, height: 400 })).toEqual({ aspectRatio: '800 / 400', width: 'min(100cqw, calc(100cqh * 2))' });
	});
});

describe('moving', () => {
	it.each([
		['10 % of the frame to the right', { x: 40, y: 0 }, { x: 60, y: 50 }],
		['a quarter of the frame up', { x: 0, y: -75 }, { x: 50, y: 25 }],
		['past the left and bottom edges', { x: -1000, y: 1000 }, { x: 0, y: 100 }],
		['past the right and top edges', { x: 1000, y: -1000 }, { x: 100, y: 0 }]
	])('%s', (_name, travel, expected) => expect(movedPosition({ x: 50, y: 50 }, travel, FRAME)).toEqual(expected));

	it.each([
		['no width', { ...FRAME, width: 0 }],
		['no height', { ...FRAME, height: 0 }]
	])('a frame of %s cancels', (_name, frame) => expect(movedPosition({ x: 50, y: 50 }, { x: 10, y: 10 }, frame)).toBeNull());
});

/** The image box after a scale drag, from the placement and the box when the drag began. */
function boxAfter(corner: Corner, travel: { x: number; y: number }, startScale = { x: 1, y: 1 }) {
	const placed = scaledPlacement(startScale, scaleGrip(BOX, corner)!, travel, FRAME)!;
	const ratio = placed.scale.x / startScale.x;
	const centre = { x: FRAME.left + (placed.position.x / 100) * FRAME.width, y: FRAME.top + (placed.position.y / 100) * FRAME.height };
	const size = { x: BOX.width * ratio, y: BOX.height * ratio };
	return { left: centre.x - size.x / 2, top: centre.y - size.y / 2, right: centre.x + size.x / 2, bottom: centre.y + size.y / 2, placed };
}

describe('scaling from a corner', () => {
	it.each([
		['bottom-right', { x: 200, y: 100 }, { left: 200, top: 100 }],
		['top-left', { x: -100, y: -50 }, { right: 400, bottom: 200 }],
		['top-right', { x: 100, y: -50 }, { left: 200, bottom: 200 }],
		['bottom-left', { x: -200, y: 100 }, { right: 400, top: 100 }]
	] as const)('dragging %s keeps the opposite corner in place', (corner, travel, kept) => {
		const box = boxAfter(corner, travel);
		for (const [side, at] of Object.entries(kept)) expect(box[side as keyof typeof kept]).toBeCloseTo(at, 9);
	});

	it('grows both axes by the corner\'s distance from the anchor against the starting diagonal', () => {
		const { placed } = boxAfter('bottom-right', { x: 200, y: 100 }, { x: 1.5, y: 0.5 });
		expect(placed.scale).toEqual({ x: 3, y: 1 });
	});

	it.each([
		['a small image stops at the floor of 0.1 on each axis', { x: 1, y: 1 }, { x: 0.1, y: 0.1 }],
		['a large image stops at 5 % of its start size', { x: 4, y: 8 }, { x: 0.2, y: 0.4 }],
		['each axis is floored by itself', { x: 4, y: 1 }, { x: 0.2, y: 0.1 }]
	])('dragged inwards onto its anchor, %s', (_name, startScale, expected) => {
		const placed = scaledPlacement(startScale, scaleGrip(BOX, 'bottom-right')!, { x: -199, y: -99.5 }, FRAME)!;
		expect(placed.scale.x).toBeCloseTo(expected.x, 9);
		expect(placed.scale.y).toBeCloseTo(expected.y, 9);
	});

	it('keeps the new centre inside the frame', () => {
		const placed = scaledPlacement({ x: 1, y: 1 }, scaleGrip(BOX, 'top-left')!, { x: -2000, y: -1000 }, FRAME)!;
		expect(placed.position).toEqual({ x: 0, y: 0 });
	});

	it.each([
		['a box of no size', { ...BOX, width: 0, height: 0 }],
		['a box measured as nothing', { left: Number.NaN, top: Number.NaN, width: Number.NaN, height: Number.NaN }]
	])('%s has no diagonal, so the drag is cancelled', (_name, box) => expect(scaleGrip(box, 'bottom-right')).toBeNull());

	it('a line-thin box still scales along its length', () => {
		expect(scaleGrip({ ...BOX, height: 0 }, 'top-right')).toMatchObject({ diagonal: 200, anchor: { x: 200, y: 100 } });
	});

	it.each([
		['no width', { ...FRAME, width: 0 }],
		['no height', { ...FRAME, height: 0 }]
	])('a frame of %s cancels', (_name, frame) => expect(scaledPlacement({ x: 1, y: 1 }, scaleGrip(BOX, 'bottom-right')!, { x: 10, y: 10 }, frame)).toBeNull());
});
