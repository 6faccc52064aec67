// Typed wrappers of the host services the front end calls.
import { rangeCalls, type ByteRange } from '../byte-ranges';
import { inFlight, pooled, whileBusy } from '../in-flight';
import { hostCallback, invoke, invokeBytes, invokeText, invokeWithBody } from './bridge';

export interface DirEntry {
	name: string;
	isDirectory: boolean;
	isFile: boolean;
	isSymlink: boolean;
}

export interface SaveDialogOptions {
	title?: string;
	defaultPath?: string;
	filters?: { name: string; extensions: string[] }[];
}

export const appVersion = () => invoke<string>('plugin:app|version');

export const appLocalDataDir = () => invoke<string>('plugin:path|resolve_directory', { directory: 'AppLocalData' });
export const joinPath = (...paths: string[]) => invoke<string>('plugin:path|join', { paths });
export const dirname = (path: string) => invoke<string>('plugin:path|dirname', { path });

export const exists = (path: string) => invoke<boolean>('plugin:fs|exists', { path, options: {} });
export const mkdir = (path: string, options: { recursive?: boolean } = {}) =>
	invoke<null>('plugin:fs|mkdir', { path, options });
export const readDir = (path: string) => invoke<DirEntry[]>('plugin:fs|read_dir', { path, options: {} });
export const remove = (path: string, options: { recursive?: boolean } = {}) =>
	invoke<null>('plugin:fs|remove', { path, options });
/** Copies a file's bytes inside the host; the copy replaces `toPath` in one step, like a write. */
export const copyFile = (fromPath: string, toPath: string) =>
	invoke<null>('plugin:fs|copy_file', { fromPath, toPath, options: {} });
export const rename = (oldPath: string, newPath: string) =>
	invoke<null>('plugin:fs|rename', { oldPath, newPath, options: {} });

/** How many pieces of one large file cross the bridge at the same time. */
export const PIECES_IN_FLIGHT = 4;

/**
 * A range of one file copied into the file at `path`, or, with `inflatedLength`, the raw deflate
 * data it holds inflated to exactly that many bytes; the host writes only bytes with this CRC-32.
 */
export interface CopiedRange {
	path: string;
	offset: number;
	length: number;
	crc32: number;
	inflatedLength?: number;
}

/** Copies each range of `fromPath` to its own file, each replaced in one step; the first failure ends it. */
export const copyRanges = (fromPath: string, files: readonly CopiedRange[]) => invoke<null>('plugin:fs|copy_ranges', { fromPath, files });

/** The most bytes one range read asks for. */
const RANGE_CALL_BYTES = 8 * 1024 * 1024;

/** The bytes of each range of a file, in order; several calls are under way at once for many bytes. */
export async function readRanges(path: string, ranges: readonly ByteRange[]): Promise<Uint8Array[]> {
	const calls = rangeCalls(ranges, RANGE_CALL_BYTES);
	const callBytes = calls.map((call) => call.reduce((sum, [, length]) => sum + length, 0));
	const starts: number[] = [];
	let total = 0;
	for (const length of callBytes) {
		starts.push(total);
		total += length;
	}
	const bytes = new Uint8Array(total);
	await inFlight(calls.length, PIECES_IN_FLIGHT, async (index) => {
		const answer = await invokeBytes('plugin:fs|read_ranges', { path, ranges: calls[index] });
		if (answer.length !== callBytes[index]) throw new Error(`${path}: a read of ${callBytes[index]} bytes came with ${answer.length}`);
		bytes.set(answer, starts[index]);
	});
	let at = 0;
	return ranges.map(([, length]) => bytes.subarray(at, (at += Math.max(0, length))));
}

interface BegunRead {
	/** Null when text was asked for and the file is not UTF-8. */
	read: string | null;
	pieces: number;
	size: number;
	/** The length of every piece of bytes but the last. */
	pieceSize: number;
}

