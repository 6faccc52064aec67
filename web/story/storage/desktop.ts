// Projects as folders under the host's app-local-data folder, through the host's file services.
import * as hostServices from '$lib/host/services';
import { convertFileSrc } from '$lib/host/bridge';
import { inFlight } from '$lib/in-flight';
import { summaryOf } from '../summary';
import {
	ASSETS_FOLDER,
	PLUGINS_FOLDER,
	STORY_FILE,
	backupFileName,
	keptBackupFileName,
	contentBytes,
	isFileSpan,
	missingStoryMessage,
	sameBytes,
	storyText,
	type AssetContent,
	type FileSpan,
	type StorageBackend,
	type StorageCapabilities
} from './backend';
import { assertAssetKey, assertPluginFileName, assertProjectFolderName, isSafeAssetKey, isSafePluginFileName, isSafeProjectFolderName } from './names';

/** The host operations this back end needs; tests pass an in-memory stand-in. */
export interface DesktopHost {
	appLocalDataDir(): Promise<string>;
	joinPath(...parts: string[]): Promise<string>;
	exists(path: string): Promise<boolean>;
	mkdir(path: string, options: { recursive?: boolean }): Promise<null>;
	readDir(path: string): Promise<hostServices.DirEntry[]>;
	readFile(path: string): Promise<Uint8Array>;
	readTextFile(path: string): Promise<string>;
	storySummary(path: string): Promise<unknown>;
	noteStorySummary(path: string, summary: unknown): Promise<null>;
	writeFile(path: string, bytes: Uint8Array): Promise<null>;
	writeFiles(files: readonly (readonly [string, Uint8Array])[]): Promise<null>;
	writeTextFile(path: string, text: string | readonly string[]): Promise<null>;
	remove(path: string, options: { recursive?: boolean }): Promise<null>;
	rename(oldPath: string, newPath: string): Promise<null>;
	copyFile(fromPath: string, toPath: string): Promise<null>;
	copyRanges(fromPath: string, files: readonly hostServices.CopiedRange[]): Promise<null>;
	openPath(path: string): Promise<null>;
	assetUrl(path: string): string;
}

const defaultHost: DesktopHost = { ...hostServices, assetUrl: convertFileSrc };

/**
 * Files go to the host in calls of a couple of megabytes, which the webview hands over far faster
 * than one large body or hundreds of small ones; several calls are under way at once, so the host
 * writes (and waits for the disk) on several threads.
 */
const CALL_BYTES = 2 * 1024 * 1024;
const CALL_FILES = 64;
const PARALLEL_CALLS = 6;

/** The files in order, cut into calls of at most `CALL_FILES` files and `most` bytes (or one larger file). */
export function callsOf<T extends { length: number }>(files: readonly (readonly [string, T])[], most = CALL_BYTES): (readonly [string, T])[][] {
	const calls: (readonly [string, T])[][] = [];
	let bytes = 0;
	for (const file of files) {
		const last = calls.at(-1);
		if (last && last.length < CALL_FILES && bytes + file[1].length <= most) {
			last.push(file);
			bytes += file[1].length;
		} else {
			calls.push([file]);
			bytes = file[1].length;
		}
	}
	return calls;
}

/**
 * Spans the host copies from one file, in calls of an even share of their bytes: the bytes never
 * cross the bridge, and each further call waits for the page to start it, which a page busy
 * showing a whole pack does late.
 */
export function spanCallsOf<T extends { length: number }>(files: readonly (readonly [string, T])[]): (readonly [string, T])[][] {
	const total = files.reduce((sum, [, file]) => sum + file.length, 0);
	return callsOf(files, Math.max(CALL_BYTES, Math.ceil(total / PARALLEL_CALLS)));
}

const capabilities: StorageCapabilities = Object.freeze({
	runtime: 'desktop',
	canPersist: true,
	canOpenPath: true,
	canPluginFolderOps: true,
	canRenameProjectDirectory: true
});

