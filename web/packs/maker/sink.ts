// The asset wizards' records go into the maker's working pack instead of a story.
import type { AppendableList, RecordSink } from '$editor/assets/story-append';
import type { CharacterRecord } from '$story/types';
import type { PackListName } from '../format';
import { newRecord } from './project';
import type { PackMakerState } from './state.svelte';

const PACK_LIST: Record<AppendableList, PackListName> = {
	animations: 'animations',
	characters: 'npcs',
	images: 'images',
	audio: 'audio',
	terrainTilesets: 'tilesets',
	terrains: 'autotiles',
	mapObjects: 'mapObjects'
};

export function makerRecordSink(maker: PackMakerState): RecordSink {
	const list = (name: AppendableList) => maker.project.assets[PACK_LIST[name]] as { id: string }[];
	return {
		ids: (name) => list(name).map((record) => record.id),
		append(additions) {
			for (const [name, records] of Object.entries(additions) as [AppendableList, { id: string }[]][])
				list(name).push(...records.map((record) => structuredClone(record)));
		},
		newCharacter: () => newRecord('npcs') as CharacterRecord
	};
}
