// Reading a project for the frame: the checked story, migrated and written back, or the message to show.
import { NO_STORY_MESSAGE, openFailureMessage, openStory } from '$story/open';
import { isSafeProjectFolderName } from '$story/storage/names';
import type { StoryDocument } from '$story/types';

export const READ_FAILED = openFailureMessage(null);

export type OpenResult = { story: StoryDocument } | { failure: string };

export async function readProject(folderName: string): Promise<OpenResult> {
	// A name that cannot be a project folder never reaches storage.
	if (!isSafeProjectFolderName(folderName)) return { failure: READ_FAILED };
	try {
		const story = await openStory(folderName);
		return story ? { story } : { failure: NO_STORY_MESSAGE };
	} catch (error) {
		console.error('Failed to load project:', error);
		return { failure: openFailureMessage(error) };
	}
}
