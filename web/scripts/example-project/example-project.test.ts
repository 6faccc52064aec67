import JSZip from 'jszip';
import { beforeAll, describe, expect, it } from 'vitest';
import { collectStoryAssetKeys } from '../../story/assets';
import { createChoicesLayout, createDialogueLayout, editorVersion, getAllActions, isConditional } from '../../story/defaults';
import { EXAMPLE_STORY_ID } from '../../story/example';
import { toKey } from '../../story/ids';
import { applyMigrations, getStorySchemaVersion } from '../../story/migrations';
import { isSafeAssetKey } from '../../story/storage/names';
import type {
	ActionEntry,
	ActionListEntry,
	ConditionalEntry,
	MapRecord,
	PortraitRecord,
	StoryDocument
} from '../../story/types';
import { generateAutotileSheet } from '../art/autotile.mjs';
import { Raster } from '../art/raster.mjs';
import { decodePng } from '../art/test-png';
import { buildExampleProjectZip } from './index.mjs';
import { encodeWav } from './wav.mjs';

// Parameters the example relies on, per built-in action type; each entry must carry all of them.
const PARAMETERS: Record<string, string[]> = {
	addStoryEventAction: [
		'storyEventId', 'triggerType', 'positionType', 'staticArea', 'npcArea',
		'removeConditionType', 'removeConditionCount', 'waitForCompletion', 'instanceId'
	],
	removeStoryEventAction: ['instanceId'],
	setVariableAction: ['variableId', 'value'],
	waitTimerAction: ['time'],
	stopEventAction: [],
	dialogueAction: ['dialogueSource'],
	choicesAction: ['text', 'choices'],
	showImageAction: [],
	removeImageAction: [],
	setImagePropertiesAction: [],
	changeActiveMapAction: ['destination'],
	togglePlayerMovementAction: ['mode'],
	movePlayerAction: ['position', 'instant', 'speedMultiplier', 'waitForCompletion', 'faceDirection'],
	setPlayerMovementAnimationsAction: [],
	playPlayerAnimationAction: ['animationId', 'waitForCompletion'],
	setPlayerDirectionAction: ['direction'],
	spawnNPCAction: ['characterId', 'position', 'inGameCharacterId', 'faceDirection'],
	despawnNpcAction: ['inGameCharacterId'],
	setNpcVisibilityAction: ['inGameCharacterId', 'mode', 'opacity'],
	moveNpcAction: ['inGameCharacterId', 'position', 'instant', 'speedMultiplier', 'waitForCompletion', 'faceDirection'],
	setNpcMovementRouteAction: ['inGameCharacterId', 'mode', 'path', 'repeat', 'speedMultiplier', 'waitForCompletion'],
	setNpcChasePlayerAction: ['inGameCharacterId', 'mode', 'speedMultiplier'],
	setNpcMovementAnimationsAction: ['animationSet'],
	playNpcAnimationAction: ['animation', 'waitForCompletion'],
	setNpcDirectionAction: ['inGameCharacterId', 'direction'],
	playSoundAction: ['audioId', 'waitForCompletion'],
	setBackgroundMusicAction: ['audioId'],
	stopBackgroundMusicAction: [],
	moveCameraAction: [],
	shakeCameraAction: [],
	fadeTransitionAction: [],
	saveGameAction: [],
	loadGameAction: []
};

const DISPLAY_NAMES: Record<string, string> = {
	addStoryEventAction: 'Add event',
	setVariableAction: 'Set variable',
	dialogueAction: 'Dialogue',
	choicesAction: 'Show choices',
	changeActiveMapAction: 'Change active map',
	movePlayerAction: 'Move player',
	spawnNPCAction: 'Spawn NPC',
	moveNpcAction: 'Move NPC',
	setNpcMovementRouteAction: 'Set NPC movement route',
	playNpcAnimationAction: 'Play NPC animation',
	playSoundAction: 'Play sound',
	setBackgroundMusicAction: 'Set background music'
};

// Parameters differ by action type; the checks below read them as the types they expect.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Entry = ActionEntry & Record<string, any>;
type Point = { x: number; y: number };

let archive: Buffer;
let zip: JSZip;
let storyText: string;
let story: StoryDocument;
const files = new Map<string, Buffer>();

