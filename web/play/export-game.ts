// A story packed as a standalone web game: the player build, the story's asset files under
// "game-assets" and the story itself as "game.dat" (one BSON document), every entry stored as is.
// On the desktop the host writes the archive, copying the asset files from the project itself; the
// browser packs it in the page. Either way the export is whole or fails: a file the story names that
// does not exist is left out, but one that exists and cannot be read fails the export.
import { calculateObjectSize, serializeWithBufferAndIndex } from 'bson';
import JSZip from 'jszip';
import { NOT_SERVED, writeZip, type ZipEntry } from '$lib/host/services';
import { collectStoryAssetKeys } from '$story/assets';
import { assetFilePaths, readAssetBinary } from '$story/storage/facade';
import { isSafeAssetKey, isUrlKey } from '$story/storage/names';
import type { StoryDocument } from '$story/types';

export const GAME_CONTAINER_URL = '/game-container.zip';
export const GAME_ASSETS_FOLDER = 'game-assets';
export const GAME_DATA_FILE = 'game.dat';
export const CONTAINER_NOT_FOUND = 'Game container not found.';

export type ExportProgress = (step: string, done: number, total: number) => void;

export interface ExportServices {
	fetch: (url: string) => Promise<Response>;
	readAsset: (folderName: string, key: string) => Promise<Uint8Array | null>;
}

const defaultServices = (): ExportServices => ({ fetch: (url) => fetch(url), readAsset: readAssetBinary });

/** What the export to a file asks of the host and the storage. */
export interface ArchiveServices {
	/** Where each key's file lies on disk; keys without a file are left out. */
	assetFilePaths: (folderName: string, keys: readonly string[]) => Promise<Map<string, string>>;
	writeZip: (path: string, entries: readonly ZipEntry[], onFile: (done: number, total: number) => void) => Promise<unknown>;
}

const defaultArchiveServices = (): ArchiveServices => ({
	assetFilePaths: async (folderName, keys) => {
		const paths = assetFilePaths(folderName, keys);
		if (!paths) throw new Error('Exporting to a file needs the QM Maker desktop app.');
		return paths;
	},
	writeZip
});

/** The failure of an export, with what caused it. */
const exportFailed = (cause: unknown) =>
	new Error(`Export failed: ${cause instanceof Error ? cause.message : String(cause)}`, { cause });

/** "3 files could not be read: a.png, b.png, c.wav", naming at most ten. */
export function unreadableFilesMessage(keys: readonly string[]): string {
	const named = keys.slice(0, 10).join(', ') + (keys.length > 10 ? ` and ${keys.length - 10} more` : '');
	return `${keys.length} ${keys.length === 1 ? 'file' : 'files'} could not be read: ${named}`;
}

const STORED = { binary: true, compression: 'STORE' } as const;

/**
 * The reference "game.dat" holds for an exported key. Servers decode request paths, so a key that
 * is itself a percent-encoded file name is encoded once more to reach the entry named by the key.
 */
export const exportedAssetPath = (key: string) => `${GAME_ASSETS_FOLDER}/${encodeURIComponent(key)}`;

/** A JSON string token, escapes included. */
const JSON_STRING = /"(?:[^"\\]|\\.)*"/g;

/** Every JSON string equal to an exported key becomes that key's path in the export, in one pass over the text. */
export function rewriteAssetReferences(story: StoryDocument, exportedKeys: Iterable<string>): StoryDocument {
	const paths = new Map<string, string>();
	for (const key of exportedKeys) paths.set(JSON.stringify(key), JSON.stringify(exportedAssetPath(key)));
	const text = JSON.stringify(story).replace(JSON_STRING, (token) => paths.get(token) ?? token);
	return JSON.parse(text) as StoryDocument;
}

/** The story as one BSON document, its buffer sized to the document rather than the library's default. */
export function encodeGameData(story: StoryDocument): Uint8Array {
	const buffer = new Uint8Array(calculateObjectSize(story as object));
	const end = serializeWithBufferAndIndex(story as object, buffer);
	return buffer.subarray(0, end + 1);
}

