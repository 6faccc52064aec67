import { get } from 'svelte/store';
import { beforeEach, describe, expect, it } from 'vitest';
import { toastStore } from '$lib/ui/toasts.svelte';
import { pendingQmpackImports, queueQmpackPaths, takePendingQmpackImport, type QmpackHost } from './desktop-open';

/** Packs by path and size; a negative size is a pack that can be looked at but not read. */
function fakeHost(files: Record<string, number>): QmpackHost & { reads: string[] } {
	const reads: string[] = [];
	return {
		reads,
		async stat(path) {
			if (!(path in files)) throw `failed to read ${path}: No such file or directory`;
			return { size: Math.abs(files[path]), isFile: true };
		},
		async readRanges(path, ranges) {
			reads.push(path);
			if (files[path] < 0) throw `failed to read ${path}: Permission denied`;
			return ranges.map(([offset, length]) => new Uint8Array(files[path]).subarray(offset, offset + length));
		}
	};
}

const messages = () => toastStore.toasts.map((t) => t.message);

beforeEach(() => {
	pendingQmpackImports.set([]);
	toastStore.toasts = [];
});

describe('packs handed over by the desktop', () => {
	it('queues packs in order, named after their file, and takes them one at a time', async () => {
		const host = fakeHost({ '/p/One.QMPACK': 3, '/p/two.qmpack': 4 });
		await queueQmpackPaths(['/p/One.QMPACK ', 7, '/p/notes.txt', '', '/p/two.qmpack'], host, () => '/editor/qm_1_x/maps');
		expect(get(pendingQmpackImports).map((p) => [p.pack.name, p.pack.source.size, p.pack.source.path, p.sourcePath])).toEqual([
			['One.QMPACK', 3, '/p/One.QMPACK', '/p/One.QMPACK '],
			['two.qmpack', 4, '/p/two.qmpack', '/p/two.qmpack']
		]);
		expect(await get(pendingQmpackImports)[1].pack.source.read([[1, 2]])).toEqual([new Uint8Array(2)]);
		expect(messages()).toEqual([]);
		expect(takePendingQmpackImport()?.pack.name).toBe('One.QMPACK');
		expect(takePendingQmpackImport()?.pack.name).toBe('two.qmpack');
		expect(takePendingQmpackImport()).toBeNull();
	});

	it('toasts once per missing, unreadable or oversized pack, the oversized one unread, and keeps the rest', async () => {
		const host = fakeHost({ '/p/huge.qmpack': 101, '/p/locked.qmpack': -5, '/p/ok.qmpack': 5 });
		await queueQmpackPaths(['/p/missing.qmpack', '/p/huge.qmpack', '/p/locked.qmpack', '/p/ok.qmpack'], host, () => '/editor', 100);
		expect(messages()).toEqual([
			'Could not open asset pack: failed to read /p/missing.qmpack: No such file or directory',
			'Could not open asset pack: the pack file is too large',
			'Could not open asset pack: failed to read /p/locked.qmpack: Permission denied',
			'Open a project to view and add asset pack assets.'
		]);
		expect(host.reads).toEqual(['/p/locked.qmpack', '/p/ok.qmpack']);
		expect(get(pendingQmpackImports).map((p) => p.sourcePath)).toEqual(['/p/ok.qmpack']);
	});

	it('ignores a payload that is not a list', async () => {
		await queueQmpackPaths({ 0: '/p/a.qmpack' }, fakeHost({}), () => '/editor');
		expect(get(pendingQmpackImports)).toEqual([]);
	});
});