// Building the example project draws all its art: seconds on a busy machine.
beforeAll(async () => {
	archive = await buildExampleProjectZip();
	zip = await JSZip.loadAsync(archive);
	storyText = await zip.file('story.json')!.async('string');
	story = JSON.parse(storyText);
	for (const [path, entry] of Object.entries(zip.files)) {
		if (!entry.dir && path.startsWith('assets/')) files.set(path.slice('assets/'.length), await entry.async('nodebuffer'));
	}
}, 60_000);

const entriesOf = (map: MapRecord) => getAllActions(map).filter((e): e is Entry => !isConditional(e));
const conditionalsOf = (map: MapRecord) => getAllActions(map).filter(isConditional) as ConditionalEntry[];
const allEntries = () => story.maps.flatMap((map) => entriesOf(map).map((entry) => ({ map, entry })));
const ofType = (type: string) => allEntries().filter(({ entry }) => entry.type === type);
const duplicates = (values: string[]) => values.filter((v, i) => values.indexOf(v) !== i);
const decoded = new Map<string, ReturnType<typeof decodePng>>();
const png = (key: string) => {
	if (!decoded.has(key)) decoded.set(key, decodePng(files.get(key)!));
	return decoded.get(key)!;
};
const mapSize = (map: MapRecord) => {
	const ground = map.terrainLayers.at(-1)!.terrainGrid;
	const columns = Object.keys(ground).map(Number);
	const rows = Object.keys(ground[String(columns[0])] ?? {}).map(Number);
	return { width: (Math.max(...columns) + 1) * map.tileSize, height: (Math.max(...rows) + 1) * map.tileSize };
};
const blockedAt = (map: MapRecord, p: Point) =>
	(map.mapCollisions ?? []).some((c) => p.x >= c.x && p.x < c.x + c.width && p.y >= c.y && p.y < c.y + c.height);

describe('the archive', () => {
	it('holds story.json first, at the root, and only asset files beside it', () => {
		const names = Object.keys(zip.files);
		expect(names[0]).toBe('story.json');
		expect(names.filter((n) => n !== 'story.json' && !n.startsWith('assets/'))).toEqual([]);
		expect(archive.length).toBeLessThan(1.5 * 1024 * 1024);
	});

	it('is byte-identical when built again', async () => {
		expect((await buildExampleProjectZip()).equals(archive)).toBe(true);
	});

	it('stores the story as 2-space JSON', () => {
		expect(storyText).toBe(`${JSON.stringify(story, null, 2)}\n`);
	});

	it('has safe, editor-style keys for every file, and no file that nothing uses', () => {
		for (const key of files.keys()) {
			expect(isSafeAssetKey(key), key).toBe(true);
			expect(key).toMatch(/^(asset|anim|mapobj|autotile)-[a-z0-9]{6,}-[A-Za-z0-9._-]+$/);
		}
		const referenced = new Set(collectStoryAssetKeys(story));
		expect([...referenced].filter((key) => !files.has(key))).toEqual([]);
		expect([...files.keys()].filter((key) => !referenced.has(key))).toEqual([]);
	});
});

