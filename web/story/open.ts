// Opening a project's story: read it, migrate and check it, and write a migrated document back
// before anything uses it. A refused document leaves the stored file as it is.
import { UnsupportedStorySchemaVersionError } from './migrations';
import { StoryShapeError } from './shape';
import * as storage from './storage/facade';
import type { StoryDocument } from './types';

export const NO_STORY_MESSAGE = 'No story.json found in this project folder.';

/** The checked document of `folderName`, or null when the folder holds none. */
export async function openStory(folderName: string): Promise<StoryDocument | null> {
	const read = await storage.readStoryData(folderName);
	if (read === null) return null;
	const { story, migrated } = await storage.migrateStory(folderName, read);
	// The project was just read: a folder renamed or deleted meanwhile is never re-created.
	if (migrated) await storage.writeStoryData(folderName, story, { mustExist: true });
	return story;
}

/** What the user is told when `openStory` throws. */
export function openFailureMessage(error: unknown): string {
	if (error instanceof UnsupportedStorySchemaVersionError)
		return 'This project was saved with a newer version of QM Maker. Please update QM Maker to open it.';
	if (error instanceof StoryShapeError) return error.message;
	return 'Failed to read project data. Please contact support.';
}
