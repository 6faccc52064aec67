// What the running game does depends on where it is shown; this is read from the route.
import type { StoryDocument } from '../../story/types';
import { defaultStory } from '../../story/defaults';

export type AppMode = 'editor' | 'playtest' | 'game-preview' | 'play';

export function appModeFromPath(pathname: string, standaloneBuild: boolean): AppMode {
	// An exported game may be unpacked under any folder name, "play" and "settings" included.
	if (standaloneBuild) return 'play';
	const segments = pathname.split('/');
	if (segments.includes('play')) return 'playtest';
	if (segments.includes('settings')) return 'game-preview';
	if (segments.includes('embed')) return 'play';
	return 'editor';
}

export const isPlayMode = (mode: AppMode) => mode === 'play' || mode === 'playtest';

export type ScaleMode = 'ENVELOP' | 'FIT' | 'RESIZE';

export interface GameSize {
	width: number;
	height: number;
	scaleMode: ScaleMode;
}

export function gameSize(story: Pick<StoryDocument, 'gameConfig'>, mode: AppMode): GameSize {
	const config = story.gameConfig ?? ({} as StoryDocument['gameConfig']);
	return {
		width: config.width || defaultStory.gameConfig.width,
		height: config.height || defaultStory.gameConfig.height,
		scaleMode: mode === 'editor' ? 'ENVELOP' : config.mode === 'fit' ? 'FIT' : 'RESIZE'
	};
}

/** The map's zoom, else the story's, else 1; 0 counts as missing. */
export function cameraZoom(mapZoom: number | undefined, storyZoom: number | undefined): number {
	return mapZoom || storyZoom || 1;
}