describe('the story document', () => {
	it('is a current document with a fixed identity', () => {
		expect(getStorySchemaVersion(story)).toBe(3);
		expect(story.metadata.qmMakerVersion).toBe(editorVersion);
		// The editor knows the example by this id without opening the archive.
		expect(story.metadata.storyId).toBe(EXAMPLE_STORY_ID);
		expect(Number.isInteger(story.metadata.lastUpdated)).toBe(true);
		expect(applyMigrations(story, 3)).toEqual(story);
	});

	it.each(['maps', 'animations', 'images', 'audio', 'characters', 'variables', 'terrains', 'terrainTilesets', 'mapObjects'] as const)(
		'has unique ids in %s',
		(list) => {
			const ids = ((story[list] ?? []) as { id: string }[]).map((r) => r.id);
			expect(ids.length).toBeGreaterThan(0);
			expect(duplicates(ids)).toEqual([]);
		}
	);

	it('has unique ids within each map', () => {
		for (const map of story.maps) {
			expect(duplicates(map.mapObjects.map((p) => p.id)), map.id).toEqual([]);
			expect(duplicates(map.terrainLayers.map((l) => l.id)), map.id).toEqual([]);
			expect(duplicates(map.storyEvents.map((e) => e.id)), map.id).toEqual([]);
			expect(duplicates((map.mapCollisions ?? []).map((c) => c.inGameId)), map.id).toEqual([]);
			expect(duplicates(getAllActions(map).map((e) => e.id)), map.id).toEqual([]);
			const instances = entriesOf(map).filter((e) => e.type === 'addStoryEventAction').map((e) => e.instanceId);
			expect(instances.every((id) => typeof id === 'string' && id !== '')).toBe(true);
			expect(duplicates(instances), map.id).toEqual([]);
		}
	});

	it('starts on a map it has, and has at least two maps of 16-pixel tiles', () => {
		expect(story.maps.map((m) => m.id)).toContain(story.player.startingMap);
		expect(story.maps.length).toBeGreaterThanOrEqual(2);
		for (const map of story.maps) expect(map.tileSize).toBe(16);
	});

	it('uses the layouts the editor makes, restyled', () => {
		const shape = (value: unknown): unknown =>
			value && typeof value === 'object' && !Array.isArray(value)
				? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, shape(v)]).sort())
				: typeof value;
		const dialogue = story.gameUI.dialogLayouts[0];
		expect(shape(dialogue)).toEqual(shape(createDialogueLayout('x', 'y')));
		expect(shape(story.gameUI.choiceLayouts[0])).toEqual(shape(createChoicesLayout('x', 'y')));
		expect(dialogue.key).toBe(toKey(dialogue.name));
		expect(story.gameUI.defaultDialogLayoutId).toBe(dialogue.id);
		expect(story.gameUI.defaultChoiceLayoutId).toBe(story.gameUI.choiceLayouts[0].id);
	});
});

describe('images and terrains', () => {
	it('gives every animation a strip of whole frames', () => {
		for (const a of story.animations) {
			const { width, height } = png(a.url);
			expect(width % a.frameWidth, a.id).toBe(0);
			expect(height % a.frameHeight, a.id).toBe(0);
			expect(width / a.frameWidth, a.id).toBeGreaterThanOrEqual(2);
			expect(a.frameRate).toBeGreaterThan(0);
		}
		for (const o of story.mapObjects ?? []) {
			if (o.type !== 'animated') continue;
			const { width, height } = png(o.src);
			expect(width % o.animationConfig!.frameWidth, o.id).toBe(0);
			expect(height).toBe(o.animationConfig!.frameHeight);
		}
	});

	it('keeps collision boxes of map objects inside their sprites', () => {
		for (const o of story.mapObjects ?? []) {
			if (!o.collisionBox) continue;
			const { width, height } = png(o.src);
			const frameWidth = o.type === 'animated' ? o.animationConfig!.frameWidth : width;
			const b = o.collisionBox;
			expect(b.x >= 0 && b.y >= 0 && b.x + b.width <= frameWidth && b.y + b.height <= height, o.id).toBe(true);
		}
	});

	it.each([
		['wang', 5, 3],
		['rpgmaker', 2, 3]
	] as const)('ships a %s terrain whose sheet is the one the generator makes from its source', (mode, columns, rows) => {
		const terrain = (story.terrains ?? []).find((t) => t.terrainMode === mode);
		expect(terrain).toBeDefined();
		const size = terrain!.tileSize;
		const source = png(terrain!.terrainSrc);
		expect([source.width, source.height]).toEqual([columns * size, rows * size]);
		const raster = new Raster(source.width, source.height);
		raster.data.set(source.pixels);
		const sheet = png(terrain!.autoTilesetSrc);
		expect([sheet.width, sheet.height]).toEqual([12 * size, 4 * size]);
		expect(Buffer.from(sheet.pixels).equals(Buffer.from(generateAutotileSheet(raster, mode, size).data))).toBe(true);
	});

	it('fills terrain layers only with terrains it has and tiles inside its tilesets', () => {
		const terrains = new Set((story.terrains ?? []).map((t) => t.id));
		const tilesets = new Map((story.terrainTilesets ?? []).map((t) => [t.id, t]));
		const used = { terrain: new Set<string>(), tileset: 0 };
		for (const t of tilesets.values()) expect(t.id).not.toContain('__');
		for (const map of story.maps) {
			for (const layer of map.terrainLayers) {
				for (const column of Object.values(layer.terrainGrid)) {
					for (const value of Object.values(column ?? {})) {
						if (!value) continue;
						const ref = /^tileset__(.+)__(\d+)$/.exec(value);
						if (!ref) {
							expect(terrains.has(value), value).toBe(true);
							used.terrain.add(value);
							continue;
						}
						const tileset = tilesets.get(ref[1]);
						expect(tileset, value).toBeDefined();
						const image = png(tileset!.src);
						const n = Number(ref[2]);
						expect(n % 100000, value).toBeLessThan(image.width / tileset!.tileSize);
						expect(Math.floor(n / 100000), value).toBeLessThan(image.height / tileset!.tileSize);
						used.tileset++;
					}
				}
			}
		}
		expect(used.terrain).toEqual(terrains);
		expect(used.tileset).toBeGreaterThan(0);
	});

	it('places existing map objects, and blocks some of each map', () => {
		const objects = new Set((story.mapObjects ?? []).map((o) => o.id));
		for (const map of story.maps) {
			expect(map.mapObjects.length).toBeGreaterThan(0);
			for (const p of map.mapObjects) expect(objects.has(p.mapObjectId), p.mapObjectId).toBe(true);
			expect((map.mapCollisions ?? []).length).toBeGreaterThan(0);
		}
	});
});

