// The values an overlay image is shown with: defaults for what an entry leaves out, and the floors
// and ranges the page can draw.

export interface XY {
	x: number;
	y: number;
}

export interface ImageTransition {
	duration: number;
	easing: string;
}

export interface ImageValues {
	position: XY;
	scale: XY;
	opacity: number;
	rotation: number;
}

export const NO_TRANSITION: Readonly<ImageTransition> = Object.freeze({ duration: 0, easing: 'linear' });
export const MIN_IMAGE_SCALE = 0.1;

const numberOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
const pair = (value: unknown, fallback: number): XY => {
	const xy = (typeof value === 'object' && value !== null ? value : {}) as Partial<XY>;
	return { x: numberOr(xy.x, fallback), y: numberOr(xy.y, fallback) };
};

const clampOpacity = (value: unknown) => Math.min(1, Math.max(0, numberOr(value, 1)));
const floorScale = (scale: XY): XY => ({ x: Math.max(MIN_IMAGE_SCALE, scale.x), y: Math.max(MIN_IMAGE_SCALE, scale.y) });

/** Stored properties made showable: position 50 %, scale 1 (at least 0.1), opacity 0 to 1, rotation 0. */
export function imageValues(properties: Partial<Record<keyof ImageValues, unknown>> | undefined): ImageValues {
	return {
		position: pair(properties?.position, 50),
		scale: floorScale(pair(properties?.scale, 1)),
		opacity: clampOpacity(properties?.opacity),
		rotation: numberOr(properties?.rotation, 0)
	};
}

/** A transition as the page applies it; none, or a duration of 0, changes at once. */
export function transitionOf(transition: Partial<ImageTransition> | undefined): ImageTransition {
	const duration = Math.max(0, numberOr(transition?.duration, 0));
	if (duration === 0) return { ...NO_TRANSITION };
	return { duration, easing: typeof transition?.easing === 'string' && transition.easing ? transition.easing : 'linear' };
}
