// An uploaded file is taken only when it decodes as what the wizard asked for.
import { resolveAssetRef } from './media-url';
import type { NewestRun } from './newest-run';
import { loadImage } from './strip-cutter';

export const NOT_AN_IMAGE = 'This file could not be read as an image.';
export const NOT_AUDIO = 'This file could not be read as audio.';

/** The image's natural size, or null when it does not decode. */
export async function imageSizeOf(key: string, folderName: string | undefined): Promise<{ width: number; height: number } | null> {
	try {
		const image = await loadImage(await resolveAssetRef(key, folderName));
		return image.naturalWidth > 0 && image.naturalHeight > 0 ? { width: image.naturalWidth, height: image.naturalHeight } : null;
	} catch {
		return null;
	}
}

export async function decodesAsAudio(key: string, folderName: string | undefined): Promise<boolean> {
	try {
		const response = await fetch(await resolveAssetRef(key, folderName));
		if (!response.ok) return false;
		const context = new OfflineAudioContext(1, 1, 44100);
		await context.decodeAudioData(await response.arrayBuffer());
		return true;
	} catch {
		return false;
	}
}

/**
 * Waits for the check of an upload; true when it passed and no newer upload or reset came since.
 * A failed check reports its text through `refuse`.
 */
export async function takeUpload(runs: NewestRun, check: Promise<unknown>, refusal: string, refuse: (text: string) => void): Promise<boolean> {
	const token = runs.begin();
	const passed = Boolean(await check);
	if (!runs.isCurrent(token)) return false;
	if (!passed) refuse(refusal);
	return passed;
}
