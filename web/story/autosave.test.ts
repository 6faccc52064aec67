import { get } from 'svelte/store';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { saveStatus, startAutoSave, type AutoSave } from './autosave';
import { cloneDeep, defaultStory } from './defaults';
import type { StorageBackend, WriteStoryOptions } from './storage/backend';
import { useStorageBackend } from './storage/facade';
import { storyStore } from './store';
import type { StoryDocument } from './types';

/** Records each write; `hold` keeps writes pending until released. */
function recordingBackend() {
	const writes: { name: string; options?: WriteStoryOptions; started: number }[] = [];
	let inFlight = 0;
	let maxInFlight = 0;
	let pending: (() => void)[] = [];
	const state = { hold: false, fail: false };
	const backend = {
		async writeStoryData(_folder: string, story: StoryDocument, options?: WriteStoryOptions) {
			writes.push({ name: story.storyName, options, started: Date.now() });
			inFlight++;
			maxInFlight = Math.max(maxInFlight, inFlight);
			try {
				if (state.hold) await new Promise<void>((resolve) => pending.push(resolve));
				if (state.fail) throw new Error('disk full');
			} finally {
				inFlight--;
			}
		}
	} as unknown as StorageBackend;
	return {
		backend,
		writes,
		state,
		maxInFlight: () => maxInFlight,
		release() {
			const run = pending;
			pending = [];
			run.forEach((r) => r());
		}
	};
}

const rename = (name: string) => storyStore.update((s) => ({ ...s, storyName: name }));
let recorder: ReturnType<typeof recordingBackend>;
const running: AutoSave[] = [];
const start = (page?: EventTarget, unsaved = false) => {
	const autosave = startAutoSave('qm_00000000_x', page, { unsaved });
	running.push(autosave);
	return autosave;
};

beforeEach(() => {
	vi.useFakeTimers();
	vi.setSystemTime(0);
	vi.spyOn(console, 'log').mockImplementation(() => {});
	vi.spyOn(console, 'error').mockImplementation(() => {});
	storyStore.set(cloneDeep(defaultStory) as StoryDocument);
	saveStatus.set('idle');
	recorder = recordingBackend();
	useStorageBackend(recorder.backend);
});

afterEach(async () => {
	recorder.state.hold = false;
	recorder.release();
	await Promise.all(running.splice(0).map((a) => a.destroy()));
	useStorageBackend(null);
	vi.useRealTimers();
});