describe('sounds', () => {
	const header = (bytes: Buffer) => ({
		riff: bytes.toString('ascii', 0, 4),
		riffSize: bytes.readUInt32LE(4),
		wave: bytes.toString('ascii', 8, 12),
		fmt: bytes.toString('ascii', 12, 16),
		format: bytes.readUInt16LE(20),
		channels: bytes.readUInt16LE(22),
		rate: bytes.readUInt32LE(24),
		byteRate: bytes.readUInt32LE(28),
		bits: bytes.readUInt16LE(34),
		data: bytes.toString('ascii', 36, 40),
		dataSize: bytes.readUInt32LE(40)
	});

	it('writes 16-bit mono PCM and clips loud samples', () => {
		const bytes = encodeWav(new Float32Array([0, 1, -1, 2, -0.5]), 8000);
		expect(header(bytes)).toEqual({
			riff: 'RIFF', riffSize: 36 + 10, wave: 'WAVE', fmt: 'fmt ', format: 1, channels: 1,
			rate: 8000, byteRate: 16000, bits: 16, data: 'data', dataSize: 10
		});
		expect([0, 1, 2, 3, 4].map((i) => bytes.readInt16LE(44 + i * 2))).toEqual([0, 32767, -32767, 32767, -16383]);
	});

	it('ships playable WAV files of sensible lengths', () => {
		const seconds: Record<string, number> = {};
		for (const a of story.audio ?? []) {
			const bytes = files.get(a.key)!;
			const h = header(bytes);
			expect([h.riff, h.wave, h.data, h.format, h.bits], a.id).toEqual(['RIFF', 'WAVE', 'data', 1, 16]);
			expect(h.dataSize + 44, a.id).toBe(bytes.length);
			seconds[a.id] = h.dataSize / h.byteRate;
		}
		const music = ofType('setBackgroundMusicAction').map(({ entry }) => entry.audioId);
		expect(music.length).toBeGreaterThan(0);
		for (const id of music) expect(seconds[id]).toBeGreaterThan(4);
		for (const id of Object.keys(seconds)) expect(seconds[id]).toBeLessThan(20);
	});
});

describe('characters', () => {
	const owners = () => [
		{ key: 'player', portraits: story.player.portraits, profiles: story.player.dialogueSoundProfiles, set: story.player.animationSet },
		...story.characters.map((c) => ({ key: c.key, portraits: c.portraits ?? [], profiles: c.dialogueSoundProfiles ?? [], set: c.animationSet }))
	];

	it('have complete walking and standing animations that exist', () => {
		const animations = new Set(story.animations.map((a) => a.id));
		for (const owner of owners()) {
			for (const dir of ['up', 'down', 'left', 'right', 'idleUp', 'idleDown', 'idleLeft', 'idleRight'] as const) {
				expect(animations.has(owner.set[dir] as string), `${owner.key} ${dir}`).toBe(true);
			}
		}
	});

	it('have portraits that point at images or animations the story has', () => {
		const images = new Set((story.images ?? []).map((i) => i.id));
		const animations = new Set(story.animations.map((a) => a.id));
		for (const owner of owners()) {
			expect(owner.portraits.length, owner.key).toBeGreaterThan(0);
			expect(duplicates(owner.portraits.map((p: PortraitRecord) => p.key))).toEqual([]);
			for (const p of owner.portraits) {
				expect(p.key).toBe(toKey(p.name));
				expect((p.sourceType === 'animated' ? animations : images).has(p.assetId!), `${owner.key} ${p.id}`).toBe(true);
			}
		}
		expect(story.characters.length).toBeGreaterThanOrEqual(2);
		for (const c of story.characters) expect(c.key).toBe(toKey(c.name));
	});

	it('have typing sounds made of audio the story has', () => {
		const audio = new Set((story.audio ?? []).map((a) => a.id));
		for (const owner of owners()) for (const p of owner.profiles) for (const id of p.audioIds) expect(audio.has(id)).toBe(true);
	});
});

