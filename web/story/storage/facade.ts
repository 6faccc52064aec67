// The storage every other part of the front end calls; it forwards to the back end chosen for the
// page and stamps the editor and schema versions on every story it writes.
import { readable } from 'svelte/store';
import { isDesktopHost } from '$lib/host/bridge';
import { editorVersion, latestStorySchemaVersion } from '../defaults';
import { migrateStoryWith, type MigrationResult } from '../migrations';
import { assertStoryObject } from '../shape';
import type { StoryDocument } from '../types';
import type { AssetContent, StorageBackend, WriteStoryOptions } from './backend';
import { createBrowserBackend } from './browser';
import { createDesktopBackend } from './desktop';

export const PLUGIN_FILE_SUFFIX = '.qm-maker.js';

let active: StorageBackend | null = null;

export function getActiveStorageBackend(): StorageBackend {
	active ??= isDesktopHost() ? createDesktopBackend() : createBrowserBackend();
	return active;
}

/** Lets tests run the facade over a back end of their own. */
export function useStorageBackend(backend: StorageBackend | null): void {
	active = backend;
}

export const storageCapabilities = readable(getActiveStorageBackend().getCapabilities());

const backend = () => getActiveStorageBackend();

/** Where the files of the keys lie on disk, or null when the host cannot reach the back end's files. */
export const assetFilePaths = (folderName: string, keys: readonly string[]) => backend().assetFilePaths?.(folderName, keys) ?? null;
export const backupStoryData = (folderName: string, schemaVersion: number) =>
	backend().backupStoryData(folderName, schemaVersion);
export const chooseProjectsRoot = () => backend().chooseProjectsRoot();
export const deleteProjectDirectory = (folderName: string) => backend().deleteProjectDirectory(folderName);
export const getAssetUrl = (folderName: string, key: string) => backend().getAssetUrl(folderName, key);
export const getPluginsDir = (folderName: string) => backend().getPluginsDir(folderName);
export const getProjectDir = (folderName: string) => backend().getProjectDir(folderName);
export const getRootDir = () => backend().getRootDir();
export const hasProjectsRoot = () => backend().hasProjectsRoot();
export const listAssets = (folderName: string) => backend().listAssets(folderName);
export const listProjectDirectories = () => backend().listProjectDirectories();
export const listProjectPluginFiles = (folderName: string) => backend().listPluginFiles(folderName, PLUGIN_FILE_SUFFIX);
export const openPath = (path: string) => backend().openPath(path);
export const projectExists = (folderName: string) => backend().projectExists(folderName);
export const readStorySummary = (folderName: string) => backend().readStorySummary(folderName);
export const readAssetBinary = (folderName: string, key: string) => backend().readAssetBinary(folderName, key);
export const readProjectPluginSource = (folderName: string, fileName: string) =>
	backend().readPluginSource(folderName, fileName);
export const readProjectPluginBytes = (folderName: string, fileName: string) =>
	backend().readPluginBytes(folderName, fileName);
export const renameProjectDirectory = (oldName: string, newName: string) =>
	backend().renameProjectDirectory(oldName, newName);
export const writeAsset = (folderName: string, key: string, content: AssetContent) =>
	backend().writeAsset(folderName, key, content);
export const writeAssets = (folderName: string, assets: ReadonlyMap<string, AssetContent>) =>
	backend().writeAssets(folderName, assets);
export const writeProjectPluginFile = (folderName: string, fileName: string, source: string) =>
	backend().writePluginFile(folderName, fileName, source);

/**
 * The story of a project folder, or null when there is none. A file that does not hold an object is
 * refused with a `StoryShapeError`; the rest of its shape is checked when it is opened (`migrateStory`).
 */
export async function readStoryData(folderName: string): Promise<StoryDocument | null> {
	const data = await backend().readStoryData(folderName);
	if (data === null) return null;
	assertStoryObject(data);
	return data as unknown as StoryDocument;
}

/** A copy of the story carrying the editor and schema versions it is written with. */
export const stampedStory = (story: StoryDocument): StoryDocument => ({
	...story,
	metadata: { ...(story.metadata ?? {}), qmMakerVersion: editorVersion, schemaVersion: latestStorySchemaVersion }
});

/**
 * Writes a stamped copy; the caller's document is left as it is. A `text` given in the options
 * must be the stored text of `stampedStory(story)`.
 */
export function writeStoryData(folderName: string, story: StoryDocument, options?: WriteStoryOptions): Promise<void> {
	return backend().writeStoryData(folderName, stampedStory(story), options);
}

/** Migrates a document read from `folderName` and checks its shape; backs the stored file up before any write. */
export function migrateStory(folderName: string, story: StoryDocument): Promise<MigrationResult> {
	return migrateStoryWith(story, (version) => backupStoryData(folderName, version));
}
