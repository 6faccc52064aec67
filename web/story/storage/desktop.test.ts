import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryHost } from '../test-support/memory-host';
import { createDesktopBackend } from './desktop';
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

	it('tells a missing story from a broken one', async () => {
		expect(await backend.readStoryData(folder)).toBeNull();
		expect(console.warn).not.toHaveBeenCalled();
		await host.mkdir(`${root}/${folder}`, { recursive: true });
		await host.writeTextFile(`${root}/${folder}/story.json`, '{ broken');
		expect(await backend.readStoryData(folder)).toBeNull();
		expect(console.warn).toHaveBeenCalledWith('Error reading story data:', expect.any(SyntaxError));
	});

	it('never re-creates a vanished project folder when asked not to', async () => {
		await expect(backend.writeStoryData(folder, story, { mustExist: true })).rejects.toThrow(
			`The project folder "${folder}" no longer exists.`
		);
		expect(host.folders.has(`${root}/${folder}`)).toBe(false);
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
		await Promise.all([
			backend.writeAsset(folder, 'asset-a-one.png', new Uint8Array([1])),
			backend.writeAsset(folder, 'asset-b-two.png', new Blob([new Uint8Array([2, 3])]))
		]);
		expect(host.calls.filter((c) => c === `mkdir ${root}/${folder}/assets`)).toHaveLength(1);
		expect(await backend.listAssets(folder)).toEqual(['asset-a-one.png', 'asset-b-two.png']);
		expect(await backend.readAssetBinary(folder, 'asset-b-two.png')).toEqual(new Uint8Array([2, 3]));
		expect(await backend.getAssetUrl(folder, 'asset-a-one.png')).toBe(
			`asset://localhost/${encodeURIComponent(`${root}/${folder}/assets/asset-a-one.png`)}`
		);

		await backend.deleteProjectDirectory(folder);
		expect(await backend.projectExists(folder)).toBe(false);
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
			await expect(backend.deleteAsset(folder, key)).rejects.toThrow('Invalid asset key');
			expect(host.calls).toEqual(before);
			expect(host.text(`${root}/${folder}/story.json`)).toBe(JSON.stringify(story, null, 2));
		}
	);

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
		await backend.writePluginFile(folder, 'a.qm-maker.js', 'a');
		await backend.writePluginFile(folder, 'B.QM-MAKER.JS', 'b');
		await backend.writePluginFile(folder, 'notes.txt', 'c');
		expect(await backend.listPluginFiles(folder, '.qm-maker.js')).toEqual(['a.qm-maker.js']);
		expect(await backend.readPluginSource(folder, 'a.qm-maker.js')).toBe('a');
		expect(await backend.readPluginSource(folder, 'missing.qm-maker.js')).toBeNull();
		await expect(backend.writePluginFile(folder, '../x.qm-maker.js', 'x')).rejects.toThrow('Invalid plugin file name');
	});
});
