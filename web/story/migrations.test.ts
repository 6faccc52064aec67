import { describe, expect, it, vi } from 'vitest';
import {
	UnsupportedStorySchemaVersionError,
	applyMigrations,
	getStorySchemaVersion,
	migrateStoryWith
} from './migrations';
import type { StoryDocument } from './types';

const doc = (fields: Record<string, unknown>) => fields as unknown as StoryDocument;

describe('schema versions', () => {
	it.each([
		[{ metadata: { schemaVersion: 2 } }, 2],
		[{ metadata: { schemaVersion: '3' } }, 0],
		[{ metadata: { schemaVersion: 2.5 } }, 0],
		[{ metadata: { schemaVersion: -1 } }, 0],
		[{ metadata: {} }, 0],
		[{}, 0]
	])('%j reads as %i', (story, version) => {
		expect(getStorySchemaVersion(story)).toBe(version);
	});
});

describe('migrateStory', () => {
	it('refuses a newer schema without a backup', async () => {
		const backup = vi.fn();
		const error = await migrateStoryWith(doc({ metadata: { schemaVersion: 4 } }), backup).catch((e) => e);
		expect(error).toBeInstanceOf(UnsupportedStorySchemaVersionError);
		expect(error.name).toBe('UnsupportedStorySchemaVersionError');
		expect(error.message).toBe('This project uses story schema version 4, but this version of QM Maker only supports up to 3.');
		expect(backup).not.toHaveBeenCalled();
	});

	it('leaves a current document alone', async () => {
		const story = doc({ metadata: { schemaVersion: 3 }, maps: [] });
		const backup = vi.fn();
		expect(await migrateStoryWith(story, backup)).toEqual({ story, migrated: false, fromSchemaVersion: 3, toSchemaVersion: 3 });
		expect(backup).not.toHaveBeenCalled();
	});

	it('backs up first and stops when the backup fails', async () => {
		const order: string[] = [];
		const result = await migrateStoryWith(doc({ metadata: { other: 'kept' } }), async (v) => {
			order.push(`backup v${v}`);
		});
		expect(order).toEqual(['backup v0']);
		expect(result).toMatchObject({ migrated: true, fromSchemaVersion: 0, toSchemaVersion: 3 });
		expect(result.story.metadata).toEqual({ other: 'kept', schemaVersion: 3 });
		await expect(migrateStoryWith(doc({}), () => Promise.reject(new Error('disk full')))).rejects.toThrow('disk full');
	});
});

