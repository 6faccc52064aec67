// Projects in a folder of the user's disk picked once in the browser (File System Access API);
// the granted handles are remembered in IndexedDB for later visits.
import {
	ASSETS_FOLDER,
	PLUGINS_FOLDER,
	STORY_FILE,
	backupFileName,
	contentBytes,
	isFileSpan,
	keptBackupFileName,
	missingStoryMessage,
	sameBytes,
	storyText,
	type AssetContent,
	type ProjectDirectoryEntry,
	type StorageBackend,
	type StorageCapabilities
} from './backend';
import { summaryOf, type StorySummary } from '../summary';
import {
	ROOT_HANDLE_KEY,
	deleteProjectRecord,
	getMeta,
	getProjectRecord,
	listProjectRecords,
	putProjectRecord,
	setMeta
} from './browser-db';
import {
	assertAssetKey,
	assertPluginFileName,
	assertProjectFolderName,
	isSafeAssetKey,
	isSafePluginFileName,
	isSafeProjectFolderName,
	isUrlKey
} from './names';

export type PermissionMode = 'read' | 'readwrite';

/** What the back end takes from the page; tests pass their own. */
export interface BrowserStorageEnv {
	showDirectoryPicker?: (options?: { mode?: PermissionMode }) => Promise<FileSystemDirectoryHandle>;
	indexedDB?: IDBFactory;
	addEventListener?: (type: 'pagehide', listener: () => void) => void;
}

// The permission half of the API is not in TypeScript's DOM library.
interface PermissionAware {
	queryPermission?: (descriptor: { mode: PermissionMode }) => Promise<PermissionState>;
	requestPermission?: (descriptor: { mode: PermissionMode }) => Promise<PermissionState>;
}

interface Access {
	create: boolean;
	mode: PermissionMode;
	/** Whether the user may see a permission prompt. */
	ask: boolean;
}

const READ_QUIETLY: Access = { create: false, mode: 'read', ask: false };
const WRITE_CREATING: Access = { create: true, mode: 'readwrite', ask: true };
const WRITE_EXISTING: Access = { create: false, mode: 'readwrite', ask: true };

const PROJECT_ACCESS_FAILED = 'Could not access the selected project folder in browser mode.';
const ASSETS_ACCESS_FAILED = 'Could not access project assets folder in browser mode.';
const PLUGINS_ACCESS_FAILED = 'Could not access project plugins folder in browser mode.';
const DELETE_ACCESS_FAILED = 'Project deletion requires access to the configured root folder.';

const vanished = (folderName: string) => new Error(`The project folder "${folderName}" no longer exists.`);

const notAvailable = (operation: string) =>
	new Error(`${operation} is not available because this browser does not support File System Access API.`);

const errorName = (error: unknown) => (error as { name?: unknown } | null)?.name;
const isNotFound = (error: unknown) => errorName(error) === 'NotFoundError';
/** A name that is missing, or taken by an entry of the other kind, names nothing we can use. */
const isNoSuchEntry = (error: unknown) => isNotFound(error) || errorName(error) === 'TypeMismatchError';

async function hasPermission(handle: FileSystemHandle, mode: PermissionMode, ask: boolean): Promise<boolean> {
	const { queryPermission, requestPermission } = handle as FileSystemHandle & PermissionAware;
	if (typeof queryPermission !== 'function' || typeof requestPermission !== 'function') return false;
	try {
		if ((await queryPermission.call(handle, { mode })) === 'granted') return true;
		return ask && (await requestPermission.call(handle, { mode })) === 'granted';
	} catch {
		return false;
	}
}

function entriesOf(folder: FileSystemDirectoryHandle): AsyncIterable<FileSystemHandle> {
	const iterable = folder as FileSystemDirectoryHandle & { values?: () => AsyncIterable<FileSystemHandle> };
	if (typeof iterable.values !== 'function') throw new Error('Directory iteration is not available in this browser.');
	return iterable.values();
}

