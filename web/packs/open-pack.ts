// A pack opened for browsing and import, and the records it offers.
import { readPackArchive, type PackFile } from './archive';
import { PACK_LIMITS, type PackLimits } from './limits';
import {
	assertPackFile,
	categoryOfList,
	normalizePackPath,
	PACK_LISTS,
	planPackFiles,
	type PackOnDisk,
	type PackCategory,
	type PackListName,
	type QmpackManifest
} from './format';

export interface OpenPack {
	manifest: QmpackManifest;
	files: Map<string, PackFile>;
	/** Object URLs made of its files, by path; none is made once the pack is closed. */
	blobUrls: Map<string, Promise<string>>;
	closed: boolean;
}

export type PackRecord = Record<string, unknown> & { id: string };

export interface PackEntry {
	category: PackCategory;
	id: string;
	name: string;
	data: PackRecord;
	filePaths: string[];
}

export const entryKey = (entry: Pick<PackEntry, 'category' | 'id'>) => `${entry.category}:${entry.id}`;

export async function openPack(file: Blob | PackOnDisk, limits: PackLimits = PACK_LIMITS): Promise<OpenPack> {
	assertPackFile(file);
	const { manifest, files } = await readPackArchive(file instanceof Blob ? file : file.source, limits);
	return { manifest, files, blobUrls: new Map(), closed: false };
}

export const packHasFile = (pack: OpenPack, reference: unknown) =>
	typeof reference === 'string' && reference.trim() !== '' && pack.files.has(normalizePackPath(reference));

async function objectUrl(pack: OpenPack, file: PackFile): Promise<string> {
	const bytes = await file.bytes();
	return pack.closed ? '' : URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>]));
}

/** An object URL for the file a reference names, or "" when it names none or cannot be read. */
export function packFileUrl(pack: OpenPack, reference: unknown): Promise<string> {
	if (pack.closed || !packHasFile(pack, reference)) return Promise.resolve('');
	const path = normalizePackPath(reference as string);
	let url = pack.blobUrls.get(path);
	if (url === undefined) {
		url = objectUrl(pack, pack.files.get(path) as PackFile).catch((error: unknown) => {
			// Not kept: the next preview of it tries again.
			pack.blobUrls.delete(path);
			console.error(`Could not read ${path} of the asset pack:`, error);
			return '';
		});
		pack.blobUrls.set(path, url);
	}
	return url;
}

export function closePack(pack: OpenPack): void {
	pack.closed = true;
	for (const url of pack.blobUrls.values()) void url.then((made) => made && URL.revokeObjectURL(made));
	pack.blobUrls.clear();
}

export function listPackEntries(manifest: QmpackManifest): PackEntry[] {
	const owned = new Map<string, string[]>();
	for (const reference of planPackFiles(manifest)) {
		const [, list, index] = reference.valuePath;
		const key = `${list}:${index}`;
		const path = normalizePackPath(reference.sourceKey);
		const paths = owned.get(key) ?? [];
		if (!paths.includes(path)) paths.push(path);
		owned.set(key, paths);
	}
	const lists = Object.keys(manifest.assets).filter((key): key is PackListName => PACK_LISTS.includes(key as PackListName));
	return lists.flatMap((list) =>
		(manifest.assets[list] as unknown as PackRecord[]).map((record, index) => ({
			category: categoryOfList(list),
			id: record.id,
			name: (typeof record.name === 'string' ? record.name.trim() : '') || 'Untitled asset',
			data: structuredClone(record),
			filePaths: owned.get(`${list}:${index}`) ?? []
		}))
	);
}
