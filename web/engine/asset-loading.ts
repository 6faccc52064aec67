// Stored asset references become URLs only through the loader plan's safe form, and files that
// have no loadable URL are skipped with a warning instead of being requested.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { assetUrlMap } from '../story/assets';
import type { LoadEntry, Skipped } from './logic/loader-plan';
import { referenceUrl } from './logic/loader-plan';

/** A loadable URL for a stored reference, '' when it must not be loaded. */
export function toURL(reference: unknown, kind: 'image' | 'audio' = 'image', urlMap: Record<string, string> = get(assetUrlMap)): string {
	return referenceUrl(reference, urlMap, isStandaloneGameContainer, kind);
}

export function warnSkipped(skipped: readonly Skipped[]): void {
	for (const file of skipped) console.warn(`[load.${file.type}] Skipping`, file.key, file.reference);
}

export function queueEntries(load: Phaser.Loader.LoaderPlugin, entries: readonly LoadEntry[]): void {
	for (const entry of entries) {
		if (entry.type === 'image') load.image(entry.key, entry.url);
		else if (entry.type === 'audio') load.audio(entry.key, entry.url);
		else load.spritesheet(entry.key, entry.url, entry.frames);
	}
}
