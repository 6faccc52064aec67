// Turns the pack maker's working project into a ".qmpack", and a pack back into the maker's storage.
import JSZip from 'jszip';
import { readPackArchive } from './archive';
import { PACK_LIMITS, type PackLimits } from './limits';
import {
	assertPackFile,
	MANIFEST_NAME,
	PACK_MIME_TYPE,
	planPackFiles,
	type PackMakerProject,
	type QmpackManifest,
	type ValuePath
} from './format';
import { packMakerStorage, type PackMakerStorage } from '$story/storage/maker-storage';

const DATA_URL = /^data:([^,;]*)(;base64)?,(.*)$/is;

function decodeDataUrl(reference: string): Uint8Array | null {
	const match = DATA_URL.exec(reference.trim());
	if (!match) return null;
	const payload = match[3];
	try {
		if (match[2]) return Uint8Array.from(atob(payload.replace(/\s/g, '')), (c) => c.charCodeAt(0));
		return new TextEncoder().encode(decodeURIComponent(payload));
	} catch {
		return null;
	}
}

/** The bytes a reference names: a data: URL decoded, else the maker's stored file; null when none. */
export async function readPackSource(reference: string, storage: PackMakerStorage = packMakerStorage): Promise<Uint8Array | null> {
	if (reference.trim() === '') return null;
	if (/^data:/i.test(reference.trim())) return decodeDataUrl(reference);
	try {
		return await storage.readAsset(reference);
	} catch {
		// A reference the storage refuses as a path names no file of the maker.
		return null;
	}
}

function setAt(root: unknown, path: ValuePath, value: string): void {
	let node = root as Record<string | number, unknown>;
	for (const step of path.slice(0, -1)) node = node[step] as Record<string | number, unknown>;
	node[path.at(-1)!] = value;
}

export function packManifestOf(project: PackMakerProject): QmpackManifest {
	const manifest: QmpackManifest = { formatVersion: 2, name: project.meta.name, assets: structuredClone(project.assets) };
	for (const field of ['description', 'author', 'license'] as const) {
		const value = project.meta[field];
		if (value) manifest[field] = value;
	}
	// Keep the documented field order: the optional texts before the assets.
	const { assets, ...head } = manifest;
	return { ...head, assets };
}

export async function buildPack(
	project: PackMakerProject,
	storage: PackMakerStorage = packMakerStorage
): Promise<{ blob: Blob; warnings: string[] }> {
	const manifest = packManifestOf(project);
	const zip = new JSZip();
	const warnings: string[] = [];
	for (const reference of planPackFiles(manifest)) {
		const bytes = await readPackSource(reference.sourceKey, storage);
		if (bytes === null) {
			warnings.push(`Skipped missing file: ${reference.sourceKey}`);
			continue;
		}
		zip.file(reference.targetPath, bytes, { binary: true });
		setAt(manifest, reference.valuePath, reference.targetPath);
	}
	zip.file(MANIFEST_NAME, JSON.stringify(manifest, null, 2));
	const blob = await zip.generateAsync({ type: 'blob', compression: 'STORE', mimeType: PACK_MIME_TYPE });
	return { blob, warnings };
}

/** Replaces the maker's storage with a pack; a refused pack or a failed write leaves the storage as it was. */
export async function importPackIntoMaker(
	file: Blob,
	storage: PackMakerStorage = packMakerStorage,
	limits: PackLimits = PACK_LIMITS
): Promise<QmpackManifest> {
	assertPackFile(file);
	const { manifest, files } = await readPackArchive(file, limits);
	await storage.replaceAll(new Map([...files].map(([name, packFile]) => [name, () => packFile.bytes()])), manifest);
	return manifest;
}