describe('autosave', () => {
	it('writes nothing for the document it starts with', async () => {
		const autosave = start();
		await vi.advanceTimersByTimeAsync(5000);
		expect(recorder.writes).toEqual([]);
		await autosave.destroy();
	});

	it('writes a burst at its first change and its last state after the cooldown', async () => {
		const autosave = start();
		for (let i = 1; i <= 10; i++) {
			rename(`edit ${i}`);
			await vi.advanceTimersByTimeAsync(30);
		}
		await vi.advanceTimersByTimeAsync(2000);
		expect(recorder.writes.map((w) => [w.name, w.started])).toEqual([
			['edit 1', 0],
			['edit 10', 1000]
		]);
		expect(recorder.writes.every((w) => w.options?.mustExist)).toBe(true);
		expect(get(saveStatus)).toBe('idle');
		await autosave.destroy();
	});

	it('writes a story the stored file does not hold yet once the cooldown has passed, with the edits made meanwhile', async () => {
		const autosave = start(undefined, true);
		await vi.advanceTimersByTimeAsync(500);
		rename('edited while opening');
		await vi.advanceTimersByTimeAsync(499);
		expect(recorder.writes).toEqual([]);
		await vi.advanceTimersByTimeAsync(1);
		await vi.advanceTimersByTimeAsync(5000);
		expect(recorder.writes.map((w) => [w.name, w.started])).toEqual([['edited while opening', 1000]]);
		await autosave.destroy();
	});

	it('writes a change that is still due when the project is left', async () => {
		const autosave = start();
		rename('first');
		await vi.advanceTimersByTimeAsync(100);
		rename('second');
		await vi.advanceTimersByTimeAsync(200);
		await autosave.destroy();
		expect(recorder.writes.map((w) => w.name)).toEqual(['first', 'second']);
		rename('after destroy');
		await vi.advanceTimersByTimeAsync(5000);
		expect(recorder.writes).toHaveLength(2);
	});

	it('never has two writes in flight on a slow back end and ends with the final state', async () => {
		recorder.state.hold = true;
		const autosave = start();
		rename('a');
		await vi.advanceTimersByTimeAsync(1500);
		rename('b');
		await vi.advanceTimersByTimeAsync(1500);
		rename('c');
		await vi.advanceTimersByTimeAsync(1500);
		expect(recorder.writes.map((w) => w.name)).toEqual(['a']);
		recorder.state.hold = false;
		recorder.release();
		await vi.advanceTimersByTimeAsync(3000);
		expect(recorder.maxInFlight()).toBe(1);
		expect(recorder.writes.map((w) => w.name)).toEqual(['a', 'c']);
		await autosave.destroy();
	});

	it('shows an error, retries with back-off, and returns to idle once a write succeeds', async () => {
		recorder.state.fail = true;
		const autosave = start();
		rename('lost?');
		await vi.advanceTimersByTimeAsync(10);
		expect(get(saveStatus)).toBe('error');
		await vi.advanceTimersByTimeAsync(2100);
		expect(recorder.writes).toHaveLength(2);
		recorder.state.fail = false;
		await vi.advanceTimersByTimeAsync(4100);
		expect(recorder.writes.map((w) => w.name)).toEqual(['lost?', 'lost?', 'lost?']);
		expect(get(saveStatus)).toBe('idle');
		await autosave.destroy();
	});

	it('stamps the written copy, not the document in the store', async () => {
		const autosave = start();
		const seen: StoryDocument[] = [];
		const unsubscribe = storyStore.subscribe((s) => seen.push(s));
		vi.setSystemTime(123456);
		rename('stamped');
		await vi.advanceTimersByTimeAsync(10);
		expect(get(storyStore).metadata.lastUpdated).toBeUndefined();
		expect(seen).toHaveLength(2);
		unsubscribe();
		await autosave.destroy();
	});

	it('finishes a write due in the cooldown when the host asks before closing, and answers at once when idle', async () => {
		const beforeClose = () => (globalThis as { __qmBeforeClose?: () => Promise<void> }).__qmBeforeClose!();
		const autosave = start();
		let answered = false;
		await beforeClose().then(() => (answered = true));
		expect(answered).toBe(true);
		recorder.state.hold = true;
		rename('one');
		await vi.advanceTimersByTimeAsync(50);
		rename('two');
		await vi.advanceTimersByTimeAsync(250);
		answered = false;
		const closing = beforeClose().then(() => (answered = true));
		await vi.advanceTimersByTimeAsync(0);
		expect(answered).toBe(false);
		recorder.state.hold = false;
		recorder.release();
		await vi.advanceTimersByTimeAsync(0);
		recorder.release();
		await closing;
		expect(recorder.writes.map((w) => [w.name, w.started])).toEqual([
			['one', 0],
			['two', 300]
		]);
		await autosave.destroy();
		rename('after destroy');
		await beforeClose();
		expect(recorder.writes).toHaveLength(2);
	});

	it('flushes a due write when the page is hidden', async () => {
		const page = new EventTarget();
		const autosave = start(page);
		rename('one');
		await vi.advanceTimersByTimeAsync(50);
		rename('two');
		page.dispatchEvent(new Event('pagehide'));
		await vi.advanceTimersByTimeAsync(10);
		expect(recorder.writes.map((w) => [w.name, w.started])).toEqual([
			['one', 0],
			['two', 50]
		]);
		await autosave.destroy();
	});
});
