import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AUTOSAVE_COOLDOWN_MS, saveStatus, startAutoSave, type AutoSave } from './autosave';
import { cloneDeep, defaultStory } from './defaults';
import { listProjects } from './folders';
import { NO_STORY_MESSAGE, handOverStory, openFailureMessage, openStory } from './open';
import { createDesktopBackend } from './storage/desktop';
import { readStoryData, useStorageBackend } from './storage/facade';
import { storyMapIds, storyStore } from './store';
import { MemoryHost } from './test-support/memory-host';

const root = '/home/u/.local/share/app.quillmere.qmmaker/projects';
const bad = 'qm_0badf11e_broken';
const good = 'qm_00c0ffee_good';
let host: MemoryHost;

async function store(folder: string, text: string): Promise<Uint8Array> {
	const bytes = new TextEncoder().encode(text);
	await host.mkdir(`${root}/${folder}`, { recursive: true });
	host.files.set(`${root}/${folder}/story.json`, bytes);
	host.calls.length = 0;
	return bytes;
}

/** What the project frame does: open, and only an opened story goes into the store. */
async function openInPage(folder: string): Promise<string | null> {
	try {
		const opened = await openStory(folder);
		if (opened === null) return NO_STORY_MESSAGE;
		storyStore.set(opened.story);
		return null;
	} catch (error) {
		return openFailureMessage(error);
	}
}

const v3 = (fields: object) => JSON.stringify({ metadata: { schemaVersion: 3 }, ...fields });
const v0 = (fields: object) => JSON.stringify(fields);

const refused: [string, string, string][] = [
	['a number', '5', 'story.json: the top level must be an object, not a number'],
	['a list', '[{"maps": []}]', 'story.json: the top level must be an object, not a list'],
	['a text', '"Mirefield"', 'story.json: the top level must be an object, not a text'],
	['true', 'true', 'story.json: the top level must be an object, not a boolean'],
	['maps null', v3({ maps: null }), 'story.json: "maps" must be a list'],
	['maps an object', v3({ maps: {} }), 'story.json: "maps" must be a list'],
	['a map that is null', v3({ maps: [null] }), 'story.json: "maps[0]" must be an object'],
	['maps an object at schema 0', v0({ maps: {} }), 'story.json: "maps" must be a list'],
	['characters an object at schema 0', v0({ characters: { a: 1 } }), 'story.json: "characters" must be a list'],
	['an image that is null at schema 1', v0({ metadata: { schemaVersion: 1 }, images: [null] }), 'story.json: "images[0]" must be an object'],
	['a layer without a grid', v3({ maps: [{ id: 'm', terrainLayers: [{ id: 'l' }] }] }), 'story.json: "maps[0].terrainLayers[0].terrainGrid" must be an object'],
	[
		'a cell that is a number',
		v3({ maps: [{ id: 'm', terrainLayers: [{ id: 'l', terrainGrid: { '-1': { '2': 5 } } }] }] }),
		'story.json: "maps[0].terrainLayers[0].terrainGrid.-1.2" must be a text or null'
	],
	[
		'a conditional without a list',
		v3({ maps: [{ id: 'm', storyEvents: [{ id: 'e', actions: [{ isConditional: true, eqaulsTo: {}, actions: 'x' }] }] }] }),
		'story.json: "maps[0].storyEvents[0].actions[0].actions" must be a list'
	],
	['gameUI a list', v3({ gameUI: [] }), 'story.json: "gameUI" must be an object'],
	['a sound profile without a list', v3({ player: { dialogueSoundProfiles: [{ audioIds: 'blip' }] } }), 'story.json: "player.dialogueSoundProfiles[0].audioIds" must be a list'],
	['a plugin entry without keys', v3({ plugins: [{ enabled: true, assetKeys: {} }] }), 'story.json: "plugins[0].assetKeys" must be a list']
];

