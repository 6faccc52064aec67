// The settings page's game window values: presets, the page's copies and what a typed number commits.
import type { GameConfig } from '$story/types';

export interface CanvasPreset {
	label: string;
	value: 'classic' | 'mobile' | 'desktop';
	width: number;
	height: number;
}

export const CANVAS_PRESETS: readonly CanvasPreset[] = [
	{ label: '4:3 Classic', value: 'classic', width: 1280, height: 960 },
	{ label: '9:16 Mobile', value: 'mobile', width: 720, height: 1280 },
	{ label: '16:9 Desktop', value: 'desktop', width: 1280, height: 720 }
];

/** The preset whose size matches both values, else "custom". */
export function currentPreset(width: number | null, height: number | null): CanvasPreset['value'] | 'custom' {
	return CANVAS_PRESETS.find((preset) => preset.width === width && preset.height === height)?.value ?? 'custom';
}

export interface PageGameSettings {
	width: number | null;
	height: number | null;
	zoom: number | null;
	mode: string;
	showSplashScreen: boolean;
}

const DEFAULTS = { width: 1280, height: 960, zoom: 5, mode: 'fit' };

/** The page's copies of the stored game settings; a missing or 0 value shows the default. */
export function pageGameSettings(config: Partial<GameConfig> | undefined): PageGameSettings {
	const pick = <K extends keyof typeof DEFAULTS>(key: K) => (config?.[key] || DEFAULTS[key]) as (typeof DEFAULTS)[K];
	return {
		width: pick('width'),
		height: pick('height'),
		zoom: pick('zoom'),
		mode: pick('mode'),
		showSplashScreen: config?.showSplashScreen === true
	};
}

export type Commit = { write: true; value: number | null } | { write: false };

/** The text of a number field; text the field cannot read as a number is given as is, never as "". */
function commitNumber(text: string, accepts: (value: number) => boolean): Commit {
	if (text.trim() === '') return { write: true, value: null };
	const value = Number(text);
	return Number.isFinite(value) && accepts(value) ? { write: true, value } : { write: false };
}

/** A canvas size writes a whole number of at least 1, or null for an emptied field; nothing else. */
export const commitDimension = (text: string) => commitNumber(text, (value) => Number.isInteger(value) && value >= 1);

/** A zoom writes a number of at least 0, or null for an emptied field; nothing else. */
export const commitZoom = (text: string) => commitNumber(text, (value) => value >= 0);

/** The stored game settings with the page's five values in place, all at once. */
export function withPageSettings(config: GameConfig, page: PageGameSettings): GameConfig {
	return {
		...config,
		width: page.width,
		height: page.height,
		zoom: page.zoom,
		mode: page.mode,
		showSplashScreen: page.showSplashScreen
	} as GameConfig;
}
