// The record "Create map" adds, and which map the map list calls the start map.
import { cloneDeep, defaultMapTemplate } from '../../../story/defaults';
import { makeId } from '../../../story/ids';
import type { MapRecord, StoryDocument } from '../../../story/types';

export const MAP_NAME_MAX_LENGTH = 40;

export const suggestedMapName = (mapCount: number) => `Map ${mapCount + 1}`;

/** A fresh copy of the map template with an id none of the story's maps has. */
export function newMapRecord(maps: readonly Pick<MapRecord, 'id'>[], name: string, tileSize: number): MapRecord {
	const id = makeId('map', maps.map((map) => map.id));
	const trimmed = name.trim();
	return { ...(cloneDeep(defaultMapTemplate) as MapRecord), id, name: trimmed === '' ? 'Untitled map' : name, tileSize };
}

/** The player's starting map when it names a map of the story, else the first map. */
export function startMapId(story: Pick<StoryDocument, 'maps' | 'player'>): string | null {
	const maps = story.maps ?? [];
	const starting = story.player?.startingMap;
	return maps.some((map) => map.id === starting) ? starting! : (maps[0]?.id ?? null);
}
