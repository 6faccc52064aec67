// The touch joystick's state, read by the player actor as the game's joystick service.
import { writable, type Readable } from 'svelte/store';
import type { JoystickState } from '$engine/game-services';

export const JOYSTICK_REACH_PX = 8;
const DEAD_ZONE_PX = 5;

const NONE: JoystickState = { top: false, bottom: false, left: false, right: false };
const state = writable<JoystickState>(NONE);

export const joystick: Readable<JoystickState> & { set(value: JoystickState): void; reset(): void } = {
	subscribe: state.subscribe,
	set: state.set,
	reset: () => state.set(NONE)
};

const clamp = (value: number) => Math.max(-JOYSTICK_REACH_PX, Math.min(JOYSTICK_REACH_PX, value));

/** Where the knob sits and which directions a drag by (dx, dy) from its start point presses. */
export function joystickDrag(dx: number, dy: number): { knob: { x: number; y: number }; directions: JoystickState } {
	const x = clamp(dx);
	const y = clamp(dy);
	return {
		knob: { x, y },
		directions: { right: x > DEAD_ZONE_PX, left: x < -DEAD_ZONE_PX, bottom: y > DEAD_ZONE_PX, top: y < -DEAD_ZONE_PX }
	};
}
