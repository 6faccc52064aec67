// The pack maker's private storage: "pack.json" and the folder "assets" under one folder of the
// origin-private file system, or in memory where that file system does not exist (Node).
export const MAKER_FOLDER = 'qm-asset-pack-maker';
const ASSETS = 'assets';
// An imported pack's files wait here until every one is written, so a failed import leaves the
// working pack whole.
const STAGING = 'import-staging';
const MANIFEST = 'pack.json';
// A manifest is written whole under this name and only then takes the place of "pack.json": a write
// cut short leaves the last whole one. Found whole, it is the newer of the two.
const NEXT_MANIFEST = 'pack.json.next';
// Where a "pack.json" that cannot be read is kept once the maker has moved on from it.
const DAMAGED_MANIFEST = 'pack.json.damaged';

/** The files of the maker's folder, addressed by checked segment lists. */
export interface MakerFiles {
	read(segments: string[]): Promise<Blob | null>;
	write(segments: string[], data: Blob): Promise<void>;
	/** Every file under the folder, depth-first, as segment lists relative to it. */
	list(segments: string[]): Promise<string[][]>;
	/** Removes the whole folder and makes it again, empty. */
	reset(): Promise<void>;
	/** Removes a file or a folder with everything under it; a missing one is no error. */
	remove(segments: string[]): Promise<void>;
	/** Moves a file, making the target's folders. */
	move(from: string[], to: string[]): Promise<void>;
	ensure(): Promise<void>;
}

/** Splits on runs of separators, trims each segment and drops empty ones. */
export function normalizeStoragePath(path: string): string {
	return path
		.split(/[/\\]+/)
		.map((segment) => segment.trim())
		.filter(Boolean)
		.join('/');
}

/** The segments of a checked storage path; throws on an empty path or a "." or ".." segment. */
export function storageSegments(path: string): string[] {
	const normalized = normalizeStoragePath(path);
	const segments = normalized === '' ? [] : normalized.split('/');
	if (segments.length === 0 || segments.some((s) => s === '.' || s === '..' || s.includes('\0')))
		throw new Error(`Invalid OPFS path: ${path}`);
	return segments;
}

const isMissing = (error: unknown) => error instanceof DOMException && (error.name === 'NotFoundError' || error.name === 'TypeMismatchError');

class OriginPrivateFiles implements MakerFiles {
	private async root(create: boolean): Promise<FileSystemDirectoryHandle> {
		const origin = await navigator.storage.getDirectory();
		return origin.getDirectoryHandle(MAKER_FOLDER, { create });
	}

	private async folder(segments: string[], create: boolean): Promise<FileSystemDirectoryHandle | null> {
		try {
			let dir = await this.root(create);
			for (const segment of segments) dir = await dir.getDirectoryHandle(segment, { create });
			return dir;
		} catch (error) {
			if (!create && isMissing(error)) return null;
			throw error;
		}
	}

	async ensure() {
		await this.root(true);
	}

	async read(segments: string[]) {
		const dir = await this.folder(segments.slice(0, -1), false);
		if (!dir) return null;
		try {
			return await (await dir.getFileHandle(segments.at(-1)!)).getFile();
		} catch (error) {
			if (isMissing(error)) return null;
			throw error;
		}
	}

	async write(segments: string[], data: Blob) {
		const dir = (await this.folder(segments.slice(0, -1), true))!;
		const writable = await (await dir.getFileHandle(segments.at(-1)!, { create: true })).createWritable();
		try {
			await writable.write(data);
			await writable.close();
		} catch (error) {
			await writable.abort().catch(() => {});
			throw error;
		}
	}

	async list(segments: string[]) {
		const out: string[][] = [];
		const walk = async (dir: FileSystemDirectoryHandle, at: string[]) => {
			for await (const [name, handle] of (dir as unknown as { entries(): AsyncIterable<[string, FileSystemHandle]> }).entries()) {
				if (handle.kind === 'directory') await walk(handle as FileSystemDirectoryHandle, [...at, name]);
				else out.push([...at, name]);
			}
		};
		const dir = await this.folder(segments, false);
		if (dir) await walk(dir, []);
		return out;
	}

	async remove(segments: string[]) {
		const dir = await this.folder(segments.slice(0, -1), false);
		try {
			await dir?.removeEntry(segments.at(-1)!, { recursive: true });
		} catch (error) {
			if (!isMissing(error)) throw error;
		}
	}

	async move(from: string[], to: string[]) {
		const source = await (await this.folder(from.slice(0, -1), false))!.getFileHandle(from.at(-1)!);
		const target = (await this.folder(to.slice(0, -1), true))!;
		await (source as unknown as { move(dir: FileSystemDirectoryHandle, name: string): Promise<void> }).move(target, to.at(-1)!);
	}

	async reset() {
		const origin = await navigator.storage.getDirectory();
		try {
			await origin.removeEntry(MAKER_FOLDER, { recursive: true });
		} catch (error) {
			if (!isMissing(error)) throw error;
		}
		await this.ensure();
	}
}

export class MemoryFiles implements MakerFiles {
	readonly files = new Map<string, Blob>();

