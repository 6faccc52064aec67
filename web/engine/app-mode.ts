// The app mode is never stored: it is read from the route each time, so a route change takes
// effect at once. Only the loading flag is state.
import { get, writable, type Readable } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { appModeFromPath, type AppMode } from './logic/app-mode';

export type { AppMode };

const loading = writable(false);

const currentMode = (): AppMode =>
	appModeFromPath(typeof location === 'undefined' ? '/' : location.pathname, isStandaloneGameContainer);

export interface AppModeState {
	mode: AppMode;
	loading: boolean;
}

export const appMode: AppModeState & Readable<AppModeState> = {
	get mode() {
		return currentMode();
	},
	get loading() {
		return get(loading);
	},
	/** Written by `startGame` only. */
	set loading(value: boolean) {
		loading.set(value);
	},
	subscribe(run) {
		return loading.subscribe((value) => run({ mode: currentMode(), loading: value }));
	}
};
