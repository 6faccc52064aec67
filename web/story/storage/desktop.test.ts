import { crc32 } from 'node:zlib';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryHost } from '../test-support/memory-host';
import { callsOf, createDesktopBackend, spanCallsOf } from './desktop';
import type { StorageBackend } from './backend';
import type { StoryDocument } from '../types';

const root = '/home/u/.local/share/app.quillmere.qmmaker/projects';
const folder = 'qm_0a1b2c3d_demo';
const story = { storyName: 'Demo', metadata: { schemaVersion: 3 } } as unknown as StoryDocument;

let host: MemoryHost;
let backend: StorageBackend;

beforeEach(() => {
	host = new MemoryHost();
	backend = createDesktopBackend(host);
	vi.spyOn(console, 'warn').mockImplementation(() => {});
	vi.spyOn(console, 'error').mockImplementation(() => {});
});

describe('desktop back end', () => {
	it('writes stories as 2-space JSON and reads them back', async () => {
		await backend.writeStoryData(folder, story);
		expect(host.text(`${root}/${folder}/story.json`)).toBe(JSON.stringify(story, null, 2));
		expect(await backend.readStoryData(folder)).toEqual(story);
		expect(await backend.listProjectDirectories()).toEqual([{ folderName: folder, fullPath: `${root}/${folder}` }]);
	});

	it('tells the host the summary of each story it writes, and a write stands when the host does not take it', async () => {
		const path = `${root}/${folder}/story.json`;
		await backend.writeStoryData(folder, { ...story, maps: [] } as StoryDocument, { text: ['{"storyName": ', '"As given"}'] });
		expect(host.text(path)).toBe('{"storyName": "As given"}');
		expect(host.notes.get(path)).toEqual({ storyName: 'Demo', metadata: { schemaVersion: 3 } });
		vi.spyOn(host, 'noteStorySummary').mockRejectedValue('no such command');
		await backend.writeStoryData(folder, { ...story, storyName: 'Next' });
		expect(JSON.parse(host.text(path)!).storyName).toBe('Next');
		expect(await backend.readStorySummary(folder)).toEqual({ storyName: 'Next', schemaVersion: 3 });
	});

	it.each([
		['a missing folder', null, null],
		['text that is not JSON', '{"storyName": "Cut', null],
		['a list', '[{"storyName": "A"}]', null],
		['a story', '{"storyName": "A", "metadata": {"storyId": "ab12", "lastUpdated": 7, "schemaVersion": 99}}', { storyName: 'A', storyId: 'ab12', lastUpdated: 7, schemaVersion: 99 }]
	])('summarises %s for the list', async (_, text, summary) => {
		if (text !== null) {
			await host.mkdir(`${root}/${folder}`, { recursive: true });
			await host.writeTextFile(`${root}/${folder}/story.json`, text);
		}
		expect(await backend.readStorySummary(folder)).toEqual(summary);
		expect(await backend.readStorySummary('qm_0a1b2c3d_../x')).toBeNull();
		vi.mocked(console.warn).mockClear();
	});

	it('tells a missing story from a broken one', async () => {
		expect(await backend.readStoryData(folder)).toBeNull();
		expect(console.warn).not.toHaveBeenCalled();
		await host.mkdir(`${root}/${folder}`, { recursive: true });
		await host.writeTextFile(`${root}/${folder}/story.json`, '{ broken');
		expect(await backend.readStoryData(folder)).toBeNull();
		expect(console.warn).toHaveBeenCalledWith('Error reading story data:', expect.any(SyntaxError));
	});

	const intoExisting: [string, (b: StorageBackend) => Promise<void>][] = [
		['an autosave', (b) => b.writeStoryData(folder, story, { mustExist: true })],
		['an asset', (b) => b.writeAsset(folder, 'asset-a-one.png', new Uint8Array([1]))],
		['a batch of assets', (b) => b.writeAssets(folder, new Map([['asset-a-one.png', new Uint8Array([1])]]))],
		['a plugin file', (b) => b.writePluginFile(folder, 'dice.qm-maker.js', 'export default {}')]
	];

	it.each(intoExisting)('never creates a missing project folder for %s', async (_, write) => {
		await expect(write(backend)).rejects.toThrow(`The project folder "${folder}" no longer exists.`);
		expect([...host.folders].filter((f) => f.startsWith(`${root}/`))).toEqual([]);
		expect(host.calls.filter((c) => c.startsWith('mkdir') || c.startsWith('write'))).toEqual([]);
	});

	it.each(intoExisting)('re-creates nothing when the project is renamed between its check and %s', async (_, write) => {
		// Made by another page, so this back end has no folder cached.
		await createDesktopBackend(host).writeStoryData(folder, story);
		const renamed = `${root}/qm_0a1b2c3d_renamed`;
		const exists = host.exists.bind(host);
		// The rename lands right after the back end has seen the folder exist.
		host.exists = async (path) => {
			const found = await exists(path);
			if (path === `${root}/${folder}` && found) await host.rename(path, renamed);
			return found;
		};
		await expect(write(backend)).rejects.toThrow(`The project folder "${folder}" no longer exists.`);
		expect([...host.folders].filter((f) => f.startsWith(`${root}/`))).toEqual([renamed]);
		expect(host.text(`${renamed}/story.json`)).toBe(JSON.stringify(story, null, 2));
	});

	it('backs up the stored bytes exactly, also when they are not UTF-8', async () => {
		const bytes = new Uint8Array([...new TextEncoder().encode('{"storyName":"'), 0xff, 0xfe, 0xc3, 0x28, ...new TextEncoder().encode('"}')]);
		await host.mkdir(`${root}/${folder}`, { recursive: true });
		host.files.set(`${root}/${folder}/story.json`, bytes);
		await backend.backupStoryData(folder, 0);
		expect(host.files.get(`${root}/${folder}/story.backup-schema-v0.json`)).toEqual(bytes);
		await backend.backupStoryData(folder, 0);
		expect([...host.files.keys()].filter((p) => p.includes('backup'))).toHaveLength(1);
	});

	it('backs up the stored text and keeps an earlier differing backup', async () => {
		await expect(backend.backupStoryData(folder, 1)).rejects.toThrow('Cannot back up missing story.json.');
		await backend.writeStoryData(folder, story);
		await backend.backupStoryData(folder, 1);
		const backup = `${root}/${folder}/story.backup-schema-v1.json`;
		expect(host.text(backup)).toBe(host.text(`${root}/${folder}/story.json`));
		await backend.backupStoryData(folder, 1);
		expect([...host.files.keys()].filter((p) => p.includes('backup'))).toHaveLength(1);

		await backend.writeStoryData(folder, { ...story, storyName: 'Changed' });
		await backend.backupStoryData(folder, 1);
		const backups = [...host.files.keys()].filter((p) => p.includes('backup'));
		expect(backups).toHaveLength(2);
		const kept = backups.find((p) => /story\.backup-schema-v1-\d+\.json$/.test(p))!;
		expect(host.text(kept)).not.toContain('Changed');
		expect(host.text(backup)).toContain('Changed');
	});

	it('creates the assets folder once for concurrent writes and again after a delete', async () => {
		await backend.writeStoryData(folder, story);
		await Promise.all([
			backend.writeAsset(folder, 'asset-a-one.png', new Uint8Array([1])),
			backend.writeAsset(folder, 'asset-b-two.png', new Blob([new Uint8Array([2, 3])]))
		]);
		expect(host.calls.filter((c) => c === `mkdir ${root}/${folder}/assets`)).toHaveLength(1);
		expect((await backend.listAssets(folder)).sort()).toEqual(['asset-a-one.png', 'asset-b-two.png']);
		expect(await backend.readAssetBinary(folder, 'asset-b-two.png')).toEqual(new Uint8Array([2, 3]));
		expect(await backend.getAssetUrl(folder, 'asset-a-one.png')).toBe(
			`asset://localhost/${encodeURIComponent(`${root}/${folder}/assets/asset-a-one.png`)}`
		);

		await backend.deleteProjectDirectory(folder);
		expect(await backend.projectExists(folder)).toBe(false);
		await backend.writeStoryData(folder, story);
		await backend.writeAsset(folder, 'asset-c-three.png', new Uint8Array([4]));
		await backend.writePluginFile(folder, 'dice.qm-maker.js', 'export default {}');
		expect(await backend.listAssets(folder)).toEqual(['asset-c-three.png']);
	});

	it.each(['../story.json', 'a/b.png', 'a\\b.png', '..%2Fstory.json', 'x\0.png', '', 'https://example.com/x.png'])(
		'refuses the asset key %j without touching storage',
		async (key) => {
			await backend.writeStoryData(folder, story);
			const before = [...host.calls];
			expect(await backend.getAssetUrl(folder, key)).toBeNull();
			expect(await backend.readAssetBinary(folder, key)).toBeNull();
			await expect(backend.writeAsset(folder, key, new Uint8Array([1]))).rejects.toThrow('Invalid asset key');
			const batch = new Map([['asset-a-fine.png', new Uint8Array([1])], [key, new Uint8Array([2])]]);
			await expect(backend.writeAssets(folder, batch)).rejects.toThrow('Invalid asset key');
			await expect(backend.deleteAsset(folder, key)).rejects.toThrow('Invalid asset key');
			expect(host.calls).toEqual(before);
			expect(host.text(`${root}/${folder}/story.json`)).toBe(JSON.stringify(story, null, 2));
		}
	);

	it('writes a batch of assets with one project check and few host calls, and stops at a failure', async () => {
		await backend.writeStoryData(folder, story);
		await backend.writeAsset(folder, 'asset-a-first.png', new Uint8Array([9]));
		const before = host.calls.length;
		const batch = new Map<string, Uint8Array | Blob>(Array.from({ length: 100 }, (_, i) => [`asset-b-${i}.png`, new Uint8Array([i])]));
		batch.set('asset-c-blob.png', new Blob([new Uint8Array([7, 7])]));
		await backend.writeAssets(folder, batch);
		const calls = host.calls.slice(before);
		expect(calls.filter((c) => c.startsWith('exists'))).toEqual([`exists ${root}/${folder}`]);
		expect(calls.filter((c) => c.endsWith(' files'))).toEqual(['write 64 files', 'write 37 files']);
		expect(calls.filter((c) => c.endsWith('.png')).sort()).toEqual([...batch.keys()].map((key) => `write ${root}/${folder}/assets/${key}`).sort());
		expect(await backend.listAssets(folder)).toHaveLength(102);
		expect(await backend.readAssetBinary(folder, 'asset-c-blob.png')).toEqual(new Uint8Array([7, 7]));

		const write = host.writeFile.bind(host);
		let writes = 0;
		host.writeFile = async (path, bytes) => {
			if (++writes === 3) throw `failed to write ${path}: No space left on device`;
			return write(path, bytes);
		};
		const more = new Map(Array.from({ length: 300 }, (_, i) => [`asset-d-${i}.png`, new Uint8Array([i])]));
		await expect(backend.writeAssets(folder, more)).rejects.toMatch('No space left on device');
		expect(writes).toBeLessThan(64 * 3);
	});

	// Sizes in MiB; a call takes at most 2 MiB and 64 files, or one larger file.
	it.each([
		['a file larger than a call alone', [3, 1.5, 1], [[3], [1.5], [1]]],
		['files that fit together', [0.5, 1, 0.5, 1.75, 0.25], [[0.5, 1, 0.5], [1.75, 0.25]]],
		['at most 64 files', Array(70).fill(0), [Array(64).fill(0), Array(6).fill(0)]]
	])('cuts writes into calls: %s', (_, sizes, expected) => {
		const files = sizes.map((mib, i) => [`f${i}`, { length: mib * 2 ** 20 }] as const);
		expect(callsOf(files).map((call) => call.map(([, file]) => file.length / 2 ** 20))).toEqual(expected);
	});

	// Sizes in MiB; spans share their bytes out over the six calls under way at once, and never less than 2 MiB a call.
	it.each([
		['a large batch', Array(24).fill(1), Array(6).fill(Array(4).fill(1))],
		['a small batch', [0.5, 1, 0.5, 0.25], [[0.5, 1, 0.5], [0.25]]],
		['many small files', Array(70).fill(0), [Array(64).fill(0), Array(6).fill(0)]]
	])('cuts host copies into calls: %s', (_, sizes, expected) => {
		const spans = sizes.map((mib, i) => [`f${i}`, { length: mib * 2 ** 20 }] as const);
		expect(spanCallsOf(spans).map((call) => call.map(([, span]) => span.length / 2 ** 20))).toEqual(expected);
	});

	it('copies the spans of a pack in as few calls as run at once, each file checked', async () => {
		const piece = (i: number) => new Uint8Array(2 ** 20).fill(i);
		const pack = new Uint8Array(24 * 2 ** 20);
		for (let i = 0; i < 24; i++) pack.set(piece(i), i * 2 ** 20);
		host.files.set('/packs/big.qmpack', pack);
		await backend.writeStoryData(folder, story);
		const spans = new Map(
			Array.from({ length: 24 }, (_, i) => [`asset-a-${i}.bin`, { path: '/packs/big.qmpack', offset: i * 2 ** 20, length: 2 ** 20, crc32: crc32(piece(i)) }])
		);
		await backend.writeAssets(folder, spans);
		expect(host.calls.filter((call) => call.startsWith('copy '))).toEqual(Array(6).fill('copy 4 ranges of /packs/big.qmpack'));
		expect(Buffer.from((await backend.readAssetBinary(folder, 'asset-a-23.bin'))!).equals(piece(23))).toBe(true);
	});

	it('treats a link in "assets" as no asset: not listed, read or given a URL', async () => {
		await backend.writeStoryData(folder, story);
		await backend.writeAsset(folder, 'asset-a-own.png', new Uint8Array([1]));
		host.files.set('/home/u/.ssh/id_ed25519', new TextEncoder().encode('PRIVATE'));
		host.links.set(`${root}/${folder}/assets/asset-b-private.png`, '/home/u/.ssh/id_ed25519');
		host.links.set(`${root}/${folder}/assets/asset-c-own.png`, `${root}/${folder}/assets/asset-a-own.png`);
		expect(await backend.listAssets(folder)).toEqual(['asset-a-own.png']);
		for (const key of ['asset-b-private.png', 'asset-c-own.png']) {
			expect(await backend.getAssetUrl(folder, key)).toBeNull();
			expect(await backend.readAssetBinary(folder, key)).toBeNull();
		}
		expect(await backend.readAssetBinary(folder, 'asset-a-own.png')).toEqual(new Uint8Array([1]));
	});

	it('answers null only for a missing asset: a failed read or listing rejects with its cause', async () => {
		await backend.writeStoryData(folder, story);
		await backend.writeAsset(folder, 'asset-a-locked.png', new Uint8Array([1]));
		await backend.writeAsset(folder, 'asset-b-fine.png', new Uint8Array([2]));
		const read = host.readFile.bind(host);
		host.readFile = async (path) => {
			if (path.endsWith('locked.png')) throw `failed to read ${path}: Permission denied`;
			return read(path);
		};
		await expect(backend.readAssetBinary(folder, 'asset-a-locked.png')).rejects.toMatch('Permission denied');
		expect(await backend.readAssetBinary(folder, 'asset-c-missing.png')).toBeNull();
		const paths = await backend.assetFilePaths!(folder, ['asset-a-locked.png', 'asset-c-missing.png', 'asset-b-fine.png', '../story.json']);
		expect([...paths]).toEqual([
			['asset-a-locked.png', `${root}/${folder}/assets/asset-a-locked.png`],
			['asset-b-fine.png', `${root}/${folder}/assets/asset-b-fine.png`]
		]);

		host.readDir = async (path) => {
			throw `failed to read folder ${path}: Input/output error`;
		};
		for (const ask of [
			() => backend.readAssetBinary(folder, 'asset-b-fine.png'),
			() => backend.getAssetUrl(folder, 'asset-b-fine.png'),
			() => backend.assetFilePaths!(folder, ['asset-b-fine.png'])
		])
			await expect(ask()).rejects.toMatch('Input/output error');
	});

	it('sees an asset written after a lookup started', async () => {
		await backend.writeStoryData(folder, story);
		const before = backend.getAssetUrl(folder, 'asset-a-late.png');
		await backend.writeAsset(folder, 'asset-a-late.png', new Uint8Array([1]));
		expect(await before).toBeNull();
		expect(await backend.getAssetUrl(folder, 'asset-a-late.png')).not.toBeNull();
	});

	it.each(['qm_abc_../../etc', 'qm_abc_a/b', 'notaproject', 'qm_abc_x\\y'])('refuses the folder name %j', async (name) => {
		await expect(backend.writeStoryData(name, story)).rejects.toThrow('Invalid project folder name');
		await expect(backend.deleteProjectDirectory(name)).rejects.toThrow('Invalid project folder name');
		expect(await backend.readStoryData(name)).toBeNull();
		expect(await backend.projectExists(name)).toBe(false);
		expect(host.calls.filter((c) => !c.startsWith('exists'))).toEqual([]);
	});

	it('renames projects and refuses a missing one', async () => {
		await expect(backend.renameProjectDirectory(folder, 'qm_0a1b2c3d_new')).rejects.toThrow(`Directory "${folder}" does not exist.`);
		await backend.writeStoryData(folder, story);
		await backend.renameProjectDirectory(folder, 'qm_0a1b2c3d_new');
		expect(await backend.readStoryData('qm_0a1b2c3d_new')).toEqual(story);
		expect(await backend.projectExists(folder)).toBe(false);
	});

	it('lists plugin files by case-sensitive suffix', async () => {
		await backend.writeStoryData(folder, story);
		await backend.writePluginFile(folder, 'a.qm-maker.js', 'a');
		await backend.writePluginFile(folder, 'B.QM-MAKER.JS', 'b');
		await backend.writePluginFile(folder, 'notes.txt', 'c');
		expect(await backend.listPluginFiles(folder, '.qm-maker.js')).toEqual(['a.qm-maker.js']);
		expect(await backend.readPluginSource(folder, 'a.qm-maker.js')).toBe('a');
		expect(await backend.readPluginSource(folder, 'missing.qm-maker.js')).toBeNull();
		await expect(backend.writePluginFile(folder, '../x.qm-maker.js', 'x')).rejects.toThrow('Invalid plugin file name');
	});
});
