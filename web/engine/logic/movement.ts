// How actors move and which way they face.

export const PLAYER_SPEED = 80;
export const NPC_SPEED = 70;
export const NPC_STOPPING_DISTANCE = 2;

export interface Vector {
	x: number;
	y: number;
}

export interface MoveInput {
	up: boolean;
	down: boolean;
	left: boolean;
	right: boolean;
}

/** Keyboard or joystick input as a velocity: `speed` in every direction, diagonals included. */
export function inputVelocity(input: MoveInput, speed = PLAYER_SPEED): Vector {
	const x = (input.right ? 1 : 0) - (input.left ? 1 : 0);
	const y = (input.down ? 1 : 0) - (input.up ? 1 : 0);
	if (x === 0 && y === 0) return { x: 0, y: 0 };
	const length = Math.hypot(x, y);
	return { x: (x / length) * speed, y: (y / length) * speed };
}

export function velocityTowards(from: Vector, to: Vector, speed: number): Vector {
	const dx = to.x - from.x;
	const dy = to.y - from.y;
	const length = Math.hypot(dx, dy);
	if (length === 0) return { x: 0, y: 0 };
	return { x: (dx / length) * speed, y: (dy / length) * speed };
}

/** Milliseconds a straight walk takes; the actor is placed on the point when it is over. */
export function walkDurationMs(from: Vector, to: Vector, speed: number): number {
	return speed > 0 ? (Math.hypot(to.x - from.x, to.y - from.y) / speed) * 1000 : 0;
}

export type Facing = 'up' | 'down' | 'left' | 'right';

/** The facing a velocity shows; null while standing. */
export function facingOf(v: Vector): Facing | null {
	if (v.x === 0 && v.y === 0) return null;
	if (Math.abs(v.x) >= Math.abs(v.y)) return v.x < 0 ? 'left' : 'right';
	return v.y < 0 ? 'up' : 'down';
}

/** The velocity a requested facing stands for on the next update. */
export function directionVector(direction: string): Vector {
	switch (direction) {
		case 'left':
			return { x: -90, y: 0 };
		case 'right':
			return { x: 90, y: 0 };
		case 'up':
			return { x: 0, y: -90 };
		case 'down':
			return { x: 0, y: 90 };
		default:
			return { x: 0, y: 0 };
	}
}

export interface BodyBox {
	width: number;
	height: number;
	x: number;
	y: number;
}

/** The player's physics box: its collision box limited to the square of the sprite's width. */
export function playerBodyBox(spriteWidth: number, box: BodyBox | undefined | null): BodyBox {
	const side = spriteWidth;
	if (!box) return { width: side, height: side, x: 0, y: 0 };
	const width = Math.min(box.width, side);
	const height = Math.min(box.height, side);
	return {
		width,
		height,
		x: Math.min(Math.max(box.x, 0), side - width),
		y: Math.min(Math.max(box.y, 0), side - height)
	};
}