/** A file's bytes, read whole when the pool has a place for it. */
async function readWhole(path: string, begun: BegunRead): Promise<Uint8Array> {
	const { read, pieces, size, pieceSize } = begun;
	const bytes = new Uint8Array(size);
	await inFlight(pieces, PIECES_IN_FLIGHT, async (index) => {
		const piece = await invokeBytes('plugin:fs|read_piece', { read, index });
		const at = index * pieceSize;
		if (piece.length !== Math.min(pieceSize, size - at)) throw new Error(`${path}: piece ${index} came with ${piece.length} bytes`);
		bytes.set(piece, at);
	});
	return bytes;
}

/**
 * A file's bytes. The host takes the file whole and hands it over in pieces, several at a time; the
 * page's shared pool bounds how many files are read at once and waits out a host that holds too much.
 */
export const readFile = (path: string): Promise<Uint8Array> =>
	pooled(async () => readWhole(path, await invoke<BegunRead>('plugin:fs|begin_read', { path })));

/**
 * A text file decoded as TextDecoder does: a leading byte-order mark dropped, bytes that are not
 * UTF-8 replaced. Read in pieces, as `readFile` is.
 */
export async function readTextFile(path: string): Promise<string> {
	const text = await pooled(async () => {
		const { read, pieces } = await invoke<BegunRead>('plugin:fs|begin_read', { path, text: true });
		if (read === null) return new TextDecoder().decode(await readWhole(path, await invoke<BegunRead>('plugin:fs|begin_read', { path })));
		return (await inFlight(pieces, PIECES_IN_FLIGHT, (index) => invokeText('plugin:fs|read_piece', { read, index }))).join('');
	});
	return text.startsWith('\ufeff') ? text.slice(1) : text;
}

function fileHeaders(path: string): Record<string, string> {
	return { path: encodeURIComponent(path), options: '{}' };
}

/** Replaces the file's contents in one step: the host never leaves it half written. */
export const writeFile = (path: string, bytes: Uint8Array) =>
	invokeWithBody<null>('plugin:fs|write_file', bytes, fileHeaders(path));

/** Replaces each file's contents in one step, all in one call; the first failure ends it, keeping the files before. */
export async function writeFiles(files: readonly (readonly [string, Uint8Array])[]): Promise<null> {
	const body = new Uint8Array(files.reduce((sum, [, bytes]) => sum + bytes.length, 0));
	let offset = 0;
	for (const [, bytes] of files) {
		body.set(bytes, offset);
		offset += bytes.length;
	}
	const list = files.map(([path, bytes]) => ({ path, size: bytes.length }));
	return invokeWithBody<null>('plugin:fs|write_files', body, { files: encodeURIComponent(JSON.stringify(list)) });
}

/** Text longer than this goes in pieces: the webview hands a body over far faster a few megabytes at a time. */
export const TEXT_PIECE_CHARS = 2 * 1024 * 1024;

const isHighSurrogate = (code: number) => code >= 0xd800 && code <= 0xdbff;

/** Pieces of at most `size` (2 or more) characters, never splitting a surrogate pair, so each encodes alone as the whole would. */
export function textPieces(text: string, size: number): string[] {
	const pieces: string[] = [];
	for (let at = 0; at < text.length; ) {
		let end = Math.min(at + size, text.length);
		if (end < text.length && end - at > 1 && isHighSurrogate(text.charCodeAt(end - 1))) end--;
		pieces.push(text.slice(at, end));
		at = end;
	}
	return pieces;
}

/**
 * Pieces of at most `size` characters of the parts' text, end to end: a part of an eighth of that or
 * more goes as it is (or cut when above `size`) and smaller ones are put together, so that writing
 * copies as little text as it can; the page holds every copy of tens of megabytes for a while.
 */
export function partPieces(parts: readonly string[], size: number): string[] {
	const pieces: string[] = [];
	let group: string[] = [];
	let length = 0;
	const close = () => {
		if (group.length > 0) pieces.push(group.join(''));
		group = [];
		length = 0;
	};
	for (const part of parts) {
		if (length + part.length > size || part.length >= size / 8) close();
		if (part.length > size) pieces.push(...textPieces(part, size));
		else if (part.length >= size / 8) pieces.push(part);
		else if (part.length > 0) {
			group.push(part);
			length += part.length;
		}
	}
	close();
	return pieces;
}

/**
 * Replaces the file's contents in one step, however many pieces the text crosses the bridge in.
 * Text given as parts is written as their concatenation.
 */
