// The ".qmpack" format: the manifest, its check, and the plan of which record fields name files.
import type {
	AnimationRecord,
	AudioRecord,
	AutotileRecord,
	CharacterRecord,
	ImageRecord,
	MapObjectRecord,
	TilesetRecord
} from '$story/types';
import type { PackSource } from './archive';

export const PACK_EXTENSION = '.qmpack';
export const PACK_MIME_TYPE = 'application/x-qmpack';
export const MANIFEST_NAME = 'pack.json';
export const PACK_FORMAT_VERSION = 2;

export interface PackAssets {
	images: ImageRecord[];
	animations: AnimationRecord[];
	audio: AudioRecord[];
	tilesets: TilesetRecord[];
	autotiles: AutotileRecord[];
	mapObjects: MapObjectRecord[];
	npcs: CharacterRecord[];
}

export type PackListName = keyof PackAssets;

export interface QmpackManifest {
	formatVersion: 2;
	name: string;
	description?: string;
	author?: string;
	license?: string;
	assets: PackAssets;
}

export type PackCategory = 'images' | 'animations' | 'audio' | 'tilesets' | 'autotiles' | 'map-objects' | 'npcs';

export const PACK_LISTS: readonly PackListName[] = ['images', 'animations', 'audio', 'tilesets', 'autotiles', 'mapObjects', 'npcs'];

const LIST_OF_CATEGORY: Record<PackCategory, PackListName> = {
	images: 'images',
	animations: 'animations',
	audio: 'audio',
	tilesets: 'tilesets',
	autotiles: 'autotiles',
	'map-objects': 'mapObjects',
	npcs: 'npcs'
};

/** The singular word of a category, as asset ids and written file names name it. */
export const KIND_WORD: Record<PackCategory, string> = {
	images: 'image',
	animations: 'animation',
	audio: 'audio',
	tilesets: 'tileset',
	autotiles: 'autotile',
	'map-objects': 'map-object',
	npcs: 'npc'
};

export const listOfCategory = (category: PackCategory): PackListName => LIST_OF_CATEGORY[category];
export const categoryOfList = (list: PackListName): PackCategory =>
	(Object.keys(LIST_OF_CATEGORY) as PackCategory[]).find((category) => LIST_OF_CATEGORY[category] === list)!;

export const isPackFileName = (name: string) => name.toLowerCase().endsWith(PACK_EXTENSION);

/** A pack file on disk, read through the desktop host as it is needed. */
export interface PackOnDisk {
	name: string;
	source: PackSource;
}

/** Refuses a named file that is not a ".qmpack"; a plain Blob passes. */
export function assertPackFile(file: Blob | PackOnDisk): void {
	const name = (file as { name?: unknown }).name;
	if (typeof name === 'string' && !isPackFileName(name)) throw new Error('Import failed: select a .qmpack file.');
}

export function normalizePackPath(path: string): string {
	return path.replace(/\\/g, '/').replace(/^\/+/, '').trim();
}

const isObject = (value: unknown): value is Record<string, unknown> =>
	typeof value === 'object' && value !== null && !Array.isArray(value);

/** A clean manifest with the four texts and the seven lists; the records themselves are checked apart. */
export function validatePackManifest(value: unknown): QmpackManifest {
	if (!isObject(value)) throw new Error('Invalid pack.json format.');
	if (value.formatVersion !== PACK_FORMAT_VERSION)
		throw new Error(`Unsupported pack.json format version: ${String(value.formatVersion)}. Expected 2.`);
	if (typeof value.name !== 'string') throw new Error('pack.json is missing a valid pack name.');
	const assets = value.assets;
	if (!isObject(assets) || !PACK_LISTS.every((list) => Array.isArray(assets[list])))
		throw new Error('pack.json is missing valid asset collections.');
	const manifest: QmpackManifest = { formatVersion: 2, name: value.name, assets: assets as unknown as PackAssets };
	for (const field of ['description', 'author', 'license'] as const) {
		if (typeof value[field] === 'string') manifest[field] = value[field];
	}
	return manifest;
}

export type ValuePath = (string | number)[];

export interface PackFileReference {
	valuePath: ValuePath;
	sourceKey: string;
	targetPath: string;
}

interface PlannedField {
	list: PackListName;
	field: string;
	folder: string;
}

const PLANNED_FIELDS: readonly PlannedField[] = [
	{ list: 'images', field: 'url', folder: 'images' },
	{ list: 'animations', field: 'url', folder: 'animations' },
	{ list: 'audio', field: 'key', folder: 'audio' },
	{ list: 'tilesets', field: 'src', folder: 'tilesets' },
	{ list: 'autotiles', field: 'terrainSrc', folder: 'autotiles/source' },
	{ list: 'autotiles', field: 'autoTilesetSrc', folder: 'autotiles/generated' },
	{ list: 'mapObjects', field: 'src', folder: 'map-objects' }
];

/** The fields of a list's records that name a file (portraits of NPCs apart). */
export const fileFieldsOf = (list: PackListName) => PLANNED_FIELDS.filter((p) => p.list === list).map((p) => p.field);

export const PORTRAIT_FOLDER = 'npcs/portraits';

/** The last segment of a reference, reduced to characters every file system takes. */
export function packFileName(reference: string): string {
	const segments = reference.trim().replace(/\\/g, '/').split('/').filter(Boolean);
	return (segments.at(-1) ?? 'file').replace(/[^A-Za-z0-9._-]/g, '-');
}

function splitExtension(name: string): [string, string] {
	const dot = name.lastIndexOf('.');
	return dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, ''];
}

export function uniquePackPath(used: Set<string>, folder: string, id: string, reference: string): string {
	const candidate = `${folder}/${id}-${packFileName(reference)}`;
	let path = candidate;
	if (used.has(path)) {
		const [base, extension] = splitExtension(candidate);
		for (let n = 2; used.has(path); n++) path = `${base}-${n}${extension}`;
	}
	used.add(path);
	return path;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

type AnyRecord = Record<string, unknown>;

/** Every field of the manifest that names a file, in the order the builder visits them. */
export function planPackFiles(manifest: Pick<QmpackManifest, 'assets'>, used: Set<string> = new Set()): PackFileReference[] {
	const plan: PackFileReference[] = [];
	const add = (valuePath: ValuePath, value: unknown, folder: string, id: unknown) => {
		const sourceKey = text(value);
		if (sourceKey.trim() === '') return;
		plan.push({ valuePath, sourceKey, targetPath: uniquePackPath(used, folder, String(id), sourceKey) });
	};
	for (const list of PACK_LISTS.slice(0, -1)) {
		const records = manifest.assets[list] as unknown as AnyRecord[];
		records.forEach((record, index) => {
			for (const { field, folder } of PLANNED_FIELDS.filter((p) => p.list === list))
				add(['assets', list, index, field], record[field], folder, record.id);
		});
	}
	(manifest.assets.npcs as unknown as AnyRecord[]).forEach((npc, index) => {
		const portraits = Array.isArray(npc.portraits) ? (npc.portraits as AnyRecord[]) : [];
		portraits.forEach((portrait, p) =>
			add(['assets', 'npcs', index, 'portraits', p, 'src'], portrait?.src, PORTRAIT_FOLDER, npc.id)
		);
	});
	return plan;
}

/** The pack maker's working project, which the builder turns into a pack. */
export interface PackMakerProject {
	meta: { name: string; description: string; author: string; license: string };
	assets: PackAssets;
}
