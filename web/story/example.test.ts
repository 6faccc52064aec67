import JSZip from 'jszip';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isExampleProject, loadExampleArchive, resetExampleArchive, seedExampleProject } from './example';
import { listProjects } from './folders';
import { createDesktopBackend } from './storage/desktop';
import { useStorageBackend } from './storage/facade';
import { MemoryHost } from './test-support/memory-host';

const root = '/home/u/.local/share/app.quillmere.qmmaker/projects';

async function archive(files: Record<string, string | Uint8Array>): Promise<ArrayBuffer> {
	const zip = new JSZip();
	for (const [name, content] of Object.entries(files)) zip.file(name, content);
	return zip.generateAsync({ type: 'arraybuffer' });
}

function serve(body: ArrayBuffer | null) {
	return vi.fn(async () => (body ? new Response(body) : new Response('missing', { status: 404 })));
}

const oldStory = {
	storyName: 'Mirefield',
	metadata: { storyId: 'mirefield0001', schemaVersion: 2 },
	player: {},
	characters: [],
	maps: [{ id: 'm', initialActions: [{ id: 'a', type: 'playNpcAnimationAction', inGameCharacterId: 'n', animationId: 'w' }], storyEvents: [] }]
};

let host: MemoryHost;
beforeEach(() => {
	resetExampleArchive();
	host = new MemoryHost();
	useStorageBackend(createDesktopBackend(host));
	vi.spyOn(console, 'warn').mockImplementation(() => {});
	vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => useStorageBackend(null));

describe('example project seed', () => {
	it('writes the migrated story, then every asset, once', async () => {
		const body = await archive({
			'mirefield/story.json': JSON.stringify(oldStory),
			'mirefield/assets/hero.png': new Uint8Array([1, 2, 3]),
			'mirefield/assets/song.wav': new Uint8Array([4]),
			'mirefield/plugins/.keep': '',
			'elsewhere/assets/not-ours.png': new Uint8Array([9])
		});
		await loadExampleArchive(serve(body));
		expect(await seedExampleProject(await listProjects())).toBe(true);

		const folder = `${root}/qm_mirefield0001_mirefield`;
		const writes = host.calls.filter((c) => c.startsWith('write '));
		// The story first, then the assets in one batch.
		expect(writes.slice(0, 2)).toEqual([`write ${folder}/story.json`, 'write 2 files']);
		expect([...host.files.keys()].filter((p) => p.includes('/assets/')).sort()).toEqual([`${folder}/assets/hero.png`, `${folder}/assets/song.wav`]);
		expect([...(host.files.get(`${folder}/assets/hero.png`) as Uint8Array)]).toEqual([1, 2, 3]);
		const stored = JSON.parse(host.text(`${folder}/story.json`)!);
		expect(stored.metadata.schemaVersion).toBe(3);
		expect(stored.maps[0].initialActions[0].animation).toEqual({ inGameCharacterId: 'n', animationId: 'w' });

		expect(await seedExampleProject(await listProjects())).toBe(false);
		expect(isExampleProject('mirefield0001')).toBe(true);
		expect(isExampleProject('other')).toBe(false);
	});

	it('lets the archive go once the example is written', async () => {
		const body = await archive({ 'story.json': JSON.stringify(oldStory) });
		await loadExampleArchive(serve(body));
		expect(await seedExampleProject([])).toBe(true);
		const again = serve(body);
		await loadExampleArchive(again);
		expect(again).toHaveBeenCalledTimes(1);
	});

	it('is not seeded again, nor its archive fetched, when a project holds its story id under another name', async () => {
		const fetched = vi.spyOn(globalThis, 'fetch');
		const listings = [{ folderName: 'qm_mirefield0001_renamed', projectId: 'mirefield0001', slug: 'renamed', summary: null, fullPath: '' }];
		expect(await seedExampleProject(listings)).toBe(false);
		expect(fetched).not.toHaveBeenCalled();
		expect(host.calls.some((c) => c.startsWith('write '))).toBe(false);
		fetched.mockRestore();
	});

	it.each([
		['a missing archive', null, 'not found or invalid'],
		['an archive without a story', 'no-story', 'not found or invalid'],
		['a story without an id', 'no-id', 'missing metadata.storyId'],
		['a story with another id', 'other-id', 'holds the story id "other"']
	])('skips %s without failing', async (_label, kind, message) => {
		const body =
			kind === null
				? null
				: kind === 'no-story'
					? await archive({ 'readme.txt': 'hi' })
					: await archive({ 'story.json': JSON.stringify({ metadata: kind === 'other-id' ? { storyId: 'other' } : {} }) });
		await loadExampleArchive(serve(body));
		expect(await seedExampleProject([])).toBe(false);
		const logged = [...vi.mocked(console.warn).mock.calls, ...vi.mocked(console.error).mock.calls].flat().join(' ');
		expect(logged).toContain(message);
		expect(host.calls.some((c) => c.startsWith('write '))).toBe(false);
	});

	it('skips asset names that would leave the assets folder', async () => {
		const zip = new JSZip();
		zip.file('story.json', JSON.stringify(oldStory));
		zip.file('assets/ok.png', new Uint8Array([1]));
		zip.file('assets/nested/inner.png', new Uint8Array([2]));
		await loadExampleArchive(serve(await zip.generateAsync({ type: 'arraybuffer' })));
		expect(await seedExampleProject([])).toBe(true);
		expect([...host.files.keys()].filter((p) => p.includes('/assets/'))).toEqual([`${root}/qm_mirefield0001_mirefield/assets/ok.png`]);
	});

	it('never breaks the project list when writing fails', async () => {
		await loadExampleArchive(serve(await archive({ 'story.json': JSON.stringify(oldStory), 'assets/a.png': new Uint8Array([1]) })));
		host.failWrites = true;
		expect(await seedExampleProject([])).toBe(false);
		expect(await listProjects()).toEqual([]);
	});
});
