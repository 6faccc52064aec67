import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
	buildAssetUrlMap,
	categoryOfSlug,
	collectStoryAssetKeys,
	listAssetKeys,
	listStoryAssets,
	makeAssetKey,
	PACK_MAKER_FOLDER,
	removeAssetByCategory,
	resolveAssetUrl,
	resolvePortrait,
	writeLocalAsset,
	type AssetEntry
} from './assets';
import { packMakerStorage } from './storage/maker-storage';
import { cloneDeep, createChoicesLayout, createDialogueLayout, defaultStory, nineSliceBackground } from './defaults';
import { createDesktopBackend } from './storage/desktop';
import { useStorageBackend, writeStoryData } from './storage/facade';
import { isSafeAssetKey } from './storage/names';
import { storyStore } from './store';
import { MemoryHost } from './test-support/memory-host';
import type { StoryDocument } from './types';

function story(): StoryDocument {
	const base = cloneDeep(defaultStory) as StoryDocument;
	const nine = { ...nineSliceBackground(), src: 'frame.png' };
	const dialogue = createDialogueLayout('d1', 'Fancy');
	dialogue.textBox.background = nine;
	dialogue.nameBox.background = { ...nine, src: 'name.png' };
	const choices = createChoicesLayout('c1');
	choices.background = { ...nine, src: 'choice.png' };
	return {
		...base,
		mapObjects: [{ id: 'o', name: 'O', src: 'obj.png' }],
		terrains: [{ id: 't', name: 'T', terrainMode: 'wang', tileSize: 16, terrainSrc: 'src.png', autoTilesetSrc: 'sheet.png' }],
		terrainTilesets: [{ id: 'ts', name: 'TS', tileSize: 16, src: 'tiles.png' }],
		animations: [{ id: 'an', name: 'A', url: 'walk.png', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }],
		audio: [{ id: 'au', name: 'Au', key: 'song.wav' }],
		images: [
			{ id: 'im', name: 'Im', url: 'face.png', hidden: true },
			{ id: 'dup', name: 'Dup', url: 'obj.png' }
		],
		player: {
			...base.player,
			portraits: [
				{ id: 'p1', name: 'P', key: 'p', sourceType: 'static', assetId: 'im' },
				{ id: 'p2', name: 'Old', key: 'old', sourceType: 'animated', assetId: 'gone', src: 'old.png', animationConfig: { frameWidth: 8 } }
			]
		},
		characters: [
			{ id: 'c', name: 'C', key: 'c', description: '', animations: [], animationSet: base.player.animationSet, portraits: [{ id: 'x', name: 'X', key: 'x', sourceType: 'animated', assetId: 'an' }] }
		],
		gameUI: { dialogLayouts: [dialogue], defaultDialogLayoutId: 'd1', choiceLayouts: [choices], defaultChoiceLayoutId: 'c1' },
		plugins: [
			{ enabled: true, assetKeys: ['plugin.js'] },
			{ enabled: false, assetKeys: ['off.js'] }
		]
	};
}

describe('asset keys of a story', () => {
	it('are collected in the documented order, duplicates kept', () => {
		expect(collectStoryAssetKeys(story())).toEqual([
			'obj.png',
			'src.png',
			'sheet.png',
			'tiles.png',
			'walk.png',
			'song.wav',
			'face.png',
			'obj.png',
			'face.png',
			'old.png',
			'walk.png',
			'frame.png',
			'name.png',
			'choice.png',
			'plugin.js'
		]);
	});

	it('resolve portraits to their media, falling back to the old shape', () => {
		const s = story();
		expect(resolvePortrait(s, s.player.portraits[1])).toMatchObject({ src: 'old.png', animationConfig: { frameWidth: 8 } });
		expect(resolvePortrait(s, s.characters[0].portraits![0])?.animationConfig).toMatchObject({ id: 'an', url: 'walk.png' });
		expect(resolvePortrait(s, undefined)).toBeUndefined();
	});

	it('are made unique and safe from uploaded names', () => {
		const key = makeAssetKey('My Fën & Marsh.png');
		expect(key).toMatch(/^asset-[a-z0-9]+-My-F%C3%ABn-%26-Marsh\.png$/);
		expect(isSafeAssetKey(key)).toBe(true);
		expect(makeAssetKey('blob', 'anim')).toMatch(/^anim-[a-z0-9]+-blob$/);
	});
});

