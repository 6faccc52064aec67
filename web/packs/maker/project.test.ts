import { describe, expect, it } from 'vitest';
import { createDialogueSoundProfile } from '$story/defaults';
import type { CharacterRecord } from '$story/types';
import type { PackCategory } from '../format';
import {
	addAssetTo,
	emptyProject,
	hasContent,
	makePackAssetId,
	normalizeProject,
	projectOfManifest,
	removeAssetFrom,
	toManifest,
	visibleRecords
} from './project';

describe('new records', () => {
	it.each<[PackCategory, string, Record<string, unknown>]>([
		['images', 'image', { name: 'Untitled image', url: '' }],
		['animations', 'animation', { name: 'Untitled animation', url: '', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }],
		['audio', 'audio', { name: 'Untitled audio', key: '' }],
		['tilesets', 'tileset', { name: 'Untitled tileset', tileSize: 16, src: '' }],
		['autotiles', 'autotile', { name: 'Untitled autotile', tileSize: 16, terrainSrc: '', autoTilesetSrc: '', terrainMode: 'wang' }],
		['map-objects', 'map-object', { name: 'Untitled map object', src: '', type: 'static', collisionBox: null }],
		[
			'npcs',
			'npc',
			{
				name: 'Untitled NPC',
				key: 'untitled_npc',
				description: '',
				animations: [],
				portraits: [],
				dialogueSoundProfiles: [],
				animationSet: { up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' }
			}
		]
	])('%s get their defaults, an id of their kind, and go last', (category, kind, fields) => {
		const project = emptyProject();
		addAssetTo(project, category);
		const record = addAssetTo<{ id: string }>(project, category);
		const { id, ...rest } = record;
		expect(id).toMatch(new RegExp(`^${kind}-[0-9a-z]{8}$`));
		expect(rest).toEqual(fields);
		expect(Object.values(project.assets).flat().at(-1)).toBe(record);
	});

	it('have ids without a UUID source too', () => {
		const crypto = globalThis.crypto;
		Object.defineProperty(globalThis, 'crypto', { value: undefined, configurable: true });
		try {
			expect(makePackAssetId('map-objects')).toMatch(/^map-object-[0-9a-z]{8}$/);
		} finally {
			Object.defineProperty(globalThis, 'crypto', { value: crypto, configurable: true });
		}
	});
});

function npc(fields: Partial<CharacterRecord>): CharacterRecord {
	return {
		id: 'n',
		name: 'N',
		key: 'n',
		description: '',
		animations: [],
		animationSet: { up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' },
		portraits: [],
		dialogueSoundProfiles: [],
		...fields
	};
}

const profile = (id: string, audioIds: string[]) => ({ ...createDialogueSoundProfile(id, id, id), audioIds });

function fixture() {
	const project = emptyProject();
	project.assets.images.push({ id: 'img', name: 'Face', url: 'asset/face.png' });
	project.assets.animations.push({ id: 'walk', name: 'Walk', url: 'anim/w', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 });
	project.assets.audio.push({ id: 'blip', name: 'Blip', key: 'asset/blip.ogg' }, { id: 'bloop', name: 'Bloop', key: 'asset/bloop.ogg' });
	project.assets.npcs.push(
		npc({
			id: 'a',
			animations: ['walk', 'other'],
			animationSet: { up: 'walk', down: 'other', left: 'walk', right: '', idleUp: '', idleDown: 'walk', idleLeft: '', idleRight: '' },
			portraits: [
				{ id: 'p1', name: 'Happy', key: 'happy', sourceType: 'static', assetId: 'img' },
				{ id: 'p2', name: 'Talk', key: 'talk', sourceType: 'animated', assetId: 'walk' },
				{ id: 'p3', name: 'Odd', key: 'odd', sourceType: 'animated', assetId: 'img' }
			],
			dialogueSoundProfiles: [profile('voice', ['blip', 'bloop'])]
		}),
		npc({ id: 'b', dialogueSoundProfiles: [profile('other', ['blip'])] })
	);
	return project;
}

describe('removing a record', () => {
	it('leaves a static portrait of the image without media', () => {
		const project = fixture();
		removeAssetFrom(project, 'images', 'img');
		expect(project.assets.images).toEqual([]);
		expect(project.assets.npcs[0].portraits!.map((p) => p.assetId)).toEqual([null, 'walk', 'img']);
	});

	it('takes an animation out of the NPC lists, slots and animated portraits', () => {
		const project = fixture();
		removeAssetFrom(project, 'animations', 'walk');
		const [a] = project.assets.npcs;
		expect(project.assets.animations).toEqual([]);
		expect(a.animations).toEqual(['other']);
		expect(a.animationSet).toEqual({ up: '', down: 'other', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' });
		expect(a.portraits!.map((p) => p.assetId)).toEqual(['img', null, 'img']);
	});

	it('takes an audio record out of every sound profile', () => {
		const project = fixture();
		removeAssetFrom(project, 'audio', 'blip');
		expect(project.assets.audio.map((a) => a.id)).toEqual(['bloop']);
		expect(project.assets.npcs.map((n) => n.dialogueSoundProfiles![0].audioIds)).toEqual([['bloop'], []]);
	});
});

describe('manifests', () => {
	it('refuse a format other than 2 with its text', () => {
		expect(() => projectOfManifest({ formatVersion: '2', name: 'x', assets: {} })).toThrow('Unsupported asset pack format version: 2');
		expect(() => projectOfManifest({ formatVersion: 3 })).toThrow('Unsupported asset pack format version: 3');
		expect(() => projectOfManifest(null)).toThrow('Invalid pack.json format.');
	});

	it('fill missing meta texts and lists, and keep no shared lists', () => {
		const assets = { images: [{ id: 'i', name: 'I', url: 'u' }], npcs: 'nope' };
		const project = projectOfManifest({ formatVersion: 2, name: 'Pack', author: 7, assets });
		expect(project.meta).toEqual({ name: 'Pack', description: '', author: '', license: '' });
		expect(project.assets.npcs).toEqual([]);
		expect(project.assets.tilesets).toEqual([]);
		project.assets.images[0].name = 'changed';
		expect(assets.images[0].name).toBe('I');
	});

	it('are written with only the meta texts that are set', () => {
		const project = fixture();
		project.meta = { name: 'My Pack', description: '', author: 'Ann', license: '' };
		const manifest = toManifest(project);
		expect(manifest).toMatchObject({ formatVersion: 2, name: 'My Pack', author: 'Ann' });
		expect('description' in manifest || 'license' in manifest).toBe(false);
		expect(projectOfManifest(JSON.parse(JSON.stringify(manifest)))).toEqual(normalizeProject(project));
	});
});

describe('what the pages show', () => {
	it('leaves out hidden records and the animations and sounds NPCs use', () => {
		const project = fixture();
		project.assets.animations.push(
			{ id: 'free', name: 'Free', url: 'f', frameWidth: 1, frameHeight: 1, frameRate: 1, margin: 0, spacing: 0 },
			{ id: 'hid', name: 'Hid', url: 'h', frameWidth: 1, frameHeight: 1, frameRate: 1, margin: 0, spacing: 0, hidden: true }
		);
		project.assets.audio.push({ id: 'song', name: 'Song', key: 's' });
		expect(visibleRecords(project, 'animations').map((r) => r.id)).toEqual(['free']);
		expect(visibleRecords(project, 'audio').map((r) => r.id)).toEqual(['song']);
		expect(visibleRecords(project, 'images').map((r) => r.id)).toEqual(['img']);
	});

	it('count a pack with a name or a record as having content', () => {
		const project = emptyProject();
		expect(hasContent(project)).toBe(false);
		project.meta.license = 'MIT';
		expect(hasContent(project)).toBe(true);
		expect(hasContent(fixture())).toBe(true);
	});
});
