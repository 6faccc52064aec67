// Reading a project for the frame: the checked story, migrated, or the message to show.
import { NO_STORY_MESSAGE, openFailureMessage, openStory, type OpenedStory } from '$story/open';
import { isSafeProjectFolderName } from '$story/storage/names';

export const READ_FAILED = openFailureMessage(null);

export type OpenResult = OpenedStory | { failure: string };

export async function readProject(folderName: string): Promise<OpenResult> {
	// A name that cannot be a project folder never reaches storage.
	if (!isSafeProjectFolderName(folderName)) return { failure: READ_FAILED };
	try {
		return (await openStory(folderName)) ?? { failure: NO_STORY_MESSAGE };
	} catch (error) {
		console.error('Failed to load project:', error);
		return { failure: openFailureMessage(error) };
	}
}
