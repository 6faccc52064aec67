import { afterEach, describe, expect, it, vi } from 'vitest';

const settings = vi.hoisted(() => ({ env: {} as Record<string, string> }));
vi.mock('$env/dynamic/public', () => settings);

const { downloadStarterPack, fetchStarterPacks, parseStarterCatalogue } = await import('./catalogue');

const CATALOGUE = 'https://packs.example/api/list';
afterEach(() => (settings.env = {}));

function fakeFetch(responses: Record<string, () => Response>) {
	const calls: string[] = [];
	const fetcher = (async (url: string) => {
		calls.push(url);
		const respond = responses[url];
		return respond ? respond() : new Response('missing', { status: 404 });
	}) as unknown as typeof fetch;
	return { fetcher, calls };
}

describe('the starter catalogue', () => {
	it('keeps listings of four texts, resolving http(s) addresses against the catalogue', () => {
		const body = {
			assetPacks: [
				{ name: 'Forest', author: 'Ann', thumbnail: 'thumbs/f.png', packFile: '/files/forest.qmpack' },
				{ name: 'Numbers', author: 7, thumbnail: '', packFile: 'x.qmpack' },
				{ name: 'Local', author: '', thumbnail: '', packFile: 'file:///etc/passwd' },
				{ name: 'Soon', author: '', thumbnail: 'javascript:alert(1)', packFile: '' },
				null
			]
		};
		expect(parseStarterCatalogue(body, CATALOGUE)).toEqual([
			{ id: '/files/forest.qmpack', name: 'Forest', author: 'Ann', thumbnailUrl: 'https://packs.example/api/thumbs/f.png', downloadUrl: 'https://packs.example/files/forest.qmpack' },
			{ id: 'Soon-3', name: 'Soon', author: '', thumbnailUrl: '', downloadUrl: '' }
		]);
		expect(parseStarterCatalogue({ assetPacks: {} }, CATALOGUE)).toEqual([]);
		expect(parseStarterCatalogue(null, CATALOGUE)).toEqual([]);
	});

	it('asks nobody without a configured address, and reports a failed request by its status', async () => {
		const quiet = fakeFetch({});
		expect(await fetchStarterPacks(quiet.fetcher)).toEqual([]);
		expect(quiet.calls).toEqual([]);

		settings.env = { PUBLIC_MAKER_SITE_ORIGIN: 'https://maker.example' };
		const failing = fakeFetch({ 'https://maker.example/api/qm-maker/starter-asset-packs': () => new Response('', { status: 500 }) });
		await expect(fetchStarterPacks(failing.fetcher)).rejects.toThrow('Starter packs request failed (500)');

		settings.env = { PUBLIC_ASSET_PACK_STARTER_BASE_URL: ` ${CATALOGUE} `, PUBLIC_MAKER_SITE_ORIGIN: 'https://maker.example' };
		const listed = fakeFetch({ [CATALOGUE]: () => Response.json({ assetPacks: [{ name: 'A', author: '', thumbnail: '', packFile: 'a.qmpack' }] }) });
		expect((await fetchStarterPacks(listed.fetcher)).map((l) => l.downloadUrl)).toEqual(['https://packs.example/api/a.qmpack']);
	});
});

describe('downloading a starter pack', () => {
	const listing = (url: string) => ({ id: url, name: 'Forest', author: '', thumbnailUrl: '', downloadUrl: url });

	it('downloads a pack once per page', async () => {
		const { fetcher, calls } = fakeFetch({ 'https://p.example/once.qmpack': () => new Response(new Uint8Array([1, 2, 3])) });
		const first = await downloadStarterPack(listing('https://p.example/once.qmpack'), fetcher);
		const second = await downloadStarterPack(listing('https://p.example/once.qmpack'), fetcher);
		expect(second).toBe(first);
		expect(calls).toHaveLength(1);
	});

	it('names the pack and the status of a failed download, and stops at the size cap', async () => {
		const { fetcher } = fakeFetch({ 'https://p.example/big.qmpack': () => new Response(new Uint8Array(64)) });
		await expect(downloadStarterPack(listing('https://p.example/gone.qmpack'), fetcher)).rejects.toThrow('Failed to download "Forest" (404)');
		await expect(downloadStarterPack(listing('https://p.example/big.qmpack'), fetcher, 63)).rejects.toThrow('Import failed: the pack file is too large');
	});
});
