import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorVersion } from './defaults';
import { buildFolderName, createProject, getProjectId, listProjects, parseFolderName, renameProject, slugify } from './folders';
import { createDesktopBackend } from './storage/desktop';
import { useStorageBackend, writeStoryData } from './storage/facade';
import { MemoryHost } from './test-support/memory-host';
import type { StoryDocument } from './types';

const root = '/home/u/.local/share/app.quillmere.qmmaker/projects';
let host: MemoryHost;

beforeEach(() => {
	host = new MemoryHost();
	useStorageBackend(createDesktopBackend(host));
	vi.spyOn(console, 'warn').mockImplementation(() => {});
	vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => useStorageBackend(null));

describe('folder names', () => {
	it.each([
		['My Story!', 'my-story'],
		['  Déjà   vu  ', 'd-j-vu'],
		['', 'untitled'],
		['    ', 'untitled'],
		['?!', 'untitled'],
		[`${'a'.repeat(49)} b`, `${'a'.repeat(49)}-`],
		['--Edge--', 'edge']
	])('slugify(%j) is %j', (name, slug) => {
		expect(slugify(name)).toBe(slug);
	});

	it('builds and parses folder names', () => {
		expect(buildFolderName('0a1b2c3d', 'my-story')).toBe('qm_0a1b2c3d_my-story');
		expect(parseFolderName('qm_0a1b2c3d_my_story')).toEqual({ projectId: '0a1b2c3d', slug: 'my_story' });
		expect(getProjectId('qm_0a1b2c3d_x')).toBe('0a1b2c3d');
		expect(getProjectId('loose-folder')).toBe('loose-folder');
	});
});

describe('projects', () => {
	it('creates a project from the default story with a crypto id', async () => {
		vi.setSystemTime(1700000000000);
		const folder = await createProject('Tales of the Fen');
		const [, id] = /^qm_([0-9a-f]{8})_tales-of-the-fen$/.exec(folder)!;
		const stored = JSON.parse(host.text(`${root}/${folder}/story.json`)!);
		expect(stored.storyName).toBe('Tales of the Fen');
		expect(stored.metadata).toEqual({ qmMakerVersion: editorVersion, schemaVersion: 3, storyId: id, lastUpdated: 1700000000000 });
		expect(stored.maps[0].id).toBe('first-map-rakjdawa');
		vi.useRealTimers();
	});

	it('never overwrites an existing folder when an id repeats', async () => {
		const values = [0x01, 0x02, 0x03, 0x04];
		const spy = vi.spyOn(crypto, 'getRandomValues').mockImplementation(<T extends ArrayBufferView>(array: T): T => {
			(array as unknown as Uint8Array).set(values);
			if (spy.mock.calls.length >= 2) values[0] = 0xff;
			return array;
		});
		await writeStoryData('qm_01020304_same', { storyName: 'Old', metadata: {} } as unknown as StoryDocument);
		const folder = await createProject('Same');
		expect(folder).toBe('qm_ff020304_same');
		expect(JSON.parse(host.text(`${root}/qm_01020304_same/story.json`)!).storyName).toBe('Old');
		spy.mockRestore();
	});

	it('lists newest first, keeps unreadable ones last and skips foreign folders', async () => {
		const write = (folder: string, lastUpdated?: number) =>
			writeStoryData(folder, { storyName: folder, metadata: lastUpdated ? { lastUpdated } : {} } as unknown as StoryDocument);
		await write('qm_a_old', 1);
		await write('qm_b_new', 5);
		await write('qm_c_none');
		await host.mkdir(`${root}/qm_d_empty`, { recursive: true });
		await host.mkdir(`${root}/not-a-project`, { recursive: true });
		const listed = await listProjects();
		expect(listed.map((p) => [p.folderName, p.projectId, p.summary === null])).toEqual([
			['qm_b_new', 'b', false],
			['qm_a_old', 'a', false],
			['qm_c_none', 'c', false],
			['qm_d_empty', 'd', true]
		]);
		expect(console.warn).toHaveBeenCalledWith('Skipping project "not-a-project": invalid folder name.');
		expect(listed[0].fullPath).toBe(`${root}/qm_b_new`);
	});

	it('renames the folder with the story unless the slug or target is taken', async () => {
		await writeStoryData('qm_0a1b2c3d_old', { storyName: 'Old', metadata: {} } as unknown as StoryDocument);
		expect(await renameProject('qm_0a1b2c3d_old', 'OLD!')).toBe('qm_0a1b2c3d_old');
		expect(await renameProject('qm_0a1b2c3d_old', 'New Name')).toBe('qm_0a1b2c3d_new-name');
		expect(host.folders.has(`${root}/qm_0a1b2c3d_old`)).toBe(false);
		await writeStoryData('qm_0a1b2c3d_taken', { storyName: 'T', metadata: {} } as unknown as StoryDocument);
		expect(await renameProject('qm_0a1b2c3d_new-name', 'Taken')).toBe('qm_0a1b2c3d_new-name');
		expect(console.log).toHaveBeenCalledWith('Folder "qm_0a1b2c3d_taken" already exists, keeping current name.');
		await expect(renameProject('bad', 'x')).rejects.toThrow('Invalid folder name: bad');
	});
});