async function fileNames(folder: FileSystemDirectoryHandle, accept: (name: string) => boolean = () => true): Promise<string[]> {
	const names: string[] = [];
	for await (const entry of entriesOf(folder)) if (entry.kind === 'file' && accept(entry.name)) names.push(entry.name);
	return names;
}

async function subfolder(parent: FileSystemDirectoryHandle, name: string, create: boolean): Promise<FileSystemDirectoryHandle | null> {
	try {
		return await parent.getDirectoryHandle(name, { create });
	} catch (error) {
		if (isNoSuchEntry(error)) return null;
		throw error;
	}
}

async function readFile(folder: FileSystemDirectoryHandle, name: string): Promise<File> {
	return (await folder.getFileHandle(name)).getFile();
}

const fileBytes = async (file: File) => new Uint8Array(await file.arrayBuffer());

async function writeFile(folder: FileSystemDirectoryHandle, name: string, content: AssetContent | string): Promise<void> {
	// A span of a file on disk is only the desktop host's to copy; this refuses it.
	if (typeof content !== 'string' && isFileSpan(content)) content = await contentBytes(content);
	const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
	try {
		await writable.write(content as FileSystemWriteChunkType);
		await writable.close();
	} catch (error) {
		// Aborting keeps the old file instead of a half-written one.
		await writable.abort().catch(() => {});
		throw error;
	}
}

