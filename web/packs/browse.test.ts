import { describe, expect, it } from 'vitest';
import { browsableEntries, filterEntries, packEntryPreview } from './browse';
import type { PackAssets, QmpackManifest } from './format';
import type { PackFile } from './archive';
import { closePack, listPackEntries, packFileUrl, type OpenPack } from './open-pack';

const animation = (id: string, extra: object = {}) => ({ id, name: id, url: `animations/${id}.png`, frameWidth: 8, frameHeight: 8, frameRate: 2, margin: 0, spacing: 0, ...extra });
const assets = {
	images: [{ id: 'sky', name: 'Blue sky', url: 'images/sky.png' }, { id: 'secret', name: 'Secret', url: '', hidden: true }],
	animations: [animation('walk'), animation('spin'), animation('idle'), animation('talk')],
	audio: [{ id: 'blip', name: 'Blip', key: 'audio/blip.wav' }, { id: 'song', name: 'Song', key: 'audio/song.ogg' }],
	tilesets: [{ id: 'grass', name: 'Grass', tileSize: 16, src: 'tilesets/grass.png' }],
	autotiles: [{ id: 'water', name: 'Water', terrainMode: 'rpgmaker', tileSize: -3, terrainSrc: 'gone.png', autoTilesetSrc: '' }],
	mapObjects: [{ id: 'tree', name: '  ', src: 'map-objects/tree.png' }],
	npcs: [
		{
			id: 'ann',
			name: 'Ann',
			animations: ['walk'],
			animationSet: { up: '', down: 'idle', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' },
			portraits: [{ id: 'p', sourceType: 'animated', assetId: 'talk' }],
			dialogueSoundProfiles: [{ id: 's', audioIds: ['blip'] }]
		}
	]
} as unknown as PackAssets;
const manifest: QmpackManifest = { formatVersion: 2, name: 'P', assets };
const memoryPackFile = (bytes: Uint8Array): PackFile => ({ bytes: async () => bytes });
const files = ['images/sky.png', 'animations/walk.png', 'animations/idle.png', 'tilesets/grass.png', 'map-objects/tree.png', 'audio/song.ogg'];
const pack: OpenPack = { manifest, files: new Map(files.map((f) => [f, memoryPackFile(new Uint8Array([1]))])), blobUrls: new Map(), closed: false };
const keys = (entries: { category: string; id: string }[]) => entries.map((e) => `${e.category}:${e.id}`);

describe('the pack browser', () => {
	const shown = browsableEntries(listPackEntries(manifest));

	it('leaves out hidden records and the animations and sounds of NPCs, but not their portraits', () => {
		expect(keys(shown)).toEqual(['images:sky', 'animations:spin', 'animations:talk', 'audio:song', 'tilesets:grass', 'autotiles:water', 'map-objects:tree', 'npcs:ann']);
	});

	it('lists tilesets first and audio last under "All", and a category in its own order', () => {
		expect(keys(filterEntries(shown, ' ', 'all'))).toEqual(['tilesets:grass', 'autotiles:water', 'map-objects:tree', 'npcs:ann', 'images:sky', 'animations:spin', 'animations:talk', 'audio:song']);
		expect(keys(filterEntries(shown, '', 'animations'))).toEqual(['animations:spin', 'animations:talk']);
	});

	it('searches names, trimmed and in any letter case; an unnamed record is "Untitled asset"', () => {
		expect(keys(filterEntries(shown, ' SKY ', 'all'))).toEqual(['images:sky']);
		expect(keys(filterEntries(shown, 'untitled', 'all'))).toEqual(['map-objects:tree']);
		expect(filterEntries(shown, 'sky', 'audio')).toEqual([]);
	});

	it('previews from the pack only the files it holds', async () => {
		const preview = (key: string) => packEntryPreview(shown.find((e) => `${e.category}:${e.id}` === key)!, pack);
		expect(await preview('autotiles:water')).toEqual({ type: 'autotile', icon: 'terrain', src: null, tileSize: 16, terrainMode: 'rpgmaker' });
		expect(await preview('images:sky')).toMatchObject({ type: 'image', src: expect.stringMatching(/^blob:/) });
		const npc = await preview('npcs:ann');
		expect(npc).toMatchObject({ type: 'animation', icon: 'group', animation: { src: await pack.blobUrls.get('animations/idle.png'), frameWidth: 8 } });
		expect([...pack.blobUrls.keys()]).toEqual(['images/sky.png', 'animations/idle.png']);
	});

	it('makes no object URL once the pack is closed, and tries a file that could not be read again', async () => {
		let tries = 0;
		const flaky = { bytes: async () => (++tries === 1 ? Promise.reject(new Error('busy')) : new Uint8Array([2])) };
		const open: OpenPack = { manifest, files: new Map([['images/sky.png', flaky], ['tilesets/grass.png', memoryPackFile(new Uint8Array([1]))]]), blobUrls: new Map(), closed: false };
		expect(await packFileUrl(open, 'images/sky.png')).toBe('');
		expect(await packFileUrl(open, 'images/sky.png')).toMatch(/^blob:/);
		const late = packFileUrl(open, 'tilesets/grass.png');
		closePack(open);
		expect(await late).toBe('');
		expect(await packFileUrl(open, 'tilesets/grass.png')).toBe('');
	});
});