export function createDesktopBackend(host: DesktopHost = defaultHost): StorageBackend {
	let root: Promise<string> | null = null;
	const knownFolders = new Set<string>();
	const creating = new Map<string, Promise<void>>();

	/** `recursive` false creates only the last folder, so a vanished parent is never re-created. */
	async function ensureFolder(path: string, recursive = true): Promise<void> {
		if (knownFolders.has(path)) return;
		const inFlight = creating.get(path);
		if (inFlight) return inFlight;
		const creation = (async () => {
			if (!(await host.exists(path))) await host.mkdir(path, { recursive });
			knownFolders.add(path);
		})();
		creating.set(path, creation);
		try {
			await creation;
		} finally {
			creating.delete(path);
		}
	}

	function forgetFolders(path: string): void {
		for (const known of [...knownFolders]) if (known === path || known.startsWith(`${path}/`)) knownFolders.delete(known);
	}

	function rootPath(): Promise<string> {
		root ??= (async () => host.joinPath(await host.appLocalDataDir(), 'projects'))();
		return root;
	}

	/** The folder's path; the name must be a project folder directly under the root. */
	async function projectPath(folderName: string): Promise<string> {
		assertProjectFolderName(folderName);
		return host.joinPath(await rootPath(), folderName);
	}

	async function inside(folder: string, name: string): Promise<string> {
		const path = await host.joinPath(folder, name);
		if (path !== `${folder}/${name}`) throw new Error(`Refusing a path outside ${folder}: ${name}`);
		return path;
	}

	async function assetPath(folderName: string, key: string): Promise<string> {
		assertAssetKey(key);
		return inside(await host.joinPath(await projectPath(folderName), ASSETS_FOLDER), key);
	}

	async function pluginPath(folderName: string, fileName: string): Promise<string> {
		assertPluginFileName(fileName);
		return inside(await host.joinPath(await projectPath(folderName), PLUGINS_FOLDER), fileName);
	}

	async function ensuredSubfolder(folderName: string, sub: string): Promise<string> {
		const project = await projectPath(folderName);
		await ensureFolder(project);
		const path = await host.joinPath(project, sub);
		await ensureFolder(path);
		return path;
	}

	async function storyPath(folderName: string) {
		return host.joinPath(await projectPath(folderName), STORY_FILE);
	}

	// Lookups that run at the same time (a whole URL map) share one listing of a folder; a write or
	// delete drops it, so no lookup that starts afterwards sees the folder as it was before.
	const listings = new Map<string, Promise<hostServices.DirEntry[]>>();

	function entriesOf(folder: string): Promise<hostServices.DirEntry[]> {
		let listing = listings.get(folder);
		if (!listing) {
			listing = (async () => ((await host.exists(folder)) ? host.readDir(folder) : []))().finally(() => {
				if (listings.get(folder) === listing) listings.delete(folder);
			});
			listings.set(folder, listing);
		}
		return listing;
	}

	const vanished = (folderName: string) => new Error(`The project folder "${folderName}" no longer exists.`);

	/**
	 * Writes into a project folder that must exist already: nothing here creates it, so a rename or
	 * delete that lands between the check and the write makes the write fail instead of reviving it.
	 */
	async function writeIntoProject(folderName: string, write: (project: string) => Promise<unknown>): Promise<void> {
		const project = await projectPath(folderName);
		if (!(await host.exists(project))) throw vanished(folderName);
		try {
			await write(project);
		} catch (error) {
			forgetFolders(project);
			if (!(await host.exists(project))) throw vanished(folderName);
			throw error;
		}
	}

	/** Writes `name` in the project's `sub` folder, creating only that folder. */
	async function writeInSubfolder(folderName: string, sub: string, name: string, bytes: Uint8Array): Promise<void> {
		await writeIntoProject(folderName, async (project) => {
			const folder = await host.joinPath(project, sub);
			await ensureFolder(folder, false);
			await host.writeFile(await inside(folder, name), bytes);
			listings.delete(folder);
		});
	}

	/**
	 * The path of an asset that is a plain file in "assets", else null. The page cannot tell where a
	 * link points, and one may lead out of the project (to a private file), so a link is no asset.
	 */
	async function plainAssetPath(folderName: string, key: string): Promise<string | null> {
		const path = await assetPath(folderName, key);
		const entry = (await entriesOf(path.slice(0, path.lastIndexOf('/')))).find((e) => e.name === key);
		return entry?.isFile && !entry.isSymlink ? path : null;
	}

	return {
		id: 'desktop',
		getCapabilities: () => capabilities,

		async getRootDir() {
			const path = await rootPath();
			await ensureFolder(path);
			return path;
		},
		async getProjectDir(folderName) {
			const path = await projectPath(folderName);
			await ensureFolder(path);
			return path;
		},
		getAssetsDir: (folderName) => ensuredSubfolder(folderName, ASSETS_FOLDER),
		getPluginsDir: (folderName) => ensuredSubfolder(folderName, PLUGINS_FOLDER),

		async listProjectDirectories() {
			const path = await rootPath();
			if (!(await host.exists(path))) return [];
			const entries = await host.readDir(path);
			const out = [];
			for (const entry of entries)
				if (entry.isDirectory && entry.name) out.push({ folderName: entry.name, fullPath: await host.joinPath(path, entry.name) });
			return out;
		},

		async readStoryData(folderName) {
			if (!isSafeProjectFolderName(folderName)) return null;
			try {
				const path = await storyPath(folderName);
				if (!(await host.exists(path))) return null;
				return JSON.parse(await host.readTextFile(path)) as unknown;
			} catch (error) {
				// A broken file and a failed read are both logged; a missing one is not.
				console.warn('Error reading story data:', error);
				return null;
			}
		},

		async readStorySummary(folderName) {
			if (!isSafeProjectFolderName(folderName)) return null;
			try {
				const path = await storyPath(folderName);
				if (!(await host.exists(path))) return null;
				const summary = summaryOf(await host.storySummary(path));
				if (!summary) console.warn('Error reading story data:', `${path} does not hold a JSON object`);
				return summary;
			} catch (error) {
				console.warn('Error reading story data:', error);
				return null;
			}
		},

		async writeStoryData(folderName, story, options = {}) {
			const text = options.text ?? storyText(story);
			const write = async (project: string) => {
				const path = await host.joinPath(project, STORY_FILE);
				await host.writeTextFile(path, text);
				// The story is written: a summary the host did not take is only read from the file later.
				const { storyName, metadata } = story;
				await host.noteStorySummary(path, { storyName, metadata }).catch((error) => console.warn('Could not note the story summary:', error));
			};
			if (options.mustExist) return writeIntoProject(folderName, write);
			const project = await projectPath(folderName);
			await ensureFolder(project);
			await write(project);
		},

		async backupStoryData(folderName, schemaVersion) {
			const project = await projectPath(folderName);
			const source = await host.joinPath(project, STORY_FILE);
			if (!(await host.exists(source))) throw new Error(missingStoryMessage);
			const target = await host.joinPath(project, backupFileName(schemaVersion));
			// An earlier backup with other content is kept, never silently replaced.
			if ((await host.exists(target)) && !sameBytes(await host.readFile(target), await host.readFile(source)))
				await host.rename(target, await host.joinPath(project, keptBackupFileName(schemaVersion, Date.now())));
			// The host copies the bytes as stored (not decoded text), and a large story never crosses the bridge.
			await host.copyFile(source, target);
		},

		async renameProjectDirectory(oldName, newName) {
			const from = await projectPath(oldName);
			const to = await projectPath(newName);
			if (!(await host.exists(from))) throw new Error(`Directory "${oldName}" does not exist.`);
			await host.rename(from, to);
			forgetFolders(from);
			forgetFolders(to);
		},

		async projectExists(folderName) {
			if (!isSafeProjectFolderName(folderName)) return false;
			return host.exists(await projectPath(folderName));
		},

		async deleteProjectDirectory(folderName) {
			const path = await projectPath(folderName);
			if (await host.exists(path)) await host.remove(path, { recursive: true });
			forgetFolders(path);
		},

		async listAssets(folderName) {
			try {
				const folder = await host.joinPath(await projectPath(folderName), ASSETS_FOLDER);
				return (await entriesOf(folder)).filter((e) => e.isFile && !e.isSymlink).map((e) => e.name);
			} catch {
				return [];
			}
		},

		// Null only when there is no such file; a failed look-up rejects with its cause.
		async getAssetUrl(folderName, key) {
			if (!isSafeAssetKey(key) || !isSafeProjectFolderName(folderName)) return null;
			const path = await plainAssetPath(folderName, key);
			return path === null ? null : host.assetUrl(path);
		},

		async readAssetBinary(folderName, key) {
			if (!isSafeAssetKey(key) || !isSafeProjectFolderName(folderName)) return null;
			const path = await plainAssetPath(folderName, key);
			return path === null ? null : host.readFile(path);
		},

		async assetFilePaths(folderName, keys) {
			assertProjectFolderName(folderName);
			const folder = await host.joinPath(await projectPath(folderName), ASSETS_FOLDER);
			const plain = new Set((await entriesOf(folder)).filter((e) => e.isFile && !e.isSymlink).map((e) => e.name));
			// A checked key is one plain name, so the host's join of it is the folder's path and the key.
			return new Map(keys.filter((key) => isSafeAssetKey(key) && plain.has(key)).map((key) => [key, `${folder}/${key}`]));
		},

		async writeAsset(folderName, key, content: AssetContent) {
			assertAssetKey(key);
			if (isFileSpan(content)) return this.writeAssets(folderName, new Map([[key, content]]));
			await writeInSubfolder(folderName, ASSETS_FOLDER, key, await contentBytes(content));
		},

		// One check of the project and a host call per couple of megabytes: a pack of hundreds of files
		// spent most of its import on the path look-ups and the call each single write makes. Spans of
		// files on disk are copied by the host and never cross the bridge.
		async writeAssets(folderName, assets) {
			for (const key of assets.keys()) assertAssetKey(key);
			if (assets.size === 0) return;
			await writeIntoProject(folderName, async (project) => {
				const folder = await host.joinPath(project, ASSETS_FOLDER);
				await ensureFolder(folder, false);
				const files: [string, Uint8Array][] = [];
				const spans = new Map<string, [string, FileSpan][]>();
				// A checked key is one plain name, so the host's join of it is the folder's path and the key.
				for (const [key, content] of assets) {
					const path = `${folder}/${key}`;
					if (!isFileSpan(content)) files.push([path, await contentBytes(content)]);
					else if (spans.has(content.path)) spans.get(content.path)!.push([path, content]);
					else spans.set(content.path, [[path, content]]);
				}
				const calls: (() => Promise<null>)[] = callsOf(files).map((call) => () => host.writeFiles(call));
				for (const [from, list] of spans)
					for (const call of spanCallsOf(list))
						calls.push(() =>
							host.copyRanges(
								from,
								call.map(([path, { offset, length, crc32, inflatedLength }]) => ({ path, offset, length, crc32, ...(inflatedLength === undefined ? {} : { inflatedLength }) }))
							)
						);
				try {
					await inFlight(calls.length, PARALLEL_CALLS, (index) => calls[index]());
				} finally {
					listings.delete(folder);
				}
			});
		},

		async deleteAsset(folderName, key) {
			const path = await assetPath(folderName, key);
			if (await host.exists(path)) await host.remove(path, {});
			listings.delete(path.slice(0, path.lastIndexOf('/')));
		},

		async listPluginFiles(folderName, suffix) {
			if (!isSafeProjectFolderName(folderName)) return [];
			const folder = await host.joinPath(await projectPath(folderName), PLUGINS_FOLDER);
			if (!(await host.exists(folder))) return [];
			return (await host.readDir(folder)).filter((e) => e.isFile && e.name.endsWith(suffix)).map((e) => e.name);
		},

		async readPluginSource(folderName, fileName) {
			if (!isSafePluginFileName(fileName) || !isSafeProjectFolderName(folderName)) return null;
			const path = await pluginPath(folderName, fileName);
			return (await host.exists(path)) ? host.readTextFile(path) : null;
		},

		async readPluginBytes(folderName, fileName) {
			if (!isSafePluginFileName(fileName) || !isSafeProjectFolderName(folderName)) return null;
			const path = await pluginPath(folderName, fileName);
			return (await host.exists(path)) ? host.readFile(path) : null;
		},

		async writePluginFile(folderName, fileName, source) {
			assertPluginFileName(fileName);
			await writeInSubfolder(folderName, PLUGINS_FOLDER, fileName, new TextEncoder().encode(source));
		},

		async openPath(path) {
			await host.openPath(path);
		},
		hasProjectsRoot: async () => true,
		chooseProjectsRoot: async () => false
	};
}
