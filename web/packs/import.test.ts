import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cloneDeep, defaultStory } from '$story/defaults';
import { createDesktopBackend } from '$story/storage/desktop';
import { useStorageBackend, writeStoryData } from '$story/storage/facade';
import { storyStore } from '$story/store';
import { MemoryHost } from '$story/test-support/memory-host';
import type { StoryDocument } from '$story/types';
import { importPackEntries, importPackEntry, writtenFileName } from './import';
import { memoryPackSource } from './archive';
import { entryKey, listPackEntries, openPack, type OpenPack, type PackEntry } from './open-pack';
import { asBlob, manifestText, zipBytes } from './test-support/zip';

const FOLDER = 'qm_0a1b2c3d_x';
const animation = (id: string, url: string) => ({ id, name: id, url, frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 });
const set = (walk: string) => ({ up: walk, down: walk, left: '', right: '', idleUp: '', idleDown: 'idle', idleLeft: '', idleRight: '' });

const FIXTURE_ASSETS = {
	images: [
		{ id: 'face', name: 'Face', url: 'images/face-face.png' },
		{ id: 'sky', name: 'Sky', url: 'images/sky-sky.png' },
		{ id: 'gone', name: 'Gone', url: 'images/gone-gone.png' }
	],
	animations: [animation('walk', 'animations/walk-walk.png'), animation('idle', 'animations/idle-idle.png')],
	audio: [{ id: 'blip', name: 'Blip', key: 'audio/blip-blip.wav' }],
	tilesets: [{ id: 'grass', name: 'Grass', tileSize: 16, src: '../../.ssh/id_rsa', metadata: { category: 'nature', packName: 'old' } }],
	autotiles: [],
	mapObjects: [{ id: 'tree', name: ' Tree ', src: 'plain-key.png' }],
	npcs: [
		{
			id: 'ann',
			name: 'Ann',
			key: 'ann',
			description: '',
			animations: ['walk', 'idle'],
			animationSet: set('walk'),
			portraits: [{ id: 'p', name: 'Smile', key: 'smile', sourceType: 'static', assetId: 'face', animationConfig: {} }],
			dialogueSoundProfiles: [{ id: 's', name: 'S', key: 's', audioIds: ['blip'] }]
		},
		{
			id: 'old',
			name: 'Old',
			animations: [],
			portraits: [
				{ id: 'a', name: '', key: 'a', sourceType: 'animated', assetId: null, src: 'npcs/portraits/old-talk.png', animationConfig: { frameWidth: 32, frameRate: 'x' } },
				{ id: 'b', name: 'Still', key: 'b', sourceType: 'static', assetId: null, src: 'npcs/portraits/old-still.png' },
				{ id: 'c', name: 'None', key: 'c', sourceType: 'static', assetId: null }
			]
		}
	]
};

const FIXTURE_FILES = {
	'images/face-face.png': 'face',
	'images/sky-sky.png': 'sky',
	'animations/walk-walk.png': 'walk',
	'animations/idle-idle.png': 'idle',
	'audio/blip-blip.wav': 'blip',
	'npcs/portraits/old-talk.png': 'talk',
	'npcs/portraits/old-still.png': 'still'
};

async function fixturePack(assets: object = FIXTURE_ASSETS, files: Record<string, string> = FIXTURE_FILES): Promise<OpenPack> {
	const bytes = await zipBytes({ 'pack.json': manifestText(assets as never, { author: 'Ann', license: '' }), ...files });
	return openPack(new File([asBlob(bytes)], 'forest.qmpack'));
}

const PACK_PATH = '/packs/forest.qmpack';

/** The fixture pack as the desktop opens it: a file the host reads ranges of and copies from. */
async function fixturePackOnDisk(compression: 'STORE' | 'DEFLATE' = 'STORE'): Promise<OpenPack> {
	const bytes = await zipBytes({ 'pack.json': manifestText(FIXTURE_ASSETS as never), ...FIXTURE_FILES }, { compression });
	host.files.set(PACK_PATH, bytes);
	return openPack({ name: 'forest.qmpack', source: { ...memoryPackSource(bytes), path: PACK_PATH } });
}

let host: MemoryHost;
const assetFiles = () => [...host.files.keys()].filter((path) => path.includes('/assets/')).map((path) => path.split('/').at(-1)!);
const story = () => get(storyStore);
const entry = (pack: OpenPack, key: string) => listPackEntries(pack.manifest).find((e) => entryKey(e) === key)!;
const fileText = (key: string) => {
	const path = [...host.files.keys()].find((p) => p.endsWith(`/assets/${key}`));
	return path ? new TextDecoder().decode(host.files.get(path)) : null;
};

beforeEach(async () => {
	host = new MemoryHost();
	useStorageBackend(createDesktopBackend(host));
	const fresh = cloneDeep(defaultStory) as StoryDocument;
	await writeStoryData(FOLDER, fresh);
	storyStore.set(fresh);
});
afterEach(() => useStorageBackend(null));

