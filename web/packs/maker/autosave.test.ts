import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPackMakerStorage, MemoryFiles } from '$story/storage/maker-storage';
import { ManifestAutosave, UNSAVED_KEY } from './autosave';
import { emptyProject, toManifest } from './project';
import { loadMakerProject } from './start';
import { PackMakerState } from './state.svelte';

class Session {
	readonly items = new Map<string, string>();
	getItem = (key: string) => this.items.get(key) ?? null;
	setItem = (key: string, value: string) => void this.items.set(key, value);
	removeItem = (key: string) => void this.items.delete(key);
}

const named = (name: string) => toManifest({ ...emptyProject(), meta: { ...emptyProject().meta, name } });

describe('the manifest autosave', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	it('writes once, 450 ms after the last of a burst of edits', async () => {
		const write = vi.fn(async () => {});
		let name = 'a';
		const autosave = new ManifestAutosave({ write, manifest: () => named(name) });
		autosave.schedule();
		await vi.advanceTimersByTimeAsync(400);
		name = 'b';
		autosave.schedule();
		await vi.advanceTimersByTimeAsync(449);
		expect(write).not.toHaveBeenCalled();
		await vi.advanceTimersByTimeAsync(1);
		expect(write.mock.calls).toEqual([[named('b')]]);
	});

	it('writes a pending edit at once when flushed, and nothing when none is pending', async () => {
		const write = vi.fn(async () => {});
		const autosave = new ManifestAutosave({ write, manifest: () => named('left') });
		await autosave.flush();
		expect(write).not.toHaveBeenCalled();
		autosave.schedule();
		await autosave.flush();
		await vi.advanceTimersByTimeAsync(1000);
		expect(write.mock.calls).toEqual([[named('left')]]);
	});

	it('keeps a pending manifest in the session on unload until its write lands', async () => {
		const session = new Session();
		let land!: () => void;
		const write = vi.fn(() => new Promise<void>((resolve) => (land = resolve)));
		const autosave = new ManifestAutosave({ write, manifest: () => named('late'), session });
		autosave.schedule();
		autosave.unload();
		expect(JSON.parse(session.getItem(UNSAVED_KEY)!)).toEqual(named('late'));
		await vi.advanceTimersByTimeAsync(0);
		land();
		await autosave.flush();
		expect(session.getItem(UNSAVED_KEY)).toBeNull();
	});

	it('logs a failed write and goes on', async () => {
		const error = vi.spyOn(console, 'error').mockImplementation(() => {});
		const failure = new Error('disk full');
		const autosave = new ManifestAutosave({ write: () => Promise.reject(failure), manifest: () => named('x') });
		autosave.schedule();
		await autosave.flush();
		expect(error).toHaveBeenCalledWith('Failed saving OPFS pack manifest:', failure);
		error.mockRestore();
	});
});

describe('opening the maker', () => {
	it('stores the empty manifest at once the first time', async () => {
		const files = new MemoryFiles();
		const maker = new PackMakerState();
		await loadMakerProject(maker, createPackMakerStorage(files));
		expect(maker.ready).toBe(true);
		expect(JSON.parse(await files.files.get('pack.json')!.text())).toEqual(toManifest(emptyProject()));
	});

	it('prefers what a reload left unsaved, and writes it', async () => {
		const files = new MemoryFiles();
		const storage = createPackMakerStorage(files);
		await storage.writeManifest(named('stored'));
		const session = new Session();
		session.setItem(UNSAVED_KEY, JSON.stringify(named('unsaved')));
		const maker = new PackMakerState();
		await loadMakerProject(maker, storage, session);
		expect(maker.project.meta.name).toBe('unsaved');
		expect(await storage.readManifest()).toEqual(named('unsaved'));
		expect(session.items.size).toBe(0);
	});

	it('refuses a stored manifest of another version and writes nothing', async () => {
		const files = new MemoryFiles();
		const storage = createPackMakerStorage(files);
		await storage.writeManifest({ formatVersion: 3, name: 'future' });
		const before = await files.files.get('pack.json')!.text();
		const maker = new PackMakerState();
		await expect(loadMakerProject(maker, storage, new Session())).rejects.toThrow('Unsupported asset pack format version: 3');
		expect(maker.ready).toBe(false);
		expect(await files.files.get('pack.json')!.text()).toBe(before);
	});
});

/** Storage where a write or switch can be cut short, as leaving the page mid-write does. */
class CutFiles extends MemoryFiles {
	cut: 'write' | 'move' | null = null;
	override async write(segments: string[], data: Blob) {
		if (this.cut !== 'write') return super.write(segments, data);
		// The file exists, empty, before its bytes land.
		await super.write(segments, new Blob([]));
		throw new Error('left the page');
	}
	override async move(from: string[], to: string[]) {
		if (this.cut === 'move') throw new Error('left the page');
		return super.move(from, to);
	}
}

describe('a manifest write cut short', () => {
	it.each(['write', 'move'] as const)('leaves a whole manifest to read when cut at the %s', async (cut) => {
		const files = new CutFiles();
		const storage = createPackMakerStorage(files);
		await storage.writeManifest(named('before'));
		files.cut = cut;
		await expect(storage.writeManifest(named('after'))).rejects.toThrow('left the page');
		files.cut = null;
		expect(await storage.readManifest()).toEqual(named(cut === 'write' ? 'before' : 'after'));
		const maker = new PackMakerState();
		expect(await loadMakerProject(maker, storage)).toEqual({});
		expect(maker.project.meta.name).toBe(cut === 'write' ? 'before' : 'after');
	});

	it('cut in the very first save, lets the next visit start as a first one', async () => {
		const files = new CutFiles();
		files.cut = 'write';
		await expect(loadMakerProject(new PackMakerState(), createPackMakerStorage(files))).rejects.toThrow('left the page');
		files.cut = null;
		const maker = new PackMakerState();
		expect(await loadMakerProject(maker, createPackMakerStorage(files))).toEqual({});
		expect(maker.ready).toBe(true);
		expect(JSON.parse(await files.files.get('pack.json')!.text())).toEqual(toManifest(emptyProject()));
	});

	it.each([
		['empty', '', 'it is empty'],
		['torn', '{"formatVersion": 2, "na', 'JSON']
	])('an %s stored manifest is set aside and the maker goes on, keeping the files', async (_, text, reason) => {
		const files = new MemoryFiles();
		const storage = createPackMakerStorage(files);
		await storage.writeAsset('images/hero.png', new Uint8Array([1, 2, 3]));
		files.files.set('pack.json', new Blob([text]));
		const maker = new PackMakerState();
		const { notice } = await loadMakerProject(maker, storage);
		expect(notice).toMatch(/^The saved pack.json could not be read \(.*\)\. The pack starts empty; its files were kept\.$/);
		expect(notice).toContain(reason);
		expect(maker.ready).toBe(true);
		expect(await storage.readAsset('images/hero.png')).toEqual(new Uint8Array([1, 2, 3]));
		expect(await files.files.get('pack.json.damaged')!.text()).toBe(text);
		expect(await storage.readManifest()).toEqual(toManifest(emptyProject()));
		// The next visit opens as usual.
		expect(await loadMakerProject(new PackMakerState(), storage)).toEqual({});
	});
});
