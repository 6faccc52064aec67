// The one reader of ".qmpack" archives. It judges the archive's own entry list (names, kinds and
// declared sizes) before inflating anything, and counts what it inflates, so a hostile pack is
// refused whole before a byte of it is shown or written.
import { configure, ERR_INVALID_UNCOMPRESSED_SIZE, ZipReader, type Entry, type FileEntry, Uint8ArrayReader } from '@zip.js/zip.js';
import { MANIFEST_NAME, normalizePackPath, validatePackManifest, type QmpackManifest } from './format';
import { PACK_FILE_TOO_LARGE, PACK_LIMITS, PackRefusedError, type PackLimits } from './limits';
import { checkPackRecords } from './records';

// Workers would need a script the page's policy does not admit; packs are read on the page's thread.
configure({ useWebWorkers: false });

/** The entry name as the archive holds it, quoted, with control characters made visible. */
function quoted(name: string): string {
	const visible = Array.from(name, (c) => {
		const code = c.charCodeAt(0);
		return code < 0x20 || code === 0x7f ? `\\u${code.toString(16).padStart(4, '0')}` : c;
	}).join('');
	return `"${visible}"`;
}

const S_IFMT = 0o170000;
const S_IFLNK = 0o120000;
const STORED = 0;

function isLink(entry: Entry): boolean {
	return entry.symlink === true || ((entry.externalFileAttributes >>> 16) & S_IFMT) === S_IFLNK;
}

function isUnsafeName(entry: Entry): boolean {
	const name = entry.filename.replace(/\\/g, '/');
	if (name.includes('\0') || entry.rawFilename.includes(0)) return true;
	if (name.startsWith('/') || /^[A-Za-z]:/.test(name)) return true;
	return name.split('/').some((segment) => segment.trim() === '..');
}

/** The name two entries are the same file under: separators unified, empty and "." segments dropped. */
const comparableName = (name: string) =>
	name
		.replace(/\\/g, '/')
		.split('/')
		.filter((segment) => segment !== '' && segment !== '.')
		.join('/');

interface ListedEntry {
	entry: FileEntry;
	name: string;
}

async function listEntries(archive: Uint8Array, limits: PackLimits): Promise<{ reader: ZipReader<unknown>; files: ListedEntry[] }> {
	const reader = new ZipReader(new Uint8ArrayReader(archive), { filenameValidation: 'tolerant' });
	const files: ListedEntry[] = [];
	const seen = new Set<string>();
	let count = 0;
	let declaredTotal = 0;
	try {
		for await (const entry of reader.getEntriesGenerator()) {
			if (++count > limits.entries) throw new PackRefusedError('too many entries');
			if (isUnsafeName(entry)) throw new PackRefusedError(`unsafe entry name ${quoted(entry.filename)}`);
			if (isLink(entry)) throw new PackRefusedError(`link entry ${quoted(entry.filename)}`);
			if (entry.directory) continue;
			const comparable = comparableName(entry.filename);
			if (seen.has(comparable)) throw new PackRefusedError(`duplicate entry ${quoted(entry.filename)}`);
			seen.add(comparable);
			const size = entry.uncompressedSize;
			if (size > limits.entryBytes || size > limits.compressionRatio * entry.compressedSize + limits.ratioAllowance)
				throw new PackRefusedError(`${quoted(entry.filename)} unpacks too large`);
			declaredTotal += size;
			if (declaredTotal > limits.totalBytes) throw new PackRefusedError('the pack unpacks too large');
			files.push({ entry, name: entry.filename });
		}
	} catch (error) {
		await reader.close();
		throw error;
	}
	return { reader, files };
}

class InflateBudget {
	used = 0;
	constructor(readonly limits: PackLimits) {}

	/** Counts `added` more bytes of an entry now `length` long. */
	private count(listed: ListedEntry, length: number, added: number): void {
		this.used += added;
		if (length > listed.entry.uncompressedSize || length > this.limits.entryBytes)
			throw new PackRefusedError(`${quoted(listed.name)} unpacks too large`);
		if (this.used > this.limits.totalBytes) throw new PackRefusedError('the pack unpacks too large');
	}