describe('importing an NPC', () => {
	it('brings its animations, portrait image and sound, hidden, with the pack noted', async () => {
		const pack = await fixturePack();
		await importPackEntry(entry(pack, 'npcs:ann'), pack, FOLDER);
		const s = story();
		expect(s.animations!.map((a) => [a.id, a.hidden])).toEqual([
			['walk', true],
			['idle', true]
		]);
		expect(s.images!.map((i) => [i.id, i.hidden])).toEqual([['face', true]]);
		expect(s.audio!.map((a) => [a.id, a.hidden])).toEqual([['blip', true]]);
		const npc = s.characters!.find((c) => c.id === 'ann')!;
		expect(npc.metadata).toEqual({ packName: 'Test pack', author: 'Ann' });
		expect(npc.portraits).toEqual([{ id: 'p', name: 'Smile', key: 'smile', sourceType: 'static', assetId: 'face' }]);
		expect(npc.dialogueSoundProfiles![0].audioIds).toEqual(['blip']);
		const walk = s.animations![0];
		expect(walk.url).toMatch(/^animation-[0-9a-z]{8}-walk-walk\.png$/);
		expect(fileText(walk.url)).toBe('walk');
		expect(s.audio![0].key).toMatch(/^audio-[0-9a-z]{8}-blip-blip\.wav$/);
		expect(assetFiles()).toHaveLength(4);
	});

	it('turns old portraits with their own file into hidden records named after them', async () => {
		const pack = await fixturePack();
		await importPackEntry(entry(pack, 'npcs:old'), pack, FOLDER);
		const s = story();
		const [talk] = s.animations!;
		const [still] = s.images!;
		expect(talk).toMatchObject({ name: 'Dialogue portrait', frameWidth: 32, frameHeight: 16, frameRate: 4, hidden: true, metadata: { packName: 'Test pack' } });
		expect(still).toMatchObject({ name: 'Still', hidden: true });
		expect(fileText(talk.url)).toBe('talk');
		expect(fileText(still.url)).toBe('still');
		expect(s.characters![0].portraits!.map((p) => [p.assetId, 'src' in p, 'animationConfig' in p])).toEqual([
			[talk.id, false, false],
			[still.id, false, false],
			[null, false, false]
		]);
	});
});

describe('references and keys', () => {
	it('keeps an outside reference only when it is a plain asset key, and lays the pack over own metadata', async () => {
		const pack = await fixturePack();
		await importPackEntries([entry(pack, 'tilesets:grass'), entry(pack, 'map-objects:tree')], pack, FOLDER);
		expect(story().terrainTilesets![0]).toMatchObject({ src: '', metadata: { category: 'nature', packName: 'Test pack', author: 'Ann' } });
		expect(story().mapObjects![0].src).toBe('plain-key.png');
		expect(assetFiles()).toEqual([]);
	});

	it.each([
		['a/b/hero walk.png', 'hero-walk.png'],
		['', 'asset'],
		[`${'x'.repeat(300)}.png`, `${'x'.repeat(96)}.png`],
		['data:image/png;base64,' + 'A'.repeat(400), 'png-base64-' + 'A'.repeat(89)]
	])('a file %s is written as %s', (path, name) => expect(writtenFileName(path)).toBe(name));
});

