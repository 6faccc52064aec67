import { describe, expect, it, vi } from 'vitest';
import type { SaveRecord } from '$engine/logic/save-record';
import { createLocalSlotStorage, type SaveSlotStorage } from '$engine/saves/slot-storage';
import { LOAD_REFUSED, SaveSlots, type SaveSlotsServices } from './save-slots.svelte';

function memoryStorage(): SaveSlotStorage {
	const items = new Map<string, string>();
	return createLocalSlotStorage(
		() => ({
			getItem: (key) => items.get(key) ?? null,
			setItem: (key, value) => void items.set(key, value),
			removeItem: (key) => void items.delete(key)
		}),
		() => 'story-1'
	);
}

function panel(overrides: Partial<SaveSlotsServices> = {}) {
	const storage = memoryStorage();
	let clock = 1_000;
	let ids = 0;
	const services: SaveSlotsServices = {
		storage: () => storage,
		buildRecord: async (slotId, label): Promise<SaveRecord> => ({
			version: 1,
			storyId: 'story-1',
			timestamp: (clock += 1000),
			slotId,
			label,
			activeMapId: 'map-1',
			playerPosition: { x: 1, y: 2 },
			variables: [],
			activeBgMusicId: null,
			mapSnapshots: {}
		}),
		loadGame: async () => true,
		canSave: () => true,
		now: () => new Date(2026, 11, 17, 9, 30, 5),
		newSlotId: () => `slot-${++ids}`,
		...overrides
	};
	vi.spyOn(console, 'error').mockImplementation(() => {});
	return { slots: new SaveSlots(services), storage };
}

describe('SaveSlots', () => {
	it('an empty name saves as "Save " and the local date and time; slots list newest first', async () => {
		const { slots } = panel();
		await slots.create();
		slots.newName = '  Before the bridge ';
		await slots.create();
		expect(slots.slots.map((s) => s.label)).toEqual(['Before the bridge', `Save ${new Date(2026, 11, 17, 9, 30, 5).toLocaleString()}`]);
		expect(slots.newName).toBe('');
	});

	it('a typed name is stored only when that slot is saved again', async () => {
		const { slots, storage } = panel();
		await slots.create();
		const [slot] = slots.slots;
		slots.typedNames[slot.slotId] = 'Renamed';
		await slots.refresh();
		expect((await storage.listSlots())[0].label).toBe(slot.label);
		expect(slots.typedNames[slot.slotId]).toBe('Renamed');
		await slots.overwrite(slot);
		expect((await storage.listSlots())[0].label).toBe('Renamed');
	});

	it('nothing is saved while saving is not possible', async () => {
		const { slots, storage } = panel({ canSave: () => false });
		await slots.create();
		expect(await storage.listSlots()).toEqual([]);
	});

	it('a second load while one runs is ignored', async () => {
		let finish: (loaded: boolean) => void = () => {};
		const loadGame = vi.fn(() => new Promise<boolean>((resolve) => (finish = resolve)));
		const { slots } = panel({ loadGame });
		const first = slots.load('slot-1');
		expect(await slots.load('slot-1')).toBe(false);
		finish(true);
		expect(await first).toBe(true);
		expect(loadGame).toHaveBeenCalledTimes(1);
		expect(slots.busy).toBe(false);
	});

	const refused = async (): Promise<boolean> => false;
	const failing = (message: string) => async (): Promise<never> => Promise.reject(new Error(message));
	const cases: [string, Partial<SaveSlotsServices>, (s: SaveSlots) => Promise<unknown>, string][] = [
		['a refused load', { loadGame: refused }, (s) => s.load('slot-1'), LOAD_REFUSED],
		['a throwing load', { loadGame: failing('disk gone') }, (s) => s.load('slot-1'), 'disk gone'],
		['a failed save', { buildRecord: failing('Cannot save: no active scene') }, (s) => s.create(), 'Cannot save: no active scene']
	];
	it.each(cases)('%s is shown and clears busy', async (_name, overrides, act, message) => {
		const { slots } = panel(overrides);
		await act(slots);
		expect(slots.error).toBe(message);
		expect(slots.busy).toBe(false);
	});

	it('a failed delete is shown and the slot stays listed', async () => {
		const { slots, storage } = panel();
		await slots.create();
		storage.delete = async () => Promise.reject(new Error('read-only'));
		await slots.remove(slots.slots[0].slotId);
		expect(slots.error).toBe('read-only');
		expect(slots.slots).toHaveLength(1);
	});
});
