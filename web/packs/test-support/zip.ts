// Archives made at test time, including hostile ones no honest writer produces.
import JSZip from 'jszip';

export type ZipFiles = Record<string, string | Uint8Array>;

export interface ZipOptions {
	compression?: 'STORE' | 'DEFLATE';
	/** Unix modes by entry name. */
	modes?: Record<string, number>;
	/** Entries deflated whatever `compression` says. */
	deflated?: string[];
	/** Sizes and checksums in a data descriptor after each entry's data, as streaming writers do. */
	streamed?: boolean;
}

export async function zipBytes(files: ZipFiles, options: ZipOptions = {}): Promise<Uint8Array> {
	const zip = new JSZip();
	for (const [name, content] of Object.entries(files))
		zip.file(name, content, {
			...(options.modes?.[name] !== undefined ? { unixPermissions: options.modes[name] } : {}),
			...(options.deflated?.includes(name) ? { compression: 'DEFLATE' as const } : {})
		});
	return zip.generateAsync({
		type: 'uint8array',
		compression: options.compression ?? 'STORE',
		platform: options.modes ? 'UNIX' : 'DOS',
		streamFiles: options.streamed ?? false
	});
}

/** Replaces every occurrence of one byte string by another of the same length (entry names in both headers). */
export function patchBytes(bytes: Uint8Array, from: string | Uint8Array, to: string | Uint8Array): Uint8Array {
	const a = typeof from === 'string' ? new TextEncoder().encode(from) : from;
	const b = typeof to === 'string' ? new TextEncoder().encode(to) : to;
	if (a.length !== b.length) throw new Error('patches keep the length');
	const out = bytes.slice();
	let hits = 0;
	for (let i = 0; i + a.length <= out.length; i++) {
		if (a.every((byte, j) => out[i + j] === byte)) {
			out.set(b, i);
			hits++;
		}
	}
	if (hits === 0) throw new Error('nothing to patch');
	return out;
}

/** Rewrites a 32-bit field that both headers of the named entry hold. */
function patchHeaders(bytes: Uint8Array, name: string, localAt: number, centralAt: number, value: number): Uint8Array {
	const out = bytes.slice();
	const view = new DataView(out.buffer);
	const nameBytes = new TextEncoder().encode(name);
	const nameAt = (offset: number) => nameBytes.every((byte, j) => out[offset + j] === byte);
	for (let i = 0; i + 46 < out.length; i++) {
		const signature = view.getUint32(i, true);
		if (signature === 0x04034b50 && view.getUint16(i + 26, true) === nameBytes.length && nameAt(i + 30)) view.setUint32(i + localAt, value, true);
		if (signature === 0x02014b50 && view.getUint16(i + 28, true) === nameBytes.length && nameAt(i + 46)) view.setUint32(i + centralAt, value, true);
	}
	return out;
}

/** Sets the uncompressed size that both headers of the named entry declare. */
export const patchDeclaredSize = (bytes: Uint8Array, name: string, size: number) => patchHeaders(bytes, name, 22, 24, size);

/** Sets the CRC-32 that both headers of the named entry record. */
export const patchCrc32 = (bytes: Uint8Array, name: string, crc32: number) => patchHeaders(bytes, name, 14, 16, crc32);

export const asBlob = (bytes: Uint8Array) => new Blob([bytes as Uint8Array<ArrayBuffer>]);

export function manifestText(assets: Partial<Record<string, unknown[]>> = {}, extra: Record<string, unknown> = {}): string {
	const lists = { images: [], animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [], ...assets };
	return JSON.stringify({ formatVersion: 2, name: 'Test pack', ...extra, assets: lists }, null, 2);
}
