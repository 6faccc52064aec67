import { afterEach, expect, test, vi } from 'vitest';
import type { StorageBackend } from '$story/storage/backend';
import { useStorageBackend } from '$story/storage/facade';
import { mediaSourceOf, resolveAssetRef } from './media-url';

const lookups: string[] = [];
useStorageBackend({
	id: 'web-fsa',
	async getAssetUrl(_folder: string, key: string) {
		lookups.push(key);
		return key === 'missing.wav' ? null : `asset://localhost/${key}`;
	}
} as unknown as StorageBackend);

afterEach(() => {
	lookups.length = 0;
	vi.restoreAllMocks();
});

test.each([
	['blob:http://x/1', 'blob:http://x/1', []],
	['data:audio/wav;base64,AA', 'data:audio/wav;base64,AA', []],
	['theme.wav', 'asset://localhost/theme.wav', ['theme.wav']],
	['missing.wav', 'missing.wav', ['missing.wav']]
])('%s resolves to %s', async (ref, url, asked) => {
	expect(await resolveAssetRef(ref, 'qm_1_game')).toBe(url);
	expect(lookups).toEqual(asked);
});

test('blob: and data: sources are used as they are and never fetched', async () => {
	const load = vi.fn<typeof fetch>();
	for (const ref of ['blob:http://x/1', 'data:audio/wav;base64,AA']) {
		const source = await mediaSourceOf(ref, 'qm_1_game', load);
		expect(source.url).toBe(ref);
		source.release();
	}
	expect(load).not.toHaveBeenCalled();
});

test('an asset key becomes an object URL of its fetched bytes, revoked once on release', async () => {
	const revoke = vi.spyOn(URL, 'revokeObjectURL');
	const load = vi.fn<typeof fetch>(async () => new Response(new Uint8Array([1, 2, 3])));
	const source = await mediaSourceOf('theme.wav', 'qm_1_game', load);
	expect(load).toHaveBeenCalledWith('asset://localhost/theme.wav');
	expect(source.url).toMatch(/^blob:/);
	source.release();
	source.release();
	expect(revoke).toHaveBeenCalledTimes(1);
	expect(revoke).toHaveBeenCalledWith(source.url);
});

test('a failed fetch is an error, not a silent source', async () => {
	const load = vi.fn<typeof fetch>(async () => new Response('gone', { status: 404 }));
	await expect(mediaSourceOf('theme.wav', 'qm_1_game', load)).rejects.toThrow('Could not load theme.wav (404)');
});
