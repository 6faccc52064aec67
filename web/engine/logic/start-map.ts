// Which map a game opens on.
import type { StoryDocument } from '../../story/types';
import { isPlayMode, type AppMode } from './app-mode';

const mapIds = (story: StoryDocument) => (story.maps ?? []).map((m) => m.id);

function startingMap(story: StoryDocument): string | null {
	return story.player?.startingMap || story.maps?.[0]?.id || null;
}

export interface StartMapInputs {
	story: StoryDocument;
	mode: AppMode;
	activeMapId: string | null;
	lastActiveMapId: string | null;
}

/** The map `restartGame` asks for. */
export function restartMapChoice(requested: string | null | undefined, inputs: StartMapInputs): string | null {
	if (requested && mapIds(inputs.story).includes(requested)) return requested;
	const fallback = startingMap(inputs.story);
	if (isPlayMode(inputs.mode)) return fallback;
	return inputs.lastActiveMapId || inputs.activeMapId || fallback;
}

/** The map the loading scene switches to; always a map of the story, or null without maps. */
export function loadingStartMap(inputs: StartMapInputs): string | null {
	const starting = startingMap(inputs.story);
	const order = isPlayMode(inputs.mode)
		? [inputs.activeMapId, starting, inputs.lastActiveMapId]
		: [inputs.activeMapId, inputs.lastActiveMapId, starting];
	const chosen = order.find((id) => !!id) ?? null;
	const ids = mapIds(inputs.story);
	if (chosen && ids.includes(chosen)) return chosen;
	return ids[0] ?? null;
}

/** The localStorage key under which the last map shown in the editor is kept. */
export function lastActiveMapKey(story: Pick<StoryDocument, 'metadata'>): string {
	const id = story.metadata?.storyId;
	return id ? `${id}:lastActiveMapId` : 'lastActiveMapId';
}
