// The one reader of ".qmpack" archives. It judges the archive's own entry list (names, kinds and
// declared sizes, one by one and together) before inflating anything, so a hostile pack is refused
// whole before a byte of it is shown or written; an entry is then inflated only when its bytes are
// used, never past what it declared, and checked against its CRC-32.
import { configure, Reader, ZipReader, type Entry, type FileEntry } from '@zip.js/zip.js';
import { mergedRanges, type ByteRange } from '$lib/byte-ranges';
import { crc32 } from '$lib/crc32';
import type { FileSpan } from '$story/storage/backend';
import { MANIFEST_NAME, normalizePackPath, validatePackManifest, type QmpackManifest } from './format';
import { CHECKSUM_MISMATCH, PACK_FILE_TOO_LARGE, PACK_LIMITS, PackRefusedError, type PackLimits } from './limits';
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

/** Where a pack's bytes come from: its size, and any ranges of it. */
export interface PackSource {
	readonly size: number;
	/** The bytes of each range, in order. */
	read(ranges: readonly ByteRange[]): Promise<Uint8Array[]>;
	/** The pack's file on disk, when the host can copy its stored entries itself. */
	readonly path?: string;
}

/** A pack held in memory: every read is a view into it. */
export const memoryPackSource = (bytes: Uint8Array): PackSource => ({
	size: bytes.byteLength,
	read: async (ranges) => ranges.map(([offset, length]) => bytes.subarray(offset, offset + length))
});

/** Past what the central directory says of an entry's local header, how much is read ahead. */
const HEADER_SLACK = 512;
/** The longest data descriptor, which follows the data of an entry whose sizes came after it. */
const DESCRIPTOR_BYTES = 24;
const DATA_DESCRIPTOR_FLAG = 0x8;
/** Ranges closer than this are read as one. */
const READ_GAP = 4096;

/**
 * The archive as the ZIP reader sees it. What is known to be needed is read ahead in one go, and
 * reads inside it are answered from memory: through the host, every read is a round trip.
 */
class PackReader extends Reader<PackSource> {
	private blocks: { offset: number; bytes: Uint8Array }[] = [];

	constructor(readonly source: PackSource) {
		super(source);
		this.size = source.size;
	}

	async prefetch(ranges: readonly ByteRange[]): Promise<void> {
		const merged = mergedRanges(ranges, this.size, READ_GAP);
		const read = await this.source.read(merged);
		const blocks = merged.map(([offset, length], index) => {
			if (read[index]?.length !== length) throw new PackRefusedError('the pack could not be read whole');
			return { offset, bytes: read[index] };
		});
		this.blocks = [...this.blocks, ...blocks].sort((a, b) => a.offset - b.offset);
	}

	async readUint8Array(index: number, length: number): Promise<Uint8Array> {
		const end = Math.min(index + length, this.size);
		const block = this.blockAt(index);
		if (block && end <= block.offset + block.bytes.length) return block.bytes.subarray(index - block.offset, end - block.offset);
		const [bytes] = await this.source.read([[index, Math.max(0, end - index)]]);
		return bytes;
	}

	/** The last block starting at or before `index`. */
	private blockAt(index: number) {
		let low = 0;
		let high = this.blocks.length - 1;
		let found: (typeof this.blocks)[number] | undefined;
		while (low <= high) {
			const middle = (low + high) >> 1;
			if (this.blocks[middle].offset <= index) {
				found = this.blocks[middle];
				low = middle + 1;
			} else high = middle - 1;
		}
		return found;
	}
}

const S_IFMT = 0o170000;
const S_IFLNK = 0o120000;
const STORED = 0;
const DEFLATED = 8;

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

async function listEntries(archive: PackReader, limits: PackLimits): Promise<{ reader: ZipReader<unknown>; files: ListedEntry[] }> {
	const reader = new ZipReader(archive, { filenameValidation: 'tolerant' });
	const files: ListedEntry[] = [];
	const seen = new Set<string>();
	let count = 0;
	let declaredTotal = 0;
	const packBudget = Math.min(limits.totalBytes, limits.packRatio * archive.size + limits.packRatioAllowance);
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
			if (declaredTotal > packBudget) throw new PackRefusedError('the pack unpacks too large');
			files.push({ entry, name: entry.filename });
		}
	} catch (error) {
		await reader.close();
		throw error;
	}
	return { reader, files };
}

const checksumRefusal = (listed: ListedEntry) => new PackRefusedError(`the bytes of ${quoted(listed.name)} ${CHECKSUM_MISMATCH}`);

