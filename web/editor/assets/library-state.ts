// The asset library's page state: kept while the front end runs, never saved.
import { writable } from 'svelte/store';
import type { AssetCategory, AssetEntry } from '../../story/assets';

export const selectedCategory = writable<AssetCategory | null>(null);
export const searchQuery = writable('');
export const viewMode = writable<'grid' | 'row'>('grid');
export const selectedAsset = writable<AssetEntry | null>(null);

/** What the frame does whenever the current page is not the library; the view mode stays. */
export function leaveLibrary(): void {
	selectedCategory.set(null);
	searchQuery.set('');
	selectedAsset.set(null);
}