	async ensure() {}
	async read(segments: string[]) {
		return this.files.get(segments.join('/')) ?? null;
	}
	async write(segments: string[], data: Blob) {
		this.files.set(segments.join('/'), data);
	}
	async list(segments: string[]) {
		const prefix = `${segments.join('/')}/`;
		return [...this.files.keys()].filter((path) => path.startsWith(prefix)).map((path) => path.slice(prefix.length).split('/'));
	}
	async reset() {
		this.files.clear();
	}
	async remove(segments: string[]) {
		const path = segments.join('/');
		for (const key of [...this.files.keys()]) if (key === path || key.startsWith(`${path}/`)) this.files.delete(key);
	}
	async move(from: string[], to: string[]) {
		const data = this.files.get(from.join('/'));
		if (!data) throw new DOMException('No such file', 'NotFoundError');
		this.files.delete(from.join('/'));
		this.files.set(to.join('/'), data);
	}
}

export type AssetData = Uint8Array | Blob;

const asBlob = (data: AssetData) => (data instanceof Blob ? data : new Blob([data as Uint8Array<ArrayBuffer>]));

const manifestBlob = (manifest: object) =>
	new Blob([JSON.stringify(manifest, null, 2)], { type: 'application/json' });

/** A stored "pack.json" that is not whole JSON, as a write cut short by an older version leaves it. */
export class DamagedManifestError extends Error {
	constructor(reason: string) {
		super(`The saved pack.json could not be read (${reason}).`);
		this.name = 'DamagedManifestError';
	}
}

async function parsedManifest(blob: Blob): Promise<unknown> {
	const text = await blob.text();
	try {
		return JSON.parse(text) as unknown;
	} catch (error) {
		throw new DamagedManifestError(text.trim() === '' ? 'it is empty' : (error as Error).message);
	}
}

export function createPackMakerStorage(files: MakerFiles) {
	const urls = new Map<string, string>();
	const revoke = (path: string) => {
		const url = urls.get(path);
		if (url !== undefined) URL.revokeObjectURL(url);
		urls.delete(path);
	};
	const revokeAll = () => [...urls.keys()].forEach(revoke);
	if (typeof window !== 'undefined') window.addEventListener('beforeunload', revokeAll);

	// Whole first, then switched in; the old one goes only once the new one is whole beside it.
	async function writeManifest(manifest: object): Promise<void> {
		await files.write([NEXT_MANIFEST], manifestBlob(manifest));
		await files.remove([MANIFEST]);
		await files.move([NEXT_MANIFEST], [MANIFEST]);
	}

	return {
		ensure: () => files.ensure(),
		/** The stored manifest, or null when there is none; throws `DamagedManifestError` when it is not JSON. */
		async readManifest(): Promise<unknown> {
			const next = await files.read([NEXT_MANIFEST]);
			if (next) {
				try {
					return await parsedManifest(next);
				} catch {
					// Cut short before it was switched in: "pack.json" is still the last whole one.
				}
			}
			const blob = await files.read([MANIFEST]);
			return blob ? parsedManifest(blob) : null;
		},
		writeManifest,
		/** Keeps a damaged "pack.json" aside, so the next write neither reads nor replaces it. */
		async setDamagedManifestAside(): Promise<void> {
			await files.remove([DAMAGED_MANIFEST]);
			await files.move([MANIFEST], [DAMAGED_MANIFEST]);
		},
		async writeAsset(path: string, data: AssetData): Promise<void> {
			const segments = storageSegments(path);
			await files.write([ASSETS, ...segments], asBlob(data));
			revoke(segments.join('/'));
		},
		async readAsset(path: string): Promise<Uint8Array | null> {
			const blob = await files.read([ASSETS, ...storageSegments(path)]);
			return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
		},
		async getAssetObjectUrl(path: string): Promise<string | null> {
			const segments = storageSegments(path);
			const key = segments.join('/');
			const cached = urls.get(key);
			if (cached !== undefined) return cached;
			const blob = await files.read([ASSETS, ...segments]);
			if (!blob) return null;
			const url = URL.createObjectURL(blob);
			urls.set(key, url);
			return url;
		},
		async listAssets(): Promise<string[]> {
			return (await files.list([ASSETS])).map((segments) => segments.join('/'));
		},
		async clearAll(): Promise<void> {
			revokeAll();
			await files.reset();
		},
		/**
		 * Replaces the working pack: the new files are written beside the old ones first and take
		 * their place only once all are written; the manifest comes last. Each file's data is asked
		 * for only as it is written, so no more than one is held at a time.
		 */
		async replaceAll(assets: Map<string, () => Promise<AssetData>>, manifest: object): Promise<void> {
			const checked = [...assets].map(([path, data]) => [storageSegments(path), data] as const);
			await files.ensure();
			await files.remove([STAGING]);
			try {
				for (const [segments, data] of checked) await files.write([STAGING, ...segments], asBlob(await data()));
			} catch (error) {
				await files.remove([STAGING]).catch(() => {});
				throw error;
			}
			revokeAll();
			await files.remove([ASSETS]);
			for (const [segments] of checked) await files.move([STAGING, ...segments], [ASSETS, ...segments]);
			await files.remove([STAGING]);
			await writeManifest(manifest);
		}
	};
}

export type PackMakerStorage = ReturnType<typeof createPackMakerStorage>;

const hasOriginPrivateFiles = () => typeof navigator !== 'undefined' && typeof navigator.storage?.getDirectory === 'function';

export const packMakerStorage: PackMakerStorage = createPackMakerStorage(
	hasOriginPrivateFiles() ? new OriginPrivateFiles() : new MemoryFiles()
);