/** "My Story! 2" → "my-story-2.zip"; a name with nothing usable in it → "game.zip". */
export function exportFileName(storyName: string | undefined): string {
	const slug = (storyName || 'game')
		.toLowerCase()
		.replace(/[^a-z0-9]+/g, '-')
		.replace(/^-+|-+$/g, '');
	return `${slug || 'game'}.zip`;
}

async function copyContainer(into: JSZip, fetchFile: ExportServices['fetch']): Promise<void> {
	const response = await fetchFile(GAME_CONTAINER_URL);
	if (!response.ok) throw new Error(CONTAINER_NOT_FOUND);
	const container = await JSZip.loadAsync(await response.arrayBuffer());
	for (const entry of Object.values(container.files)) {
		if (entry.dir) continue;
		into.file(entry.name, await entry.async('uint8array'), { ...STORED, createFolders: false });
	}
}

/** The asset keys the story names that can be files of the project, each once. */
function exportableKeys(story: StoryDocument): string[] {
	const keys = new Set(collectStoryAssetKeys(story).filter((key) => key !== '' && !isUrlKey(key) && isSafeAssetKey(key)));
	return [...keys];
}

/** The archive packed in the page, for a back end whose files the host cannot reach. */
export async function exportGameForWeb(
	folderName: string,
	story: StoryDocument,
	onProgress: ExportProgress = () => {},
	services: ExportServices = defaultServices()
): Promise<Blob> {
	const zip = new JSZip();
	onProgress('Loading game container', 0, 1);
	await copyContainer(zip, services.fetch);
	onProgress('Loading game container', 1, 1);

	const keys = exportableKeys(story);
	const exported: string[] = [];
	const unreadable: string[] = [];
	let finished = 0;
	await Promise.all(
		keys.map(async (key) => {
			try {
				const bytes = await services.readAsset(folderName, key);
				if (bytes) {
					zip.file(`${GAME_ASSETS_FOLDER}/${key}`, bytes, { ...STORED, createFolders: false });
					exported.push(key);
				}
			} catch (error) {
				console.error(`Could not read asset file ${key}:`, error);
				unreadable.push(key);
			} finally {
				finished += 1;
				onProgress('Loading assets', finished, keys.length);
			}
		})
	);
	if (unreadable.length > 0) throw exportFailed(unreadableFilesMessage(unreadable));

	onProgress('Packaging', 0, 1);
	zip.file(GAME_DATA_FILE, encodeGameData(rewriteAssetReferences(story, exported)), STORED);
	const blob = await zip.generateAsync({ type: 'blob', compression: 'STORE' });
	onProgress('Packaging', 1, 1);
	return blob;
}

/**
 * The archive written by the host at `path`, which it replaces only once the whole archive is in.
 * Neither the player build, which the host serves, nor the asset files, which it copies from the
 * project, cross the bridge.
 */
export async function exportGameToFile(
	folderName: string,
	story: StoryDocument,
	path: string,
	onProgress: ExportProgress = () => {},
	services: ArchiveServices = defaultArchiveServices()
): Promise<void> {
	onProgress('Loading game container', 0, 1);
	const keys = exportableKeys(story);
	const files = await services.assetFilePaths(folderName, keys);
	const exported = keys.filter((key) => files.has(key));
	const entries: ZipEntry[] = [
		{ served: GAME_CONTAINER_URL },
		...exported.map((key) => ({ name: `${GAME_ASSETS_FOLDER}/${key}`, path: files.get(key)! })),
		{ name: GAME_DATA_FILE, bytes: encodeGameData(rewriteAssetReferences(story, exported)) }
	];
	// The host copies the player build in first, so it is in once the first asset file is.
	let containerIn = false;
	const assetProgress = (done: number, total: number) => {
		if (!containerIn) {
			containerIn = true;
			onProgress('Loading game container', 1, 1);
			onProgress('Loading assets', 0, total);
		}
		if (done > 0) onProgress('Loading assets', done, total);
	};
	try {
		await services.writeZip(path, entries, assetProgress);
	} catch (error) {
		const message = error instanceof Error ? error.message : String(error);
		throw message.startsWith(NOT_SERVED) ? new Error(CONTAINER_NOT_FOUND) : exportFailed(error);
	}
	if (!containerIn) assetProgress(0, exported.length);
	onProgress('Packaging', 1, 1);
}