describe('step 2: portraits refer to assets by id', () => {
	const v1 = () =>
		doc({
			metadata: { schemaVersion: 1 },
			images: [{ id: 'keep', name: 'Plain', url: 'plain.png' }],
			audio: [
				{ id: 'blip', name: 'Blip', key: 'blip.wav' },
				{ id: 'door', name: 'Door', key: 'door.wav' }
			],
			player: {
				animations: ['walk'],
				animationSet: { up: 'walk', down: '', idleUp: 'idle' },
				portraits: [
					{ id: 'Happy', name: 'Happy', key: 'happy', sourceType: 'static', src: 'face.png' },
					{ id: 'happy', name: '', key: 'happy2', sourceType: 'weird', src: 'face.png' },
					{ id: 'talk', name: 'Talk', key: 'talk', sourceType: 'animated', src: 'talk.png', animationConfig: { frameWidth: 0, frameHeight: 24, frameRate: -1, margin: 2 } }
				],
				dialogueSoundProfiles: [{ id: 'p', audioIds: ['blip'] }]
			},
			characters: [
				{ id: 'Tobias', portraits: [{ id: 'x', name: 'Old', key: 'old', sourceType: 'static', src: 'face.png' }], animations: ['t-walk'] },
				{ id: 'Ada', portraits: [{ id: 'x', name: 'Ada', key: 'ada', sourceType: 'static', assetId: 'keep', src: 'ignored.png' }] }
			]
		});

	it('shares one hidden image per source and makes unique ids', () => {
		const story = applyMigrations(v1(), 1);
		const images = story.images!;
		expect(images.map((i) => [i.id, i.url, i.hidden ?? false])).toEqual([
			['keep', 'plain.png', true],
			['portrait-image-player-happy', 'face.png', true]
		]);
		expect(story.player.portraits.map((p) => [p.id, p.sourceType, p.assetId])).toEqual([
			['Happy', 'static', 'portrait-image-player-happy'],
			['happy', 'static', 'portrait-image-player-happy'],
			['talk', 'animated', 'portrait-animation-player-talk']
		]);
		expect(story.characters[0].portraits![0].assetId).toBe('portrait-image-player-happy');
		expect(story.characters[1].portraits![0]).toEqual({ id: 'x', name: 'Ada', key: 'ada', sourceType: 'static', assetId: 'keep' });
		for (const p of story.player.portraits) expect(Object.keys(p).sort()).toEqual(['assetId', 'id', 'key', 'name', 'sourceType']);
	});

	it('never changes the document it migrates', () => {
		const freeze = (value: unknown): unknown => {
			if (typeof value === 'object' && value !== null) Object.values(Object.freeze(value)).forEach(freeze);
			return value;
		};
		const input = v1();
		const before = structuredClone(input);
		expect(applyMigrations(freeze(input) as StoryDocument, 0).player.portraits[0].assetId).toBe('portrait-image-player-happy');
		expect(input).toEqual(before);
	});

	it('makes animations from old frame layouts with sane defaults and hides dependencies', () => {
		const story = applyMigrations(v1(), 1);
		expect(story.animations).toEqual([
			{ id: 'portrait-animation-player-talk', name: 'Talk', url: 'talk.png', frameWidth: 16, frameHeight: 24, frameRate: 4, margin: 2, spacing: 0, hidden: true }
		]);
		expect(story.audio!.map((a) => [a.id, a.hidden ?? false])).toEqual([
			['blip', true],
			['door', false]
		]);
	});

	it('gives case-colliding portrait ids distinct asset ids', () => {
		const story = applyMigrations(
			doc({
				metadata: { schemaVersion: 1 },
				player: {
					portraits: [
						{ id: 'Smile', name: 'a', key: 'a', sourceType: 'static', src: 'a.png' },
						{ id: 'smile', name: 'b', key: 'b', sourceType: 'static', src: 'b.png' }
					]
				},
				characters: []
			}),
			1
		);
		expect(story.images!.map((i) => i.id)).toEqual(['portrait-image-player-smile', 'portrait-image-player-smile-2']);
	});

	it('leaves missing lists missing', () => {
		const story = applyMigrations(doc({ metadata: { schemaVersion: 1 }, player: {}, characters: [] }), 1);
		expect(story.images).toBeUndefined();
		expect(story.animations).toBeUndefined();
		expect(story.player.portraits).toBeUndefined();
	});
});

describe('step 3: nested NPC animation parameters', () => {
	const old = {
		id: 'n1',
		type: 'playNpcAnimationAction',
		name: 'Play NPC animation',
		inGameCharacterId: 'npc',
		animationId: 'wave',
		waitForCompletion: true
	};
	const oldSet = { id: 'n2', type: 'setNpcMovementAnimationsAction', name: 'S', inGameCharacterId: 'npc', up: 'u', down: 'd', left: 5 };
	const plugin = { id: 'p', type: 'plugin:dice:roll', name: 'Roll', pluginParams: { inner: old } };

	it('converts entries at every depth and leaves plugins and converted entries alone', () => {
		const story = applyMigrations(
			doc({
				metadata: { schemaVersion: 2 },
				maps: [
					{
						id: 'm',
						initialActions: 'not a list',
						storyEvents: [
							{
								id: 'e',
								actions: [
									{ isConditional: true, id: 'c', actions: [old] },
									oldSet,
									plugin,
									{ ...old, id: 'done', animation: { inGameCharacterId: 'a', animationId: 'b' } },
									'junk'
								]
							}
						]
					}
				]
			}),
			2
		);
		const map = story.maps[0];
		expect(map.initialActions).toEqual([]);
		const [conditional, set, plug, done, junk] = map.storyEvents[0].actions as Record<string, unknown>[];
		expect((conditional.actions as unknown[])[0]).toEqual({
			id: 'n1',
			type: 'playNpcAnimationAction',
			name: 'Play NPC animation',
			waitForCompletion: true,
			animation: { inGameCharacterId: 'npc', animationId: 'wave' }
		});
		expect(set).toEqual({
			id: 'n2',
			type: 'setNpcMovementAnimationsAction',
			name: 'S',
			animationSet: {
				inGameCharacterId: 'npc',
				animations: { up: 'u', down: 'd', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' }
			}
		});
		expect(plug).toEqual(plugin);
		expect(done.animation).toEqual({ inGameCharacterId: 'a', animationId: 'b' });
		expect(junk).toBe('junk');
		expect(story.metadata.schemaVersion).toBe(3);
	});
});
