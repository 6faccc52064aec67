import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MemoryHost } from '../../story/test-support/memory-host';
import { activeMapId } from '../../story/store';
import { actionsRunning } from '../actions/runner';
import { inGameCharacters } from '../actions/in-game-characters';
import { parseSaveRecord, readSaveRecord, takeSnapshot, variablesToApply, type SaveRecord } from '../logic/save-record';
import { createLocalSlotStorage, createProjectSlotStorage, type KeyValueStorage } from './slot-storage';
import { canSave, sceneSnapshots } from './snapshots';

const record = (slotId: string, fields: Partial<SaveRecord> = {}): SaveRecord => ({
	version: 2,
	storyId: 'tale',
	timestamp: 1700000000000,
	slotId,
	label: `Slot ${slotId}`,
	activeMapId: 'a',
	playerPosition: { x: 10, y: -4 },
	variables: [{ id: 'gold', value: 3 }],
	activeBgMusicId: null,
	mapSnapshots: {},
	...fields
});

const BAD_IDS = ['slot-../x', 'slot-', 'slot-a/b', '../slot-1', 'slot-1\0', `slot-${'x'.repeat(65)}`, 'slot-ü', 'autosave'];

class MemoryStorage implements KeyValueStorage {
	readonly items = new Map<string, string>();
	getItem = (key: string) => this.items.get(key) ?? null;
	setItem = (key: string, value: string) => void this.items.set(key, value);
	removeItem = (key: string) => void this.items.delete(key);
}

describe('save slots in localStorage', () => {
	let storage: MemoryStorage;
	let storyId: string | undefined;
	const slots = () => createLocalSlotStorage(() => storage, () => storyId);

	beforeEach(() => {
		storage = new MemoryStorage();
		storyId = 'tale';
	});

	it('keep records and the slot list under keys of the story', async () => {
		await slots().save('slot-2', record('slot-2'));
		await slots().save('slot-1', record('slot-1'));
		await slots().save('slot-2', record('slot-2', { label: 'again' }));
		expect([...storage.items.keys()].sort()).toEqual(['qm-save-index-tale', 'qm-save-tale-slot-1', 'qm-save-tale-slot-2']);
		expect(storage.items.get('qm-save-index-tale')).toBe('["slot-2","slot-1"]');
		expect(storage.items.get('qm-save-tale-slot-1')).toBe(JSON.stringify(record('slot-1')));
		expect((await slots().listSlots()).map((s) => [s.slotId, s.label])).toEqual([
			['slot-2', 'again'],
			['slot-1', 'Slot slot-1']
		]);
		expect(await slots().load('slot-1')).toEqual(record('slot-1'));
		await slots().delete('slot-2');
		expect(storage.items.get('qm-save-index-tale')).toBe('["slot-1"]');
		expect(await slots().load('slot-2')).toBeNull();
	});

	it('keep stories apart, a story without an id under "unknown"', async () => {
		await slots().save('slot-1', record('slot-1'));
		storyId = undefined;
		expect(await slots().listSlots()).toEqual([]);
		await slots().save('slot-1', record('slot-1', { storyId: '' }));
		expect(storage.items.has('qm-save-index-unknown')).toBe(true);
		expect(storage.items.has('qm-save-unknown-slot-1')).toBe(true);
	});

	it('list a version-1 record but load it as no save, and skip what cannot be read', async () => {
		storage.setItem('qm-save-index-tale', '["slot-1","slot-2","slot-3"]');
		storage.setItem('qm-save-tale-slot-1', JSON.stringify({ ...record('slot-1'), version: 1 }));
		storage.setItem('qm-save-tale-slot-2', '{broken');
		expect((await slots().listSlots()).map((s) => s.slotId)).toEqual(['slot-1']);
		expect(await slots().load('slot-1')).toBeNull();
		storage.setItem('qm-save-index-tale', '{"not":"a list"}');
		expect(await slots().listSlots()).toEqual([]);
	});

	it.each(BAD_IDS)('refuse the slot id %j and write nothing', async (slotId) => {
		const message = `Invalid save slot id: ${JSON.stringify(slotId)}`;
		await expect(slots().save(slotId, record(slotId))).rejects.toThrow(message);
		await expect(slots().load(slotId)).rejects.toThrow(message);
		await expect(slots().delete(slotId)).rejects.toThrow(message);
		expect(storage.items.size).toBe(0);
	});
});

