// The light/dark choice: a store for the page, kept in browser storage by `ThemeToggle`.
import { writable } from 'svelte/store';

export const LIGHT_THEME = 'qm-light-theme';
export const DARK_THEME = 'qm-dark-theme';
const STORAGE_KEY = 'isLightTheme';

export const themeName = (light: boolean) => (light ? LIGHT_THEME : DARK_THEME);

/** The stored choice, or null when none is stored or storage is unavailable. */
function readStoredTheme(): boolean | null {
	try {
		const stored = localStorage.getItem(STORAGE_KEY);
		return stored === null ? null : stored === 'true';
	} catch {
		return null;
	}
}

// Read as the page starts, so its first paint already has the stored theme, toggle or not.
export const isLightTheme = writable(readStoredTheme() ?? true);

export function storeTheme(light: boolean): void {
	try {
		localStorage.setItem(STORAGE_KEY, JSON.stringify(light));
	} catch (error) {
		console.error('Could not store the theme choice:', error);
	}
}
