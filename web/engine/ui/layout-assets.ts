// The URL of a layout's picture (a portrait, a nine-slice frame): the asset URL map's entry, else a
// URL resolved once per key for the open project, else in an exported game the reference itself
// when it is one the loader would fetch.
import { get, writable } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { resolveAssetUrl } from '../../story/assets';
import { activeProjectFolder } from '../../story/folders';
import { referenceUrl } from '../logic/loader-plan';

/** Project folder, a line feed and the key -> URL; a folder name holds no line feed. */
export const resolvedLayoutUrls = writable<Record<string, string>>({});
const asked = new Set<string>();

const slot = (folder: string, key: string) => `${folder}\n${key}`;

export function layoutAssetUrl(key: unknown, urlMap: Record<string, string>, resolved: Record<string, string>): string | null {
	if (typeof key !== 'string' || key === '') return null;
	if (urlMap[key]) return urlMap[key];
	const folder = get(activeProjectFolder);
	if (folder && resolved[slot(folder, key)]) return resolved[slot(folder, key)];
	if (isStandaloneGameContainer) return referenceUrl(key, {}, true, 'image') || null;
	return null;
}

/** Resolves a key with no URL yet for the open project, once; the answer lands in `resolvedLayoutUrls`. */
export function requestLayoutAssetUrl(key: unknown): void {
	const folder = get(activeProjectFolder);
	if (typeof key !== 'string' || key === '' || !folder || isStandaloneGameContainer || asked.has(slot(folder, key))) return;
	asked.add(slot(folder, key));
	resolveAssetUrl(key, folder).then(
		(url) => {
			if (url) resolvedLayoutUrls.update((all) => ({ ...all, [slot(folder, key)]: url }));
		},
		(error: unknown) => console.warn('Could not resolve the layout picture', key, error)
	);
}