describe('asset files on the desktop back end', () => {
	let host: MemoryHost;
	beforeEach(async () => {
		host = new MemoryHost();
		useStorageBackend(createDesktopBackend(host));
		await writeStoryData('qm_0a1b2c3d_x', story());
	});
	afterEach(() => useStorageBackend(null));

	it('write under a fresh key and map only keys whose files exist', async () => {
		const folder = 'qm_0a1b2c3d_x';
		const key = await writeLocalAsset(folder, new File([new Uint8Array([1, 2])], 'hero walk.png'));
		const s = { ...story(), images: [{ id: 'i', name: 'I', url: key }, { id: 'm', name: 'M', url: 'missing.png' }] };
		const map = await buildAssetUrlMap(folder, s);
		expect(Object.keys(map)).toEqual([key]);
		expect(map[key]).toMatch(/^asset:\/\/localhost\//);
	});

	it('leave a key whose look-up fails out of the URL map and hand it to the caller, keeping the rest', async () => {
		const folder = 'qm_0a1b2c3d_x';
		const key = await writeLocalAsset(folder, new Uint8Array([1]));
		const s = { ...story(), images: [{ id: 'i', name: 'I', url: key }, { id: 'b', name: 'B', url: 'asset-b-broken.png' }] };
		const join = host.joinPath.bind(host);
		host.joinPath = async (...parts) => {
			if (parts.at(-1) === 'asset-b-broken.png') throw 'failed to look up asset-b-broken.png: Input/output error';
			return join(...parts);
		};
		const failed: [string, unknown][] = [];
		const map = await buildAssetUrlMap(folder, s, (k, cause) => failed.push([k, cause]));
		expect(Object.keys(map)).toEqual([key]);
		expect(failed).toEqual([['asset-b-broken.png', 'failed to look up asset-b-broken.png: Input/output error']]);
	});

	it('reports a failed write with its reason', async () => {
		host.failWrites = true;
		await expect(writeLocalAsset('qm_0a1b2c3d_x', new Uint8Array([1]))).rejects.toThrow(
			/^Could not write asset locally failed to write .*No space left on device$/
		);
	});
});

describe('the asset library', () => {
	beforeEach(() => storyStore.set(story()));
	const entry = (category: AssetEntry['category'], id: string) =>
		listStoryAssets(get(storyStore), { includeHidden: true }).find((e) => e.category === category && e.id === id)!;

	it('lists by category, hidden media only on request', () => {
		const visible = listStoryAssets(story()).map((e) => `${e.category}:${e.id}`);
		expect(visible).toEqual(['Audio:au', 'Image:dup', 'Animation:an', 'Tileset:ts', 'Autotile:t', 'Map object:o', 'Player:player', 'NPC:c', 'Dialogue layout:d1', 'Choices layout:c1']);
		expect(listStoryAssets(story(), { includeHidden: true }).map((e) => e.id)).toContain('im');
		expect(categoryOfSlug('map-objects')).toBe('Map object');
		expect(categoryOfSlug('nope')).toBeUndefined();
	});

	it('moves the default layout to the first remaining one, then to null', () => {
		storyStore.update((s) => ({
			...s,
			gameUI: { ...s.gameUI, dialogLayouts: [createDialogueLayout('a'), createDialogueLayout('b'), createDialogueLayout('c')], defaultDialogLayoutId: 'b' }
		}));
		removeAssetByCategory(entry('Dialogue layout', 'b'), { id: 'b' });
		expect(get(storyStore).gameUI.defaultDialogLayoutId).toBe('a');
		removeAssetByCategory(entry('Dialogue layout', 'c'), { id: 'c' });
		expect(get(storyStore).gameUI.defaultDialogLayoutId).toBe('a');
		removeAssetByCategory(entry('Dialogue layout', 'a'), { id: 'a' });
		expect(get(storyStore).gameUI).toMatchObject({ dialogLayouts: [], defaultDialogLayoutId: null });
		removeAssetByCategory(entry('Choices layout', 'c1'), { id: 'c1' });
		expect(get(storyStore).gameUI).toMatchObject({ choiceLayouts: [], defaultChoiceLayoutId: null });
	});

	it('strips deleted audio from every sound profile in the same change', () => {
		storyStore.update((s) => ({
			...s,
			characters: [{ ...s.characters[0], dialogueSoundProfiles: [{ id: 'sp', audioIds: ['au', 'other'] } as never] }]
		}));
		let changes = 0;
		const unsubscribe = storyStore.subscribe(() => changes++);
		removeAssetByCategory(entry('Audio', 'au'), { id: 'au' });
		unsubscribe();
		expect(changes).toBe(2);
		expect(get(storyStore).audio).toEqual([]);
		expect(get(storyStore).characters[0].dialogueSoundProfiles![0].audioIds).toEqual(['other']);
	});

	it('removes map objects with their placements and never the player', () => {
		storyStore.update((s) => ({ ...s, maps: [{ ...s.maps[0], mapObjects: [{ id: 'p', mapObjectId: 'o', position: { x: 0, y: 0 } }] }] }));
		removeAssetByCategory(entry('Map object', 'o'), { id: 'o' });
		expect(get(storyStore).maps[0].mapObjects).toEqual([]);
		const player = get(storyStore).player;
		removeAssetByCategory(entry('Player', 'player'), { id: 'player' });
		expect(get(storyStore).player).toBe(player);
	});
});

describe('asset files of the pack maker', () => {
	beforeEach(() => packMakerStorage.clearAll());

	it('go to its private storage under keys that are storage paths', async () => {
		const file = new File([new Uint8Array([1, 2, 3])], 'My Fën.png', { type: 'image/png' });
		const key = await writeLocalAsset(PACK_MAKER_FOLDER, file);
		expect(key).toMatch(/^asset\/[a-z0-9]+-My-F%C3%ABn\.png$/);
		expect(await packMakerStorage.readAsset(key)).toEqual(new Uint8Array([1, 2, 3]));
		const strip = await writeLocalAsset(PACK_MAKER_FOLDER, new Uint8Array([9]), 'anim');
		expect(strip).toMatch(/^anim\/[a-z0-9]+-blob$/);
		expect((await listAssetKeys(PACK_MAKER_FOLDER)).sort()).toEqual([key, strip].sort());
		expect(await resolveAssetUrl(key, PACK_MAKER_FOLDER)).toMatch(/^blob:/);
	});

	it.each(['asset/missing.png', '../outside.png', 'a/../../b.png', 'https://example.com/a.png', ''])(
		'resolve %j, which names no stored file, to null',
		async (key) => {
			expect(await resolveAssetUrl(key, PACK_MAKER_FOLDER)).toBeNull();
		}
	);
});
