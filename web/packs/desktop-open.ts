// Packs the user opens with the program (on its command line or from the file manager while it
// runs): read through the host and queued until a project's import dialog takes them one by one.
import { get, writable } from 'svelte/store';
import { isDesktopHost, listen } from '$lib/host/bridge';
import type { ByteRange } from '$lib/byte-ranges';
import { readRanges, stat, takePendingQmpackPaths, type FileStat } from '$lib/host/services';
import { toastStore } from '$lib/ui/toasts.svelte';
import { PACK_FILE_TOO_LARGE, PACK_LIMITS } from './limits';
import { isPackFileName, type PackOnDisk } from './format';

export interface PendingQmpackImport {
	pack: PackOnDisk;
	sourcePath: string;
}

export const pendingQmpackImports = writable<PendingQmpackImport[]>([]);

export function takePendingQmpackImport(): PendingQmpackImport | null {
	const [first, ...rest] = get(pendingQmpackImports);
	if (!first) return null;
	pendingQmpackImports.set(rest);
	return first;
}

export interface QmpackHost {
	stat(path: string): Promise<FileStat>;
	readRanges(path: string, ranges: readonly ByteRange[]): Promise<Uint8Array[]>;
}

const desktopHost: QmpackHost = { stat, readRanges };

export const isProjectPath = (pathname: string) => /^\/editor\/[^/]+(\/|$)/.test(pathname);

/** The length of a ZIP's end record, which the pack's reader reads first. */
const END_RECORD_BYTES = 22;

const message = (error: unknown) => (error instanceof Error ? error.message : String(error));

async function readPack(path: string, host: QmpackHost, cap: number): Promise<PackOnDisk> {
	// Asked first, so a pack over the cap is refused without a byte of it crossing the bridge.
	const info = await host.stat(path);
	if (!info.isFile) throw new Error('not a file');
	if (info.size > cap) throw new Error(PACK_FILE_TOO_LARGE);
	// A pack that cannot be read is told now, not once its dialog opens.
	await host.readRanges(path, [[Math.max(0, info.size - END_RECORD_BYTES), Math.min(info.size, END_RECORD_BYTES)]]);
	// Read as it is needed: its entry list, manifest and previews cross the bridge, and the host copies
	// what is added straight from the file.
	const source = { size: info.size, path, read: (ranges: readonly ByteRange[]) => host.readRanges(path, ranges) };
	return { name: path.split(/[/\\]/).filter(Boolean).at(-1) ?? 'asset-pack.qmpack', source };
}

/** Queues the packs of one hand-over in order; each unreadable one gets its own toast. */
export async function queueQmpackPaths(
	paths: unknown,
	host: QmpackHost = desktopHost,
	pathname: () => string = () => location.pathname,
	cap: number = PACK_LIMITS.archiveBytes
): Promise<void> {
	if (!Array.isArray(paths)) return;
	for (const item of paths) {
		if (typeof item !== 'string') continue;
		const path = item.trim();
		if (path === '' || !isPackFileName(path)) continue;
		try {
			const pack = await readPack(path, host, cap);
			pendingQmpackImports.update((queue) => [...queue, { pack, sourcePath: item }]);
			if (!isProjectPath(pathname())) toastStore.add({ message: 'Open a project to view and add asset pack assets.' });
		} catch (error) {
			toastStore.add({ message: `Could not open asset pack: ${message(error)}` });
		}
	}
}

let started = false;

export async function initQmpackOpenListener(): Promise<void> {
	if (started || !isDesktopHost()) return;
	started = true;
	try {
		await listen<unknown>('qmpack-open-request', (event) => void queueQmpackPaths(event.payload));
		await queueQmpackPaths(await takePendingQmpackPaths());
	} catch (error) {
		console.error('Failed to receive asset packs from the desktop:', error);
	}
}
