// Reading a project for the frame: the story, migrated and written back, or the message to show.
import { UnsupportedStorySchemaVersionError } from '$story/migrations';
import { migrateStory, readStoryData, writeStoryData } from '$story/storage/facade';
import { isSafeProjectFolderName } from '$story/storage/names';
import type { StoryDocument } from '$story/types';

export const NEWER_PROJECT = 'This project was saved with a newer version of QM Maker. Please update QM Maker to open it.';
export const READ_FAILED = 'Failed to read project data. Please contact support.';
export const NO_STORY = 'No story.json found in this project folder.';

export type OpenResult = { story: StoryDocument } | { failure: string };

export async function readProject(folderName: string): Promise<OpenResult> {
	// A name that cannot be a project folder never reaches storage.
	if (!isSafeProjectFolderName(folderName)) return { failure: READ_FAILED };
	let story: StoryDocument | null;
	try {
		story = await readStoryData(folderName);
		if (story) {
			const result = await migrateStory(folderName, story);
			story = result.story;
			if (result.migrated) await writeStoryData(folderName, story);
		}
	} catch (error) {
		console.error('Failed to load project:', error);
		return { failure: error instanceof UnsupportedStorySchemaVersionError ? NEWER_PROJECT : READ_FAILED };
	}
	return story ? { story } : { failure: NO_STORY };
}