/** The entry's bytes out of its compressed ones: never more than it declared, and exactly as many. */
async function inflated(compressed: Uint8Array, listed: ListedEntry): Promise<Uint8Array> {
	const size = listed.entry.uncompressedSize;
	const out = new Uint8Array(size);
	let length = 0;
	const stream = new Blob([compressed as Uint8Array<ArrayBuffer>]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
	const chunks = stream.getReader();
	try {
		for (;;) {
			const { done, value } = await chunks.read();
			if (done) break;
			if (value.length > size - length) throw new PackRefusedError(`${quoted(listed.name)} unpacks too large`);
			out.set(value, length);
			length += value.length;
		}
	} catch (error) {
		void chunks.cancel().catch(() => {});
		if (error instanceof PackRefusedError) throw error;
		throw new PackRefusedError(`${quoted(listed.name)} could not be unpacked (the file is damaged)`);
	}
	if (length !== size) throw new PackRefusedError(`${quoted(listed.name)} unpacks to less than it declares`);
	return out;
}

/** What a check of an entry's local header is handed: it writes nothing, and a stream made per entry cost more than the check. */
const HEADER_CHECK_SINK = new WritableStream<Uint8Array>();

/**
 * The entry as a file whose bytes are read, inflated and checked against the CRC-32 the archive
 * records only when asked for: opening a pack holds none of them. Its local header is checked now.
 */
async function entryFile(listed: ListedEntry, archive: PackReader): Promise<PackFile> {
	const { entry } = listed;
	await entry.getData(HEADER_CHECK_SINK, { checkOverlappingEntryOnly: true });
	// Reading the local header above is what sets where the entry's bytes start.
	const offset = entry.localDirectory!.dataOffset;
	const length = entry.compressedSize;
	const stored = entry.compressionMethod === STORED;
	// A stored entry is exactly as long as it lies in the archive; inflating it would refuse any other size.
	if (stored && length !== entry.uncompressedSize) throw new PackRefusedError(`${quoted(listed.name)} unpacks too large`);
	if (!stored && entry.compressionMethod !== DEFLATED) throw new PackRefusedError(`${quoted(listed.name)} is compressed in a way packs do not use`);
	const path = archive.source.path;
	return {
		async bytes() {
			const raw = await archive.readUint8Array(offset, length);
			if (raw.length !== length) throw new PackRefusedError('the pack could not be read whole');
			const bytes = stored ? raw : await inflated(raw, listed);
			if (crc32(bytes) !== entry.crc32) throw checksumRefusal(listed);
			return bytes;
		},
		span:
			path === undefined || entry.crc32 === undefined
				? undefined
				: { path, offset, length, crc32: entry.crc32, ...(stored ? {} : { inflatedLength: entry.uncompressedSize }) }
	};
}

/** One file of a pack: its bytes when asked for. */
export interface PackFile {
	bytes(): Promise<Uint8Array>;
	/** Where the bytes lie on disk, for the host to copy them without the page. */
	readonly span?: FileSpan;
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
	files: Map<string, PackFile>;
}

/**
 * Opens a pack, every entry's name, size and header checked before this returns; an entry's bytes
 * are read only when asked for. Refusals are errors whose text starts with "Import failed: ";
 * a manifest that is not JSON, or an archive that is not a ZIP, fails with the parser's own error.
 */
export async function readPackArchive(
	source: Blob | Uint8Array | PackSource,
	limits: PackLimits = PACK_LIMITS
): Promise<PackContents> {
	const size = source instanceof Blob ? source.size : source instanceof Uint8Array ? source.byteLength : source.size;
	if (size > limits.archiveBytes) throw new PackRefusedError(PACK_FILE_TOO_LARGE);
	// Read whole at once: the webview answers every read of a Blob on its own, slowly, and a pack
	// makes hundreds of small ones.
	const archive =
		source instanceof Blob
			? memoryPackSource(new Uint8Array(await source.arrayBuffer()))
			: source instanceof Uint8Array
				? memoryPackSource(source)
				: source;
	const packReader = new PackReader(archive);
	const { reader, files } = await listEntries(packReader, limits);
	try {
		const { manifest: manifestEntry, prefix } = locateManifest(files);
		if (manifestEntry.entry.uncompressedSize > limits.manifestBytes) throw new PackRefusedError('pack.json is too large');
		// Every local header and data descriptor, and the bytes of the manifest, in one go.
		await packReader.prefetch(
			files.flatMap(({ entry }): ByteRange[] => {
				const header = 30 + entry.rawFilename.length + entry.rawExtraField.length;
				const ranges: ByteRange[] = [[entry.offset, header + HEADER_SLACK + (entry === manifestEntry.entry ? entry.compressedSize : 0)]];
				if ((entry.rawBitFlag ?? 0) & DATA_DESCRIPTOR_FLAG)
					ranges.push([entry.offset + header + entry.compressedSize - HEADER_SLACK, 2 * HEADER_SLACK + DESCRIPTOR_BYTES]);
				return ranges;
			})
		);
		const parsed: unknown = JSON.parse(new TextDecoder().decode(await (await entryFile(manifestEntry, packReader)).bytes()));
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
		const contents = new Map<string, PackFile>();
		for (const [name, listed] of named) contents.set(name, await entryFile(listed, packReader));
		return { manifest, files: contents };
	} finally {
		await reader.close();
	}
}
