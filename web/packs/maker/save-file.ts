// Hands a built pack to the user: the desktop host's save dialog, the browser's save-file picker
// where there is one, else a download.
import { isDesktopHost } from '$lib/host/bridge';
import { saveDialog, writeFile } from '$lib/host/services';

interface SavePicker {
	showSaveFilePicker?: (options: {
		suggestedName: string;
		types: { description: string; accept: Record<string, string[]> }[];
	}) => Promise<FileSystemFileHandle & { createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }> }>;
}

const isAbort = (error: unknown) => error instanceof DOMException && error.name === 'AbortError';

/** Offers the pack under a file name; false when the user cancelled. */
export async function offerPackFile(blob: Blob, fileName: string): Promise<boolean> {
	if (isDesktopHost()) {
		const path = await saveDialog({ defaultPath: fileName, filters: [{ name: 'Asset Pack', extensions: ['qmpack'] }] });
		if (!path) return false;
		await writeFile(path, new Uint8Array(await blob.arrayBuffer()));
		return true;
	}
	const picker = (window as SavePicker).showSaveFilePicker;
	if (picker) {
		let handle;
		try {
			handle = await picker({ suggestedName: fileName, types: [{ description: 'Asset Pack', accept: { 'application/zip': ['.qmpack'] } }] });
		} catch (error) {
			if (isAbort(error)) return false;
			throw error;
		}
		const writable = await handle.createWritable();
		await writable.write(blob);
		await writable.close();
		return true;
	}
	const url = URL.createObjectURL(blob);
	const link = Object.assign(document.createElement('a'), { href: url, download: fileName });
	document.body.append(link);
	link.click();
	link.remove();
	// The download has taken the bytes once the click's task is over.
	setTimeout(() => URL.revokeObjectURL(url), 0);
	return true;
}
