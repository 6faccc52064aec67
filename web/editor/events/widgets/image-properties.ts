// Image properties as the form stores them: every field present, in range, rounded to 2 decimals.
import { MIN_IMAGE_SCALE } from '../../../engine/logic/image-values';
import type { ImagePropertiesValue } from './image-properties-editor';

export type ImageProperties = ImagePropertiesValue;

const round2 = (value: number) => Math.round(value * 100) / 100;
const numberOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));
const record = (value: unknown): Record<string, unknown> => (typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {});

export function normaliseImageProperties(value: unknown): ImageProperties {
	const given = record(value);
	const position = record(given.position);
	const scale = record(given.scale);
	return {
		inGameImageId: typeof given.inGameImageId === 'string' ? given.inGameImageId : '',
		position: { x: round2(clamp(numberOr(position.x, 50), 0, 100)), y: round2(clamp(numberOr(position.y, 50), 0, 100)) },
		scale: { x: round2(Math.max(MIN_IMAGE_SCALE, numberOr(scale.x, 1))), y: round2(Math.max(MIN_IMAGE_SCALE, numberOr(scale.y, 1))) },
		opacity: round2(clamp(numberOr(given.opacity, 1), 0, 1)),
		rotation: round2(numberOr(given.rotation, 0))
	};
}

export const sameImageProperties = (a: ImageProperties, b: ImageProperties) => JSON.stringify(a) === JSON.stringify(b);