export async function writeTextFile(path: string, text: string | readonly string[]): Promise<null> {
	if (typeof text === 'string' && text.length <= TEXT_PIECE_CHARS) return invokeWithBody<null>('plugin:fs|write_text_file', text, fileHeaders(path));
	const pieces = typeof text === 'string' ? textPieces(text, TEXT_PIECE_CHARS) : partPieces(text, TEXT_PIECE_CHARS);
	if (pieces.length <= 1) return invokeWithBody<null>('plugin:fs|write_text_file', pieces[0] ?? '', fileHeaders(path));
	// The host takes a bounded number of writes at once; a later one waits its turn.
	const write = await whileBusy(() => invoke<string>('plugin:fs|begin_write', { path }));
	try {
		await inFlight(pieces.length, PIECES_IN_FLIGHT, (index) =>
			invokeWithBody<null>('plugin:fs|append_write', pieces[index], { write, piece: String(index) })
		);
	} catch (error) {
		// The file stays as it was; its temporary goes with the write.
		await invoke('plugin:fs|abort_write', { write }).catch(() => null);
		throw error;
	}
	return invoke<null>('plugin:fs|finish_write', { write, pieces: pieces.length });
}

/**
 * One entry of an archive the host writes: bytes the page holds, a file the host copies from disk,
 * or every file entry of a ZIP under their own names, the page's or one the host serves at a path.
 */
export type ZipEntry = { name: string; bytes: Uint8Array } | { name: string; path: string } | { unpack: Uint8Array } | { served: string };

/** The start of the host's failure when it serves no file at the path of a `served` entry. */
export const NOT_SERVED = 'the host serves no file ';

/**
 * Writes a ZIP archive of stored entries, in order, at `path`; the host replaces the file only once
 * the whole archive is in. `onFile` hears how many of the files copied from disk are in so far.
 */
export async function writeZip(path: string, entries: readonly ZipEntry[], onFile?: (done: number, total: number) => void): Promise<null> {
	const parts = entries.flatMap((entry) => ('path' in entry || 'served' in entry ? [] : ['unpack' in entry ? entry.unpack : entry.bytes]));
	const body = new Uint8Array(parts.reduce((sum, bytes) => sum + bytes.length, 0));
	let at = 0;
	for (const bytes of parts) {
		body.set(bytes, at);
		at += bytes.length;
	}
	const listed = entries.map((entry) =>
		'path' in entry || 'served' in entry
			? entry
			: 'unpack' in entry
				? { unpack: entry.unpack.length }
				: { name: entry.name, size: entry.bytes.length }
	);
	const channel = onFile
		? hostCallback((message) => {
				const { done, total } = (message ?? {}) as { done?: unknown; total?: unknown };
				if (typeof done === 'number' && typeof total === 'number') onFile(done, total);
			})
		: null;
	try {
		const archive = { path, entries: listed, ...(channel ? { onProgress: channel.id } : {}) };
		return await invokeWithBody<null>('plugin:fs|write_zip', body, { archive: encodeURIComponent(JSON.stringify(archive)) });
	} finally {
		channel?.close();
	}
}

/** The chosen path (which the host then lets the page write), or null when cancelled. */
export const saveDialog = (options: SaveDialogOptions) => invoke<string | null>('plugin:dialog|save', { options });

export const openPath = (path: string) => invoke<null>('plugin:opener|open_path', { path, with: null });
export const restartApp = () => invoke<null>('plugin:process|restart');
export const takePendingQmpackPaths = () => invoke<string[]>('take_pending_qmpack_paths');

export interface FileStat {
	size: number;
	isFile: boolean;
}

/**
 * The project list's fields of a story file ("storyName" and metadata's "lastUpdated",
 * "schemaVersion", "storyId"), read by the host in one pass; null when the file holds no JSON object.
 */
export const storySummary = (path: string) => invoke<unknown>('plugin:fs|story_summary', { path });

/** Tells the host the summary of a story file the page has just written, for listings to come. */
export const noteStorySummary = (path: string, summary: unknown) => invoke<null>('plugin:fs|note_story_summary', { path, summary });

export const stat = (path: string) => invoke<FileStat>('plugin:fs|stat', { path, options: {} });
