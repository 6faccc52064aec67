// A pack opened in memory for browsing and import, and the records it offers.
import { readPackArchive } from './archive';
import { PACK_LIMITS, type PackLimits } from './limits';
import {
	assertPackFile,
	categoryOfList,
	normalizePackPath,
	PACK_LISTS,
	planPackFiles,
	type PackBytes,
	type PackCategory,
	type PackListName,
	type QmpackManifest
} from './format';

export interface OpenPack {
	manifest: QmpackManifest;
	files: Map<string, Uint8Array>;
	blobUrls: Map<string, string>;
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

export async function openPack(file: Blob | PackBytes, limits: PackLimits = PACK_LIMITS): Promise<OpenPack> {
	assertPackFile(file);
	const { manifest, files } = await readPackArchive(file instanceof Blob ? file : file.bytes, limits);
	return { manifest, files, blobUrls: new Map() };
}

export const packHasFile = (pack: OpenPack, reference: unknown) =>
	typeof reference === 'string' && reference.trim() !== '' && pack.files.has(normalizePackPath(reference));

/** An object URL for the file a reference names, or "" when it names none. */
export function packFileUrl(pack: OpenPack, reference: unknown): string {
	if (!packHasFile(pack, reference)) return '';
	const path = normalizePackPath(reference as string);
	const cached = pack.blobUrls.get(path);
	if (cached !== undefined) return cached;
	const url = URL.createObjectURL(new Blob([pack.files.get(path) as Uint8Array<ArrayBuffer>]));
	pack.blobUrls.set(path, url);
	return url;
}

export function closePack(pack: OpenPack): void {
	for (const url of pack.blobUrls.values()) URL.revokeObjectURL(url);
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
