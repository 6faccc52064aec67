// The project storage interface both back ends implement. Projects are addressed by folder name.
import type { StorySummary } from '../summary';
import type { StoryDocument } from '../types';

export interface StorageCapabilities {
	runtime: 'desktop' | 'web';
	canPersist: boolean;
	canOpenPath: boolean;
	canPluginFolderOps: boolean;
	canRenameProjectDirectory: boolean;
}

export interface ProjectDirectoryEntry {
	folderName: string;
	fullPath: string;
}

/** Bytes lying in a file on disk, which the desktop host copies without them crossing into the page. */
export interface FileSpan {
	path: string;
	offset: number;
	length: number;
	/** The CRC-32 of the bytes written: the host copies nothing else. */
	crc32: number;
	/** Set when the span holds raw deflate data, which the host inflates to this many bytes as it copies. */
	inflatedLength?: number;
}

export type AssetContent = Uint8Array | ArrayBuffer | Blob | FileSpan;

export const isFileSpan = (content: AssetContent): content is FileSpan =>
	typeof (content as Partial<FileSpan>).path === 'string' && typeof (content as Partial<FileSpan>).crc32 === 'number';

export interface WriteStoryOptions {
	/** Fail instead of creating the project folder (autosave must not revive a renamed or deleted project). */
	mustExist?: boolean;
	/** The story's stored text (`storyText`) when the caller has it already, as parts to be written end to end. */
	text?: readonly string[];
}

export interface StorageBackend {
	readonly id: 'desktop' | 'web-fsa' | 'web-unsupported';
	getCapabilities(): StorageCapabilities;
	getRootDir(): Promise<string>;
	getProjectDir(folderName: string): Promise<string>;
	getAssetsDir(folderName: string): Promise<string>;
	getPluginsDir(folderName: string): Promise<string>;
	listProjectDirectories(): Promise<ProjectDirectoryEntry[]>;
	/** The parsed "story.json", or null when it is missing or unreadable; the facade checks what it holds. */
	readStoryData(folderName: string): Promise<unknown>;
	/** What the project list shows of "story.json", without keeping the document; null as `readStoryData`. */
	readStorySummary(folderName: string): Promise<StorySummary | null>;
	writeStoryData(folderName: string, story: StoryDocument, options?: WriteStoryOptions): Promise<void>;
	backupStoryData(folderName: string, schemaVersion: number): Promise<void>;
	renameProjectDirectory(oldFolderName: string, newFolderName: string): Promise<void>;
	projectExists(folderName: string): Promise<boolean>;
	deleteProjectDirectory(folderName: string): Promise<void>;
	listAssets(folderName: string): Promise<string[]>;
	getAssetUrl(folderName: string, assetKey: string): Promise<string | null>;
	readAssetBinary(folderName: string, assetKey: string): Promise<Uint8Array | null>;
	/**
	 * Where each key's file lies on disk, for the host to copy it; keys with no such file are left
	 * out. Only a back end whose files the host can reach has it.
	 */
	assetFilePaths?(folderName: string, assetKeys: readonly string[]): Promise<Map<string, string>>;
	writeAsset(folderName: string, assetKey: string, content: AssetContent): Promise<void>;
	/** Writes assets by key; the first failure ends it, leaving the ones written before. */
	writeAssets(folderName: string, assets: ReadonlyMap<string, AssetContent>): Promise<void>;
	deleteAsset(folderName: string, assetKey: string): Promise<void>;
	listPluginFiles(folderName: string, suffix: string): Promise<string[]>;
	readPluginSource(folderName: string, fileName: string): Promise<string | null>;
	/** The file's exact bytes, which is what a plugin's consent and the host's check are about. */
	readPluginBytes(folderName: string, fileName: string): Promise<Uint8Array | null>;
	writePluginFile(folderName: string, fileName: string, source: string): Promise<void>;
	openPath(path: string): Promise<void>;
	hasProjectsRoot(): Promise<boolean>;
	chooseProjectsRoot(): Promise<boolean>;
}

export const STORY_FILE = 'story.json';
export const ASSETS_FOLDER = 'assets';
export const PLUGINS_FOLDER = 'plugins';
export const backupFileName = (schemaVersion: number) => `story.backup-schema-v${schemaVersion}.json`;
/** Where an earlier backup of the same version with other content is kept. */
export const keptBackupFileName = (schemaVersion: number, time: number) => `story.backup-schema-v${schemaVersion}-${time}.json`;
export const missingStoryMessage = `Cannot back up missing ${STORY_FILE}.`;

/** Story JSON as stored: 2-space indentation. */
export const storyText = (story: StoryDocument) => JSON.stringify(story, null, 2);

export function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
	return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

export async function contentBytes(content: AssetContent): Promise<Uint8Array> {
	if (content instanceof Uint8Array) return content;
	if (content instanceof ArrayBuffer) return new Uint8Array(content);
	if (isFileSpan(content)) throw new Error('This storage cannot copy from a file on disk.');
	return new Uint8Array(await content.arrayBuffer());
}
