import { describe, expect, it } from 'vitest';
import { AreaDrag, circleResizeCursor, circleShape, rectFromCorners, rectHandleAt, rectShape, resizeRect } from './area-geometry';
import { chooseNpc, circleOf, fromCircle, npcAreaRadius, npcStand } from './npc-area';

describe('rectangle areas', () => {
	it('a small drag gives a 4 × 4 rectangle from the smaller corner', () => {
		expect(rectFromCorners({ x: 10, y: 10 }, { x: 12, y: 11 })).toEqual({ x: 12, y: 12, width: 4, height: 4 });
		expect(rectFromCorners({ x: 30, y: 40 }, { x: 10, y: 0 })).toEqual({ x: 20, y: 20, width: 20, height: 40 });
	});

	it('a "w" edge dragged past the right edge stops 4 before it', () => {
		const area = { x: 50, y: 50, width: 20, height: 20 };
		expect(resizeRect(area, 'w', { x: 100, y: 50 })).toEqual({ x: 58, y: 50, width: 4, height: 20 });
		expect(resizeRect(area, 'se', { x: 70, y: 75 })).toEqual({ x: 55, y: 57.5, width: 30, height: 35 });
	});

	it.each([
		[{ x: 40, y: 40 }, 'nw'],
		[{ x: 61, y: 39 }, 'ne'],
		[{ x: 40, y: 60 }, 'sw'],
		[{ x: 60, y: 63 }, 'se'],
		[{ x: 50, y: 42 }, 'n'],
		[{ x: 50, y: 60 }, 's'],
		[{ x: 37, y: 50 }, 'w'],
		[{ x: 60, y: 50 }, 'e'],
		[{ x: 50, y: 50 }, null],
		[{ x: 80, y: 50 }, null]
	])('the edge at %j is %s', (p, handle) => expect(rectHandleAt({ x: 50, y: 50, width: 20, height: 20 }, p)).toBe(handle));

	it('moves, resizes and draws through pointer steps; a press outside is not consumed', () => {
		const drag = new AreaDrag(rectShape);
		const area = { x: 50, y: 50, width: 20, height: 20 };
		expect(drag.down(area, { x: 100, y: 100 })).toEqual({ consumed: false });
		expect(drag.cursor(area, { x: 50, y: 50 })).toBe('grab');
		expect(drag.cursor(area, { x: 60, y: 50 })).toBe('ew-resize');
		expect(drag.down(area, { x: 52, y: 50 }).consumed).toBe(true);
		expect(drag.cursor(area, { x: 52, y: 50 })).toBe('grabbing');
		expect(drag.up(area, { x: 62, y: 55 })).toEqual({ consumed: true, area: { x: 60, y: 55, width: 20, height: 20 } });
		expect(drag.down(null, { x: 0, y: 0 })).toEqual({ consumed: false });
		drag.drawing = true;
		expect(drag.cursor(null, null)).toBe('crosshair');
		expect(drag.down(null, { x: 0, y: 0 })).toEqual({ consumed: true, area: { x: 2, y: 2, width: 4, height: 4 } });
		expect(drag.up(null, { x: 10, y: 20 }).area).toEqual({ x: 5, y: 10, width: 10, height: 20 });
		expect(drag.drawing).toBe(false);
		expect(drag.move(null, { x: 1, y: 1 })).toEqual({ consumed: false });
	});
});

describe('circle areas', () => {
	it('a click without movement draws radius 8; the edge resizes, the inside moves', () => {
		const drag = new AreaDrag(circleShape);
		drag.drawing = true;
		drag.down(null, { x: 5, y: 5 });
		expect(drag.up(null, { x: 5, y: 5 }).area).toEqual({ x: 5, y: 5, radius: 8 });
		const area = { x: 0, y: 0, radius: 20 };
		expect(drag.down(area, { x: 23, y: 0 }).consumed).toBe(true);
		expect(drag.up(area, { x: 0, y: 3 }).area).toEqual({ x: 0, y: 0, radius: 8 });
		expect(drag.down(area, { x: 5, y: 5 }).consumed).toBe(true);
		expect(drag.up(area, { x: 15, y: 5 }).area).toEqual({ x: 10, y: 0, radius: 20 });
		expect(drag.down(area, { x: 40, y: 0 }).consumed).toBe(false);
	});

	it.each([
		[0, 'ew-resize'],
		[45, 'nwse-resize'],
		[90, 'ns-resize'],
		[135, 'nesw-resize'],
		[180, 'ew-resize'],
		[225, 'nwse-resize'],
		[315, 'nesw-resize']
	])('the resize cursor at %i° is %s', (degrees, cursor) => {
		const a = (degrees * Math.PI) / 180;
		expect(circleResizeCursor({ x: 0, y: 0 }, { x: 100 * Math.cos(a), y: 100 * Math.sin(a) })).toBe(cursor);
	});
});

describe('NPC areas', () => {
	it.each([
		[3, 8],
		[-20, 20],
		[undefined, 16],
		[Number.NaN, 16]
	])('radius %s is stored as %s', (radius, stored) => expect(npcAreaRadius(radius)).toBe(stored));

	it('choosing an NPC keeps the offsets and fixes the radius', () => {
		expect(chooseNpc(undefined, 'g')).toEqual({ inMapNpcId: 'g', xOffset: 0, yOffset: 0, radius: 16 });
		expect(chooseNpc({ xOffset: 4, yOffset: -2, radius: -3 }, 'h')).toEqual({ inMapNpcId: 'h', xOffset: 4, yOffset: -2, radius: 8 });
	});

	it('a circle on the map is stored as an offset from the NPC', () => {
		const value = { inMapNpcId: 'g', xOffset: 5, yOffset: -5, radius: 3 };
		expect(circleOf(value, { x: 100, y: 50 })).toEqual({ x: 105, y: 45, radius: 8 });
		expect(fromCircle(value, { x: 100, y: 50 }, { x: 90, y: 70, radius: -30 })).toEqual({ inMapNpcId: 'g', xOffset: -10, yOffset: 20, radius: 30 });
	});

	it('stands where the preview puts it, else at its spawn position', () => {
		const spawn = { id: 's', type: 'spawnNPCAction', name: '', position: { x: 7 }, faceDirection: 'left' };
		expect(npcStand(spawn, null)).toEqual({ position: { x: 7, y: 0 }, facing: 'left' });
		expect(npcStand(spawn, { x: 1 })).toEqual({ position: { x: 7, y: 0 }, facing: 'left' });
		expect(npcStand(spawn, { x: 1, y: 2, faceDirection: 'up' })).toEqual({ position: { x: 1, y: 2 }, facing: 'up' });
		expect(npcStand({ ...spawn, faceDirection: 'sideways' }, null).facing).toBeNull();
	});
});
