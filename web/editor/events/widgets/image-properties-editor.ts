// The image properties parameter being edited in the action form, so the game view can show the
// image and let it be dragged; null while none is shown.
import { writable } from 'svelte/store';
import type { XY } from '../../../engine/logic/image-values';

export interface ImagePropertiesValue {
	inGameImageId: string;
	/** Percent of the game view. */
	position: XY;
	scale: XY;
	opacity: number;
	/** Degrees. */
	rotation: number;
}

export interface ImagePropertiesEditor {
	actionId: string;
	value: ImagePropertiesValue;
	onChange: (value: ImagePropertiesValue) => void;
}

export const activeSetImagePropertiesEditor = writable<ImagePropertiesEditor | null>(null);