	/** The entry's bytes, never more than it declared nor past the pack's total. */
	async inflate(listed: ListedEntry): Promise<Uint8Array> {
		const chunks: Uint8Array[] = [];
		let length = 0;
		const sink = new WritableStream<Uint8Array>({
			write: (chunk) => {
				length += chunk.length;
				this.count(listed, length, chunk.length);
				chunks.push(chunk);
			}
		});
		try {
			await listed.entry.getData(sink);
		} catch (error) {
			// The reader stops by itself once an entry outgrows the size it declared.
			if (error instanceof Error && error.message === ERR_INVALID_UNCOMPRESSED_SIZE)
				throw new PackRefusedError(`${quoted(listed.name)} unpacks too large`);
			throw error;
		}
		const bytes = new Uint8Array(length);
		let offset = 0;
		for (const chunk of chunks) {
			bytes.set(chunk, offset);
			offset += chunk.length;
		}
		return bytes;
	}

	/**
	 * The entry's bytes. A stored entry's are the archive's own: its local header is checked and its
	 * bytes are a view into the archive, never copied; any other entry is inflated.
	 */
	async contents(listed: ListedEntry, archive: Uint8Array): Promise<Uint8Array> {
		const { entry } = listed;
		if (entry.compressionMethod !== STORED) return this.inflate(listed);
		await entry.getData(new WritableStream(), { checkOverlappingEntryOnly: true });
		// Reading the local header above is what sets where the entry's bytes start.
		const start = entry.localDirectory!.dataOffset;
		// A stored entry is exactly as long as it lies in the archive; inflating it would refuse any other size.
		if (entry.compressedSize !== entry.uncompressedSize) throw new PackRefusedError(`${quoted(listed.name)} unpacks too large`);
		this.count(listed, entry.compressedSize, entry.compressedSize);
		return archive.subarray(start, start + entry.compressedSize);
	}
}

function locateManifest(files: ListedEntry[]): { manifest: ListedEntry; prefix: string } {
	const manifest =
		files.find((f) => normalizePackPath(f.name) === MANIFEST_NAME) ??
		files.find((f) => normalizePackPath(f.name).split('/').at(-1) === MANIFEST_NAME);
	if (!manifest) throw new Error('Import failed: .qmpack does not contain pack.json.');
	const path = normalizePackPath(manifest.name);
	return { manifest, prefix: path.slice(0, path.length - MANIFEST_NAME.length) };
}

/** The name an entry is addressed by: relative to the manifest's folder when inside it. */
export function packRelativeName(name: string, prefix: string): string {
	const path = normalizePackPath(name);
	return prefix !== '' && path.startsWith(prefix) ? path.slice(prefix.length).replace(/^\/+/, '') : path;
}

export interface PackContents {
	manifest: QmpackManifest;
	/** Every other file of the pack by its relative name. */
	files: Map<string, Uint8Array>;
}

/**
 * Reads a whole pack, every entry checked before this returns. Refusals are errors whose text starts
 * with "Import failed: "; a manifest that is not JSON, or an archive that is not a ZIP, fails with
 * the parser's own error.
 */
export async function readPackArchive(source: Blob | Uint8Array, limits: PackLimits = PACK_LIMITS): Promise<PackContents> {
	const size = source instanceof Blob ? source.size : source.byteLength;
	if (size > limits.archiveBytes) throw new PackRefusedError(PACK_FILE_TOO_LARGE);
	// Read whole at once: the webview answers every read of a Blob on its own, slowly, and a pack
	// makes hundreds of small ones.
	const archive = source instanceof Blob ? new Uint8Array(await source.arrayBuffer()) : source;
	const { reader, files } = await listEntries(archive, limits);
	try {
		const { manifest: manifestEntry, prefix } = locateManifest(files);
		if (manifestEntry.entry.uncompressedSize > limits.manifestBytes) throw new PackRefusedError('pack.json is too large');
		const budget = new InflateBudget(limits);
		const parsed: unknown = JSON.parse(new TextDecoder().decode(await budget.inflate(manifestEntry)));
		const manifest = validatePackManifest(parsed);
		checkPackRecords(manifest.assets);
		const named = new Map<string, ListedEntry>();
		for (const listed of files) {
			if (listed === manifestEntry) continue;
			const name = packRelativeName(listed.name, prefix);
			if (name === '' || name === MANIFEST_NAME) continue;
			if (named.has(name)) throw new PackRefusedError(`duplicate entry ${quoted(listed.name)}`);
			named.set(name, listed);
		}
		const contents = new Map<string, Uint8Array>();
		for (const [name, listed] of named) contents.set(name, await budget.contents(listed, archive));
		return { manifest, files: contents };
	} finally {
		await reader.close();
	}
}
