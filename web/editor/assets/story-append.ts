// A wizard's success is one update of the story: all its new records land together or not at all.
import { getContext, setContext } from 'svelte';
import { get } from 'svelte/store';
import { characters, storyStore } from '$story/store';
import type { CharacterRecord, StoryDocument } from '$story/types';

export type AppendableList = 'animations' | 'characters' | 'images' | 'audio' | 'terrainTilesets' | 'terrains' | 'mapObjects';

export type RecordAdditions = { [K in AppendableList]?: NonNullable<StoryDocument[K]> };

export function appendToStory(additions: RecordAdditions): void {
	storyStore.update((story) => {
		const next = { ...story } as Record<string, unknown>;
		for (const [key, records] of Object.entries(additions)) {
			const list = (story as unknown as Record<string, unknown[] | undefined>)[key];
			next[key] = [...(Array.isArray(list) ? list : []), ...(records as unknown[])];
		}
		return next as unknown as StoryDocument;
	});
}

/** Ids already in a list of the story, for making new unique ones. */
export const idsOf = (list: readonly { id: string }[] | undefined) => (list ?? []).map((item) => item.id);

/** Where the creation wizards put their records: the open story, unless a page gives another home. */
export interface RecordSink {
	/** Ids already taken in a list, for making new unique ones. */
	ids(list: AppendableList): string[];
	append(additions: RecordAdditions): void;
	/** A new character with its defaults, not yet added. */
	newCharacter(): CharacterRecord;
}

const storySink: RecordSink = {
	ids: (list) => idsOf(get(storyStore)[list] as { id: string }[] | undefined),
	append: appendToStory,
	newCharacter: () => characters.newCharacter()
};

const SINK = 'asset_record_sink';

export const setRecordSink = (sink: RecordSink) => setContext(SINK, sink);
export const recordSink = (): RecordSink => getContext<RecordSink | undefined>(SINK) ?? storySink;

/** A file already stored that a wizard opens with, as after a drop. */
export interface InitialFile {
	assetKey: string;
	/** The file's name without its extension. */
	fileName: string;
	mimeType: string;
}