describe('import sessions', () => {
	it('adds one entry twice through one pack only once', async () => {
		const pack = await fixturePack();
		await importPackEntry(entry(pack, 'images:sky'), pack, FOLDER);
		await importPackEntry(entry(pack, 'images:sky'), pack, FOLDER);
		expect(story().images!.map((i) => i.id)).toEqual(['sky']);
		expect(assetFiles()).toHaveLength(1);
	});

	it('refuses an id already in the project through a reopened pack, writing no file', async () => {
		const first = await fixturePack();
		await importPackEntry(entry(first, 'images:sky'), first, FOLDER);
		await importPackEntry(entry(first, 'animations:walk'), first, FOLDER);
		const again = await fixturePack();
		await expect(importPackEntry(entry(again, 'images:sky'), again, FOLDER)).rejects.toThrow('Asset with ID "sky" already exists');
		await expect(importPackEntry(entry(again, 'npcs:ann'), again, FOLDER)).rejects.toThrow('Asset with ID "walk" already exists');
		expect(assetFiles()).toHaveLength(2);
		expect(story().characters).toEqual([]);
	});

	it('"Add all" goes on past a failing entry and reports it', async () => {
		storyStore.update((s) => ({ ...s, images: [{ id: 'face', name: 'Mine', url: 'mine.png' }] }));
		const pack = await fixturePack();
		const entries: PackEntry[] = listPackEntries(pack.manifest).filter((e) => e.category === 'images');
		const result = await importPackEntries(entries, pack, FOLDER);
		expect(result).toEqual({ added: 2, errors: ['[images:face] Face: Asset with ID "face" already exists'] });
		expect(story().images!.map((i) => [i.id, i.name])).toEqual([
			['face', 'Mine'],
			['sky', 'Sky'],
			['gone', 'Gone']
		]);
		expect(story().images![2].url).toBe('');
	});

	it('"Add all" reports a failed write on every entry with files and adds the entries without', async () => {
		const pack = await fixturePack();
		host.writeFile = async (path) => {
			throw `failed to write ${path}: No space left on device`;
		};
		const entries = listPackEntries(pack.manifest).filter((e) => e.category === 'images' || e.category === 'tilesets');
		const result = await importPackEntries(entries, pack, FOLDER);
		expect(result.added).toBe(2);
		expect(result.errors.map((text) => text.split(': ')[0])).toEqual(['[images:face] Face', '[images:sky] Sky']);
		expect(result.errors[0]).toMatch('No space left on device');
		expect(story().images!.map((i) => i.id)).toEqual(['gone']);
		expect(story().terrainTilesets!.map((t) => t.id)).toEqual(['grass']);
	});

	it('"Add all" refuses an entry whose id the project took while its files were written', async () => {
		const pack = await fixturePack();
		const write = host.writeFile.bind(host);
		host.writeFile = async (path, bytes) => {
			if (!story().images?.some((i) => i.id === 'sky')) storyStore.update((s) => ({ ...s, images: [...(s.images ?? []), { id: 'sky', name: 'Mine', url: 'mine.png' }] }));
			return write(path, bytes);
		};
		const entries = listPackEntries(pack.manifest).filter((e) => e.category === 'images');
		const result = await importPackEntries(entries, pack, FOLDER);
		expect(result).toEqual({ added: 2, errors: ['[images:sky] Sky: Asset with ID "sky" already exists'] });
		expect(story().images!.map((i) => [i.id, i.name])).toEqual([
			['sky', 'Mine'],
			['face', 'Face'],
			['gone', 'Gone']
		]);
	});

	it('imports NPC dependencies the pack lacks by their ids, and "__proto__" like any id', async () => {
		const assets = { images: [{ id: '__proto__', name: 'P', url: '' }], npcs: [{ id: 'n', name: 'N', animations: ['elsewhere'], animationSet: set('elsewhere') }] };
		const pack = await fixturePack(assets, {});
		const result = await importPackEntries(listPackEntries(pack.manifest), pack, FOLDER);
		expect(result.errors).toEqual([]);
		expect(story().characters![0].animations).toEqual(['elsewhere']);
		expect(story().images!.map((i) => i.id)).toEqual(['__proto__']);
	});

	it('"Add all" adds every record in one story update that keeps an edit made while files were written', async () => {
		const pack = await fixturePack();
		const write = host.writeFile.bind(host);
		let edited = false;
		host.writeFile = async (path, bytes) => {
			if (!edited) storyStore.update((s) => ({ ...s, storyName: 'Renamed meanwhile' }));
			edited = true;
			return write(path, bytes);
		};
		let updates = 0;
		const stop = storyStore.subscribe(() => updates++);
		const result = await importPackEntries(listPackEntries(pack.manifest), pack, FOLDER);
		stop();
		expect(result.errors).toEqual([]);
		expect(updates).toBe(1 + 1 + 1); // the first call, the edit, the import
		expect(story().storyName).toBe('Renamed meanwhile');
		expect(story().images!.map((i) => i.id)).toEqual(['face', 'sky', 'gone', expect.any(String)]);
		expect(story().characters!.map((c) => c.id)).toEqual(['ann', 'old']);
		expect(story().animations!.filter((a) => a.hidden).map((a) => a.id)).toEqual(['walk', 'idle', expect.any(String)]);
	});
});

describe('a pack opened from disk', () => {
	it.each(['STORE', 'DEFLATE'] as const)('has the host copy every file straight from the pack (%s)', async (compression) => {
		const pack = await fixturePackOnDisk(compression);
		const result = await importPackEntries(listPackEntries(pack.manifest), pack, FOLDER);
		expect(result.errors).toEqual([]);
		// The files of all but NPCs in one copy, then each old portrait of an NPC on its own; no bytes written.
		expect(host.calls.filter((call) => call.startsWith('copy ') || /^write \d+ files/.test(call))).toEqual([
			`copy 5 ranges of ${PACK_PATH}`,
			`copy 1 ranges of ${PACK_PATH}`,
			`copy 1 ranges of ${PACK_PATH}`
		]);
		const s = story();
		expect([fileText(s.images![0].url), fileText(s.audio![0].key), fileText(s.animations![1].url)]).toEqual(['face', 'blip', 'idle']);
		expect(assetFiles()).toHaveLength(7);
	});

	it('reports on every entry with files that the pack changed on disk, and adds none of their records', async () => {
		const pack = await fixturePackOnDisk();
		host.files.set(PACK_PATH, host.files.get(PACK_PATH)!.slice().reverse());
		const entries = listPackEntries(pack.manifest).filter((e) => e.category === 'images');
		const result = await importPackEntries(entries, pack, FOLDER);
		expect(result.errors.map((text) => text.split(': ')[0])).toEqual(['[images:face] Face', '[images:sky] Sky']);
		expect(result.errors[0]).toMatch('do not match their checksum (the file changed or is damaged)');
		expect(story().images!.map((i) => i.id)).toEqual(['gone']);
		expect(assetFiles()).toEqual([]);
	});
});