describe('save slots in the project folder', () => {
	const project = '/data/projects/qm_1_tale';
	let host: MemoryHost;
	let projectDir: string | null;
	const slots = () => createProjectSlotStorage(host, async () => projectDir);

	beforeEach(() => {
		host = new MemoryHost();
		projectDir = project;
	});

	it('keep one file of one line per slot in "saves"', async () => {
		await slots().save('slot-1', record('slot-1'));
		await slots().save('slot-1', record('slot-1', { label: 'second' }));
		const text = host.text(`${project}/saves/slot-slot-1.json`)!;
		expect(text.split('\n')).toHaveLength(1);
		expect(JSON.parse(text).label).toBe('second');
		expect(await slots().load('slot-1')).toEqual(record('slot-1', { label: 'second' }));
		await slots().delete('slot-1');
		expect(host.files.has(`${project}/saves/slot-slot-1.json`)).toBe(false);
		expect(await slots().load('slot-1')).toBeNull();
	});

	it('list only readable slot files, version 1 included', async () => {
		await slots().save('slot-2', record('slot-2'));
		await host.writeTextFile(`${project}/saves/slot-slot-3.json`, JSON.stringify({ ...record('slot-3'), version: 1 }));
		await host.writeTextFile(`${project}/saves/slot-slot-4.json`, 'not json');
		await host.writeTextFile(`${project}/saves/notes.txt`, JSON.stringify(record('slot-9')));
		await host.writeTextFile(`${project}/saves/slot-bad id.json`, JSON.stringify(record('slot-8')));
		expect((await slots().listSlots()).map((s) => s.slotId).sort()).toEqual(['slot-2', 'slot-3']);
		expect(await slots().load('slot-3')).toBeNull();
	});

	it('without an open project list nothing and refuse to save', async () => {
		projectDir = null;
		expect(await slots().listSlots()).toEqual([]);
		await expect(slots().save('slot-1', record('slot-1'))).rejects.toThrow('No active project folder for save storage');
	});

	it.each(BAD_IDS)('refuse the slot id %j before any path is made', async (slotId) => {
		host.calls.length = 0;
		await expect(slots().save(slotId, record(slotId))).rejects.toThrow(`Invalid save slot id: ${JSON.stringify(slotId)}`);
		await expect(slots().delete(slotId)).rejects.toThrow('Invalid save slot id');
		expect(host.calls).toEqual([]);
	});
});

describe('save records', () => {
	it.each([
		['another version', { version: 1 }],
		['no player position', { playerPosition: null }],
		['a text position', { playerPosition: { x: '1', y: 2 } }],
		['no variable list', { variables: {} }],
		['music that is no text', { activeBgMusicId: 7 }]
	])('are not loadable with %s', (_label, fields) => {
		expect(readSaveRecord({ ...record('slot-1'), ...fields })).toBeNull();
	});

	it('are not loadable from text that is no record', () => {
		for (const text of ['', 'null', '[]', '"slot"', '{']) expect(parseSaveRecord(text)).toBeNull();
	});

	it('apply every variable whose value is there, falsy values included', () => {
		const loaded = readSaveRecord({ ...record('slot-1'), variables: [{ id: 'n', value: 0 }, { id: 'b', value: false }, { id: 's', value: '' }, { id: 'z', value: null }, { id: 'gone' }, { id: 'o', value: {} }, 'junk'] })!;
		expect(variablesToApply(loaded)).toEqual([
			{ id: 'n', value: 0 },
			{ id: 'b', value: false },
			{ id: 's', value: '' },
			{ id: 'z', value: null }
		]);
	});

	it('load without a story id or music, and keep only well-formed snapshot entries', () => {
		const bare: Partial<ReturnType<typeof record>> = { ...record('slot-1') };
		delete bare.storyId;
		delete bare.activeBgMusicId;
		const loaded = readSaveRecord({
			...bare,
			mapSnapshots: { b: { spawnedNPCs: [{ inGameCharacterId: 'n1', characterId: 'c', x: 1, y: 2 }, { x: 'far' }], activeStoryEvents: [{ instanceId: 'i', actionParams: { triggerType: 'touch' } }] }, c: 'junk' }
		})!;
		expect(loaded.storyId).toBe('');
		expect(loaded.activeBgMusicId).toBeNull();
		expect(loaded.mapSnapshots).toEqual({
			b: {
				mapId: 'b',
				spawnedNPCs: [{ inGameCharacterId: 'n1', characterId: 'c', x: 1, y: 2 }],
				activeStoryEvents: [{ instanceId: 'i', actionParams: { triggerType: 'touch' }, playCount: 0 }],
				removedStoryEventInstanceIds: []
			}
		});
	});
});

describe('scene snapshots', () => {
	afterEach(() => {
		sceneSnapshots.clear();
		activeMapId.set(null);
	});

	it('hold the NPCs in spawn order with their characters, and the placed zones', async () => {
		inGameCharacters.set([{ id: 'guard', character: 'char-guard', fromActionId: 'spawn-1' }]);
		const params = { type: 'addStoryEventAction', triggerType: 'touch', instanceId: 'door' };
		const scene = {
			map: { id: 'a' },
			NPCs: [
				{ inGameCharacterId: 'guard', x: 5, y: 6 },
				{ x: 1, y: 1 }
			],
			inMapStoryEvents: [{ instanceId: 'door', actionParams: params, playCount: 2 }, { playCount: 1 }]
		};
		const snapshot = await sceneSnapshots.snapshotScene(scene);
		expect(snapshot).toEqual(takeSnapshot(scene, get(inGameCharacters)));
		expect(snapshot).toEqual({
			mapId: 'a',
			spawnedNPCs: [
				{ inGameCharacterId: 'guard', characterId: 'char-guard', x: 5, y: 6 },
				{ inGameCharacterId: '', characterId: '', x: 1, y: 1 }
			],
			activeStoryEvents: [{ instanceId: 'door', actionParams: params, playCount: 2 }],
			removedStoryEventInstanceIds: []
		});
		expect(snapshot.activeStoryEvents[0].actionParams).not.toBe(params);
		expect(sceneSnapshots.getAll()).toEqual({ a: snapshot });
		sceneSnapshots.loadAll(undefined);
		expect(sceneSnapshots.has('a')).toBe(false);
	});

	it('offer saving only with a map shown and nothing running', () => {
		expect(get(canSave)).toBe(false);
		activeMapId.set('a');
		expect(get(canSave)).toBe(true);
		actionsRunning.set(true);
		expect(get(canSave)).toBe(false);
		actionsRunning.set(false);
	});
});