export function createBrowserBackend(env: BrowserStorageEnv = globalThis as unknown as BrowserStorageEnv): StorageBackend {
	const idb = env.indexedDB;
	const supported = typeof env.showDirectoryPicker === 'function' && idb != null;
	const db = idb as IDBFactory;

	const capabilities: StorageCapabilities = Object.freeze({
		runtime: 'web',
		canPersist: supported,
		canOpenPath: false,
		canPluginFolderOps: supported,
		canRenameProjectDirectory: false
	});

	// Object URLs by folder + "::" + key, made once per file; `epochs` lets a lookup that raced a
	// rewrite notice it and not cache a URL of the old file.
	const objectUrls = new Map<string, string>();
	const epochs = new Map<string, number>();
	const urlKey = (folderName: string, key: string) => `${folderName}::${key}`;

	function forgetUrl(cacheKey: string): void {
		const url = objectUrls.get(cacheKey);
		if (url !== undefined) URL.revokeObjectURL(url);
		objectUrls.delete(cacheKey);
		epochs.set(cacheKey, (epochs.get(cacheKey) ?? 0) + 1);
	}

	function forgetFolderUrls(folderName: string): void {
		for (const cacheKey of [...objectUrls.keys()]) if (cacheKey.startsWith(`${folderName}::`)) forgetUrl(cacheKey);
	}

	// The browser has no streaming parser at hand: a story is parsed once for its summary, which is
	// then reused for as long as the file keeps its size and time (and is noted on every write).
	const summaries = new Map<string, { size: number; modified: number; summary: StorySummary | null }>();

	function noteSummary(folderName: string, file: File, summary: StorySummary | null): void {
		summaries.set(folderName, { size: file.size, modified: file.lastModified, summary });
	}

	env.addEventListener?.('pagehide', () => {
		for (const url of objectUrls.values()) URL.revokeObjectURL(url);
		objectUrls.clear();
	});

	async function storedRoot(mode: PermissionMode, ask: boolean): Promise<FileSystemDirectoryHandle | null> {
		if (!supported) return null;
		const handle = await getMeta<FileSystemDirectoryHandle>(db, ROOT_HANDLE_KEY);
		return handle && (await hasPermission(handle, mode, ask)) ? handle : null;
	}

	async function pickRoot(): Promise<FileSystemDirectoryHandle | null> {
		if (typeof env.showDirectoryPicker !== 'function') return null;
		let handle: FileSystemDirectoryHandle;
		try {
			handle = await env.showDirectoryPicker({ mode: 'readwrite' });
		} catch (error) {
			if (errorName(error) === 'AbortError') return null;
			throw error;
		}
		if (!(await hasPermission(handle, 'readwrite', true))) return null;
		await setMeta(db, ROOT_HANDLE_KEY, handle);
		return handle;
	}

	/** The project's folder handle: "no-access" when neither its record nor a root may be used. */
	async function resolveProject(folderName: string, access: Access): Promise<FileSystemDirectoryHandle | 'no-access' | 'missing'> {
		const record = await getProjectRecord(db, folderName);
		if (record && (await hasPermission(record.handle, access.mode, access.ask))) return record.handle;
		let root = await storedRoot(access.mode, access.ask);
		if (!root && access.create) root = await pickRoot();
		if (!root) return 'no-access';
		const handle = await subfolder(root, folderName, access.create);
		if (!handle) return 'missing';
		await putProjectRecord(db, { folderName, fullPath: `${root.name}/${folderName}`, handle });
		return handle;
	}

	async function projectFolder(folderName: string, access: Access): Promise<FileSystemDirectoryHandle | null> {
		const project = await resolveProject(folderName, access);
		return typeof project === 'string' ? null : project;
	}

	async function projectSubfolder(folderName: string, name: string, access: Access): Promise<FileSystemDirectoryHandle | null> {
		const project = await projectFolder(folderName, access);
		return project && subfolder(project, name, access.create);
	}

	/** The project's `name` folder, created when missing; the project folder itself never is. */
	async function writableSubfolder(folderName: string, name: string, failure: string): Promise<FileSystemDirectoryHandle> {
		const project = await resolveProject(folderName, WRITE_EXISTING);
		if (project === 'missing') throw vanished(folderName);
		if (project === 'no-access') throw new Error(failure);
		const folder = await subfolder(project, name, true);
		if (!folder) throw vanished(folderName);
		return folder;
	}

	/** A plugin file of the project, or null when there is none (or no access). */
	async function pluginFile(folderName: string, fileName: string): Promise<File | null> {
		if (!supported || !isSafeProjectFolderName(folderName) || !isSafePluginFileName(fileName)) return null;
		const plugins = await projectSubfolder(folderName, PLUGINS_FOLDER, READ_QUIETLY);
		if (!plugins) return null;
		try {
			return await readFile(plugins, fileName);
		} catch (error) {
			if (isNoSuchEntry(error)) return null;
			throw error;
		}
	}

	async function projectDir(folderName: string): Promise<string> {
		assertProjectFolderName(folderName);
		const root = await storedRoot('read', false);
		return root ? `${root.name}/${folderName}` : folderName;
	}

	async function assetUrl(folderName: string, key: string): Promise<string | null> {
		const cacheKey = urlKey(folderName, key);
		for (;;) {
			const cached = objectUrls.get(cacheKey);
			if (cached !== undefined) return cached;
			const epoch = epochs.get(cacheKey);
			const assets = await projectSubfolder(folderName, ASSETS_FOLDER, READ_QUIETLY);
			if (!assets) return null;
			const file = await readFile(assets, key);
			if (epochs.get(cacheKey) !== epoch) continue;
			const made = objectUrls.get(cacheKey);
			if (made !== undefined) return made;
			const url = URL.createObjectURL(file);
			objectUrls.set(cacheKey, url);
			return url;
		}
	}

	return {
		id: supported ? 'web-fsa' : 'web-unsupported',
		getCapabilities: () => capabilities,

		async getRootDir() {
			return (await storedRoot('read', false))?.name ?? '';
		},
		getProjectDir: projectDir,
		getAssetsDir: async (folderName) => `${await projectDir(folderName)}/${ASSETS_FOLDER}`,
		getPluginsDir: async (folderName) => `${await projectDir(folderName)}/${PLUGINS_FOLDER}`,

		async listProjectDirectories() {
			const root = await storedRoot('read', false);
			if (!root) return [];
			const prefix = `${root.name}/`;
			// A Map keeps the order in which names were first met, also when a later entry replaces one.
			const found = new Map<string, ProjectDirectoryEntry>();
			for (const record of await listProjectRecords(db))
				if (record.fullPath.startsWith(prefix) && (await hasPermission(record.handle, 'read', false)))
					found.set(record.folderName, { folderName: record.folderName, fullPath: record.fullPath });
			for await (const entry of entriesOf(root)) {
				if (entry.kind !== 'directory') continue;
				const fullPath = prefix + entry.name;
				found.set(entry.name, { folderName: entry.name, fullPath });
				await putProjectRecord(db, { folderName: entry.name, fullPath, handle: entry as FileSystemDirectoryHandle });
			}
			return [...found.values()];
		},

		async readStoryData(folderName) {
			if (!supported || !isSafeProjectFolderName(folderName)) return null;
			// Outside the try: a failing IndexedDB must not pass for a missing project.
			const project = await projectFolder(folderName, READ_QUIETLY);
			if (!project) return null;
			try {
				return JSON.parse(await (await readFile(project, STORY_FILE)).text()) as unknown;
			} catch (error) {
				if (!isNotFound(error)) console.warn('Error reading story data:', error);
				return null;
			}
		},

		async readStorySummary(folderName) {
			if (!supported || !isSafeProjectFolderName(folderName)) return null;
			const project = await projectFolder(folderName, READ_QUIETLY);
			if (!project) return null;
			try {
				const file = await readFile(project, STORY_FILE);
				const known = summaries.get(folderName);
				if (known && known.size === file.size && known.modified === file.lastModified) return known.summary;
				const summary = summaryOf(JSON.parse(await file.text()));
				noteSummary(folderName, file, summary);
				return summary;
			} catch (error) {
				if (!isNotFound(error)) console.warn('Error reading story data:', error);
				return null;
			}
		},

		async writeStoryData(folderName, story, options = {}) {
			if (!supported) throw notAvailable('Writing projects');
			assertProjectFolderName(folderName);
			const project = await resolveProject(folderName, options.mustExist ? WRITE_EXISTING : WRITE_CREATING);
			if (project === 'missing') throw vanished(folderName);
			if (project === 'no-access') throw new Error(PROJECT_ACCESS_FAILED);
			await writeFile(project, STORY_FILE, options.text ? new Blob([...options.text]) : storyText(story));
			// The story is written: a summary that cannot be noted is only read again later.
			await readFile(project, STORY_FILE).then(
				(file) => noteSummary(folderName, file, summaryOf(story)),
				() => summaries.delete(folderName)
			);
		},

		async backupStoryData(folderName, schemaVersion) {
			if (!supported) throw notAvailable('Backing up projects');
			assertProjectFolderName(folderName);
			const project = await projectFolder(folderName, WRITE_EXISTING);
			if (!project) throw new Error(PROJECT_ACCESS_FAILED);
			// Bytes, not text: a file that is not valid UTF-8 is backed up exactly as stored.
			let bytes: Uint8Array;
			try {
				bytes = await fileBytes(await readFile(project, STORY_FILE));
			} catch (error) {
				throw isNotFound(error) ? new Error(missingStoryMessage) : error;
			}
			// An earlier backup with other content is kept, never silently replaced.
			const earlier = await readFile(project, backupFileName(schemaVersion)).then(fileBytes, () => null);
			if (earlier !== null && !sameBytes(earlier, bytes))
				await writeFile(project, keptBackupFileName(schemaVersion, Date.now()), earlier);
			await writeFile(project, backupFileName(schemaVersion), bytes);
		},

		async renameProjectDirectory() {
			throw new Error('Renaming project directories is not supported in browser mode.');
		},

		async projectExists(folderName) {
			if (!supported || !isSafeProjectFolderName(folderName)) return false;
			return (await projectFolder(folderName, READ_QUIETLY)) !== null;
		},

		async deleteProjectDirectory(folderName) {
			if (!supported) throw notAvailable('Deleting projects');
			assertProjectFolderName(folderName);
			const root = await storedRoot('readwrite', true);
			if (!root) throw new Error(DELETE_ACCESS_FAILED);
			try {
				await root.removeEntry(folderName, { recursive: true });
			} catch (error) {
				// Already gone outside the browser: its record and URLs still have to go.
				if (!isNotFound(error)) throw error;
			}
			await deleteProjectRecord(db, folderName);
			forgetFolderUrls(folderName);
		},

		async listAssets(folderName) {
			if (!supported || !isSafeProjectFolderName(folderName)) return [];
			const assets = await projectSubfolder(folderName, ASSETS_FOLDER, READ_QUIETLY);
			if (!assets) return [];
			try {
				return await fileNames(assets);
			} catch {
				return [];
			}
		},

		// Null only when there is no such file; any other failure rejects with its cause.
		async getAssetUrl(folderName, key) {
			if (!supported || !key) return null;
			if (isUrlKey(key)) return key;
			if (!isSafeAssetKey(key) || !isSafeProjectFolderName(folderName)) return null;
			try {
				return await assetUrl(folderName, key);
			} catch (error) {
				if (isNoSuchEntry(error)) return null;
				throw error;
			}
		},

		async readAssetBinary(folderName, key) {
			if (!supported || !key || isUrlKey(key) || !isSafeAssetKey(key) || !isSafeProjectFolderName(folderName)) return null;
			try {
				const assets = await projectSubfolder(folderName, ASSETS_FOLDER, READ_QUIETLY);
				if (!assets) return null;
				return await fileBytes(await readFile(assets, key));
			} catch (error) {
				if (isNoSuchEntry(error)) return null;
				throw error;
			}
		},

		async writeAsset(folderName, key, content) {
			if (!supported) throw notAvailable('Writing assets');
			assertProjectFolderName(folderName);
			assertAssetKey(key);
			const assets = await writableSubfolder(folderName, ASSETS_FOLDER, ASSETS_ACCESS_FAILED);
			await writeFile(assets, key, content);
			forgetUrl(urlKey(folderName, key));
		},

		async writeAssets(folderName, assets) {
			for (const [key, content] of assets) await this.writeAsset(folderName, key, content);
		},

		async deleteAsset(folderName, key) {
			if (!supported) throw notAvailable('Deleting assets');
			assertProjectFolderName(folderName);
			assertAssetKey(key);
			const assets = await projectSubfolder(folderName, ASSETS_FOLDER, WRITE_EXISTING);
			if (!assets) return;
			try {
				await assets.removeEntry(key);
			} catch (error) {
				if (!isNotFound(error)) throw error;
			}
			forgetUrl(urlKey(folderName, key));
		},

		async listPluginFiles(folderName, suffix) {
			if (!supported || !isSafeProjectFolderName(folderName)) return [];
			const plugins = await projectSubfolder(folderName, PLUGINS_FOLDER, READ_QUIETLY);
			return plugins ? fileNames(plugins, (name) => name.endsWith(suffix)) : [];
		},

		async readPluginSource(folderName, fileName) {
			return (await pluginFile(folderName, fileName))?.text() ?? null;
		},

		async readPluginBytes(folderName, fileName) {
			const file = await pluginFile(folderName, fileName);
			return file ? new Uint8Array(await file.arrayBuffer()) : null;
		},

		async writePluginFile(folderName, fileName, source) {
			if (!supported) throw notAvailable('Writing plugin files');
			assertProjectFolderName(folderName);
			assertPluginFileName(fileName);
			const plugins = await writableSubfolder(folderName, PLUGINS_FOLDER, PLUGINS_ACCESS_FAILED);
			await writeFile(plugins, fileName, source);
		},

		async openPath() {
			throw new Error('Opening native folders is not supported in browser mode.');
		},

		hasProjectsRoot: async () => (await storedRoot('read', false)) !== null,
		chooseProjectsRoot: async () => supported && (await pickRoot()) !== null
	};
}
