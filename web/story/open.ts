// Opening a project's story: read it, migrate and check it. A refused document leaves the stored
// file as it is; a migrated one is backed up here and written back by autosave.
import { UnsupportedStorySchemaVersionError } from './migrations';
import { StoryShapeError } from './shape';
import * as storage from './storage/facade';
import type { StoryDocument } from './types';

export const NO_STORY_MESSAGE = 'No story.json found in this project folder.';

let handedOver: { folderName: string; story: StoryDocument } | null = null;

/**
 * Lets the next `openStory` of `folderName` use a document just read from it instead of reading
 * it again. Only the latest hand-over is kept, and only until it is taken.
 */
export function handOverStory(folderName: string, story: StoryDocument): void {
	handedOver = { folderName, story };
}

function takeHandedOver(folderName: string): StoryDocument | null {
	const story = handedOver?.folderName === folderName ? handedOver.story : null;
	handedOver = null;
	return story;
}

export interface OpenedStory {
	story: StoryDocument;
	/**
	 * A migration changed the story: the stored file (already backed up) still holds the old one.
	 * Start autosave with `unsaved` so that it writes the story back; writing tens of megabytes
	 * here would hold up showing the project.
	 */
	migrated: boolean;
}

/** The checked document of `folderName`, or null when the folder holds none. */
export async function openStory(folderName: string): Promise<OpenedStory | null> {
	const read = takeHandedOver(folderName) ?? (await storage.readStoryData(folderName));
	if (read === null) return null;
	const { story, migrated } = await storage.migrateStory(folderName, read);
	return { story, migrated };
}

/** What the user is told when `openStory` throws. */
export function openFailureMessage(error: unknown): string {
	if (error instanceof UnsupportedStorySchemaVersionError)
		return 'This project was saved with a newer version of QM Maker. Please update QM Maker to open it.';
	if (error instanceof StoryShapeError) return error.message;
	return 'Failed to read project data. Please contact support.';
}
