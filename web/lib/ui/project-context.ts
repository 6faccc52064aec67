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

const AUTOSAVE = 'project_autosave';

/** Lets a page move or remove the project folder without a save landing in between. */
export interface AutoSaveControl {
	/** Stops autosave once its last write has landed in the current folder. */
	stop(): Promise<void>;
	/** Saves changes into the current folder again. */
	resume(): void;
}

export const setAutoSaveControl = (control: AutoSaveControl) => setContext(AUTOSAVE, control);
export const autoSaveControl = () => getContext<AutoSaveControl>(AUTOSAVE);
