// Loadable URLs for asset references. A "blob:" or "data:" text is already loadable; anything else
// is an asset key of the open project.
import { resolveAssetUrl } from '$story/assets';

export const isDirectUrl = (ref: string) => ref.startsWith('blob:') || ref.startsWith('data:');

/** The URL of a reference; the reference itself when the project cannot resolve it. */
export async function resolveAssetRef(ref: string, folderName: string | undefined): Promise<string> {
	if (isDirectUrl(ref) || !folderName) return ref;
	return (await resolveAssetUrl(ref, folderName)) ?? ref;
}

export interface MediaSource {
	url: string;
	/** Frees what the URL holds; safe to call more than once. */
	release(): void;
}

/**
 * A source for an audio or video element. The desktop webview's media stack cannot read the asset
 * scheme, so the bytes are fetched (which it can) and handed over as an object URL.
 */
export async function mediaSourceOf(ref: string, folderName: string | undefined, load: typeof fetch = fetch): Promise<MediaSource> {
	if (isDirectUrl(ref)) return { url: ref, release: () => {} };
	const resolved = await resolveAssetRef(ref, folderName);
	if (isDirectUrl(resolved)) return { url: resolved, release: () => {} };
	const response = await load(resolved);
	if (!response.ok) throw new Error(`Could not load ${ref} (${response.status})`);
	const url = URL.createObjectURL(await response.blob());
	let live = true;
	return {
		url,
		release() {
			if (live) URL.revokeObjectURL(url);
			live = false;
		}
	};
}
