// The open project's folder name, which the project frame gives to everything inside it.
import { getContext, setContext } from 'svelte';

const STORY_ID = 'story_id';
const FOLDER_NAME = 'folder_name';

export function setProjectContext(folderName: string): void {
	setContext(STORY_ID, folderName);
	setContext(FOLDER_NAME, folderName);
}

export const projectStoryId = () => getContext<string>(STORY_ID);
export const projectFolderName = () => getContext<string | undefined>(FOLDER_NAME);