describe('actions', () => {
	it('are built-in types named after their definitions, with every parameter present', () => {
		for (const { entry } of allEntries()) {
			expect(Object.keys(PARAMETERS), entry.type).toContain(entry.type);
			if (DISPLAY_NAMES[entry.type]) expect(entry.name).toBe(DISPLAY_NAMES[entry.type]);
			for (const key of PARAMETERS[entry.type]) expect(entry, `${entry.type} ${key}`).toHaveProperty(key);
		}
	});

	it('use the actions the example is meant to show', () => {
		const types = new Set(allEntries().map(({ entry }) => entry.type));
		for (const type of ['addStoryEventAction', 'setVariableAction', 'dialogueAction', 'choicesAction', 'spawnNPCAction',
			'moveNpcAction', 'playNpcAnimationAction', 'changeActiveMapAction', 'playSoundAction', 'setBackgroundMusicAction']) {
			expect(types, type).toContain(type);
		}
	});

	it('test and set variables the story has, with values of their type', () => {
		const variables = new Map(story.variables.map((v) => [v.id, v]));
		const conditionals = story.maps.flatMap(conditionalsOf);
		expect(conditionals.length).toBeGreaterThan(0);
		for (const c of conditionals) {
			expect(variables.has(c.variableId), c.id).toBe(true);
			expect(['=', '!=', '<', '>', '<=', '>=']).toContain(c.comparison);
			if (c.eqaulsTo.type === 'constant') expect(typeof c.eqaulsTo.value).toBe(variables.get(c.variableId)!.type);
			expect(c.actions.length).toBeGreaterThan(0);
		}
		for (const { entry } of ofType('setVariableAction')) {
			const variable = variables.get(entry.variableId);
			expect(variable, entry.id).toBeDefined();
			expect(typeof entry.value.value).toBe(variable!.type);
		}
	});

	it('branch choices to hidden events of the same map', () => {
		const choices = ofType('choicesAction');
		expect(choices.length).toBeGreaterThan(0);
		for (const { map, entry } of choices) {
			expect(entry.choices.length).toBeGreaterThanOrEqual(2);
			expect(duplicates(entry.choices.map((c: { choiceId: string }) => c.choiceId))).toEqual([]);
			for (const option of entry.choices) {
				const event = map.storyEvents.find((e) => e.id === option.storyEventId);
				expect(event?.hidden, option.text).toBe(true);
				expect(event!.actions.length).toBeGreaterThan(0);
			}
		}
	});

	it('place events of their own map, including a touch zone that changes map', () => {
		let mapChanges = 0;
		for (const { map, entry } of ofType('addStoryEventAction')) {
			const event = map.storyEvents.find((e) => e.id === entry.storyEventId);
			expect(event, entry.storyEventId).toBeDefined();
			expect(['no-trigger', 'touch', 'interact']).toContain(entry.triggerType);
			if (entry.positionType === 'npc') {
				const spawned = entriesOf(map).filter((e) => e.type === 'spawnNPCAction').map((e) => e.inGameCharacterId);
				expect(spawned).toContain(entry.npcArea.inMapNpcId);
			}
			if (entry.triggerType === 'touch' && event!.actions.some((a: ActionListEntry) => (a as Entry).type === 'changeActiveMapAction')) {
				mapChanges++;
			}
		}
		expect(mapChanges).toBeGreaterThan(0);
	});

	it('send the player to open ground on maps it has, clear of the zones there', () => {
		const destinations = ofType('changeActiveMapAction').map(({ entry }) => entry.destination as { mapId: string; position: Point });
		const moves = ofType('movePlayerAction').map(({ map, entry }) => ({ mapId: map.id, position: entry.position as Point }));
		for (const { mapId, position } of [...destinations, ...moves]) {
			const map = story.maps.find((m) => m.id === mapId);
			expect(map, mapId).toBeDefined();
			const { width, height } = mapSize(map!);
			expect(position.x > 0 && position.y > 0 && position.x < width && position.y < height, `${mapId} ${position.x},${position.y}`).toBe(true);
			expect(blockedAt(map!, position), `${mapId} ${position.x},${position.y}`).toBe(false);
			for (const zone of entriesOf(map!).filter((e) => e.type === 'addStoryEventAction' && e.triggerType === 'touch')) {
				const a = zone.staticArea;
				const overlaps = Math.abs(position.x - a.x) < a.width / 2 + 8 && Math.abs(position.y - a.y) < a.height / 2 + 8;
				expect(overlaps, `${mapId} arrival inside ${zone.storyEventId}`).toBe(false);
			}
		}
	});

	it('spawn, move and animate NPCs that exist, on open ground', () => {
		const characters = new Map(story.characters.map((c) => [c.id, c]));
		const animations = new Set(story.animations.map((a) => a.id));
		for (const map of story.maps) {
			const entries = entriesOf(map);
			const spawned = new Map(entries.filter((e) => e.type === 'spawnNPCAction').map((e) => [e.inGameCharacterId, e.characterId]));
			for (const [id, characterId] of spawned) {
				expect(id).not.toBe('');
				expect(characters.has(characterId), characterId).toBe(true);
			}
			for (const e of entries) {
				if (e.type === 'spawnNPCAction' || e.type === 'moveNpcAction') expect(blockedAt(map, e.position), e.id).toBe(false);
				if (['moveNpcAction', 'setNpcMovementRouteAction'].includes(e.type)) expect(spawned.has(e.inGameCharacterId)).toBe(true);
				if (e.type === 'playNpcAnimationAction') {
					expect(spawned.has(e.animation.inGameCharacterId)).toBe(true);
					expect(animations.has(e.animation.animationId), e.animation.animationId).toBe(true);
				}
			}
		}
		expect(ofType('playNpcAnimationAction').length).toBeGreaterThan(0);
	});

	it('play sounds the story has', () => {
		const audio = new Set((story.audio ?? []).map((a) => a.id));
		for (const { entry } of [...ofType('playSoundAction'), ...ofType('setBackgroundMusicAction')]) {
			expect(audio.has(entry.audioId), entry.audioId).toBe(true);
		}
	});

	it('name speakers, portraits and typing sounds that exist', () => {
		const owners = new Map<string, { portraits: PortraitRecord[]; profiles: string[] }>([
			['player', { portraits: story.player.portraits, profiles: story.player.dialogueSoundProfiles.map((p) => p.key) }],
			...story.characters.map((c) => [c.key, { portraits: c.portraits ?? [], profiles: (c.dialogueSoundProfiles ?? []).map((p) => p.key) }] as const)
		]);
		const speakers = new Set(['Wren', ...story.characters.map((c) => c.name)]);
		const dialogues = ofType('dialogueAction');
		expect(dialogues.length).toBeGreaterThan(0);
		for (const { entry } of dialogues) {
			for (const line of (entry.dialogueSource as string).split('\n').map((l) => l.trim())) {
				const command = /^@(\w+)\s*(.*)$/.exec(line);
				if (command) {
					const [word, args] = [command[1].toLowerCase(), command[2].split(/\s+/)];
					expect(['portrait', 'dialogue_sound', 'wait', 'line_break', 'page_break', 'no_page_break'], line).toContain(word);
					if (word === 'portrait') expect(owners.get(args[0])?.portraits.some((p) => p.key === args[1]), line).toBe(true);
					if (word === 'dialogue_sound') expect(owners.get(args[0])?.profiles, line).toContain(args[1]);
					continue;
				}
				const colon = line.indexOf(': ');
				if (colon > 0 && /^[A-Z][\w ]*$/.test(line.slice(0, colon))) expect(speakers, line).toContain(line.slice(0, colon));
			}
		}
	});
});