beforeEach(() => {
	host = new MemoryHost();
	useStorageBackend(createDesktopBackend(host));
	storyStore.set(cloneDeep(defaultStory));
	saveStatus.set('idle');
	vi.spyOn(console, 'warn').mockImplementation(() => {});
	vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => useStorageBackend(null));

describe('opening a story', () => {
	it.each(refused)('refuses %s with its message and leaves the folder untouched', async (_, text, message) => {
		const bytes = await store(bad, text);
		const before = get(storyStore);
		expect(await openInPage(bad)).toBe(message);
		expect(get(storyStore)).toBe(before);
		expect(host.files.get(`${root}/${bad}/story.json`)).toEqual(bytes);
		expect([...host.files.keys()]).toEqual([`${root}/${bad}/story.json`]);
		expect(host.calls.filter((c) => !c.startsWith('exists'))).toEqual([]);
	});

	it('keeps every store notifying: a good project opened after every refusal autosaves', async () => {
		for (const [, text] of refused) {
			await store(bad, text);
			expect(await openInPage(bad)).not.toBeNull();
		}
		await store(good, v0({ storyName: 'Good', maps: [{ id: 'm1', name: 'M' }] }));
		expect(await openInPage(good)).toBeNull();
		const ids: string[][] = [];
		const stop = storyMapIds.subscribe((value) => ids.push(value));
		const autosave = startAutoSave(good, undefined);
		storyStore.update((story) => ({ ...story, storyName: 'Edited' }));
		await autosave.flush();
		stop();
		await autosave.destroy();
		expect(ids).toEqual([['m1'], ['m1']]);
		const written = host.text(`${root}/${good}/story.json`)!;
		expect(JSON.parse(written).storyName).toBe('Edited');
		expect(written).toBe(JSON.stringify(JSON.parse(written), null, 2));
		expect(get(saveStatus)).toBe('idle');
	});

	it.each([
		['flushed', (autosave: AutoSave) => autosave.flush()],
		['stopped', (autosave: AutoSave) => autosave.destroy()],
		['left alone past the cooldown', () => new Promise((resolve) => setTimeout(resolve, AUTOSAVE_COOLDOWN_MS + 100))]
	])('migrates a good old story once: backed up on opening, written back by autosave when %s', async (_, settle) => {
		const bytes = await store(good, v0({ storyName: 'Old', maps: [], extra: { kept: true } }));
		const opened = await openStory(good);
		expect(opened).toMatchObject({ migrated: true, story: { storyName: 'Old', extra: { kept: true }, metadata: { schemaVersion: 3 } } });
		expect(host.files.get(`${root}/${good}/story.backup-schema-v0.json`)).toEqual(bytes);
		expect(host.files.get(`${root}/${good}/story.json`)).toEqual(bytes);
		storyStore.set(opened!.story);
		const autosave = startAutoSave(good, undefined, { unsaved: opened!.migrated });
		await settle(autosave);
		await autosave.destroy();
		const writes = host.calls.filter((c) => c.startsWith('write'));
		expect(writes).toEqual([`write ${root}/${good}/story.backup-schema-v0.json`, `write ${root}/${good}/story.json`]);
		expect(JSON.parse(host.text(`${root}/${good}/story.json`)!)).toMatchObject({ storyName: 'Old', extra: { kept: true }, metadata: { schemaVersion: 3 } });
		expect(await openStory(good)).toMatchObject({ migrated: false, story: { storyName: 'Old' } });
		expect(host.calls.filter((c) => c.startsWith('write'))).toEqual(writes);
	});

	it('opens the default story and tells a missing one apart', async () => {
		await store(good, JSON.stringify(defaultStory));
		expect(await openStory(good)).toEqual({ story: defaultStory, migrated: false });
		expect(await openInPage('qm_0000aaaa_missing')).toBe(NO_STORY_MESSAGE);
		await store(bad, v0({ metadata: { schemaVersion: 4 } }));
		expect(await openInPage(bad)).toBe('This project was saved with a newer version of QM Maker. Please update QM Maker to open it.');
	});

	it('opens the document the list read without reading it again, once, for its own folder only', async () => {
		await store(good, v0({ storyName: 'Listed', maps: [] }));
		await store(bad, v3({ storyName: 'Other' }));
		const reads = vi.spyOn(host, 'readTextFile');
		const read = (await readStoryData(good))!;
		handOverStory(good, read);
		expect((await openStory(good))?.story).toMatchObject({ storyName: 'Listed', metadata: { schemaVersion: 3 } });
		expect(reads).toHaveBeenCalledTimes(1);
		expect((await openStory(good))?.story.storyName).toBe('Listed');
		expect(reads).toHaveBeenCalledTimes(2);
		handOverStory(good, read);
		expect((await openStory(bad))?.story.storyName).toBe('Other');
		expect((await openStory(good))?.story.storyName).toBe('Listed');
		expect(reads).toHaveBeenCalledTimes(4);
	});

	it('never lists a story.json that does not hold an object', async () => {
		await store(bad, '[1, 2]');
		await store(good, v3({ storyName: 'Good' }));
		const listed = await listProjects();
		expect(listed.map((p) => [p.folderName, p.summary === null ? null : p.summary.storyName])).toEqual([
			[bad, null],
			[good, 'Good']
		]);
	});
});
