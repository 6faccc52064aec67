// Opening the maker: the stored working pack, or an empty one stored at once. A manifest a reload
// left unsaved is newer than the stored one and wins. A stored manifest that cannot be read is kept
// aside and the maker goes on with an empty one, keeping the pack's files.
import { DamagedManifestError, type PackMakerStorage } from '$story/storage/maker-storage';
import { takeUnsavedManifest, UNSAVED_KEY } from './autosave';
import type { PackMakerState } from './state.svelte';

export async function loadMakerProject(
	maker: Pick<PackMakerState, 'applyManifest' | 'resetProject' | 'toManifest'>,
	storage: Pick<PackMakerStorage, 'ensure' | 'readManifest' | 'writeManifest' | 'setDamagedManifestAside'>,
	session?: Pick<Storage, 'getItem' | 'removeItem'>
): Promise<{ notice?: string }> {
	await storage.ensure();
	const unsaved = session ? takeUnsavedManifest(session) : null;
	if (unsaved !== null && session) {
		let applied = true;
		try {
			maker.applyManifest(unsaved);
		} catch {
			applied = false;
			session.removeItem(UNSAVED_KEY);
		}
		if (applied) {
			try {
				await storage.writeManifest(maker.toManifest());
				session.removeItem(UNSAVED_KEY);
			} catch (error) {
				console.error('Failed saving OPFS pack manifest:', error);
			}
			return {};
		}
	}
	let stored: unknown;
	try {
		stored = await storage.readManifest();
	} catch (error) {
		if (!(error instanceof DamagedManifestError)) throw error;
		await storage.setDamagedManifestAside();
		maker.resetProject();
		await storage.writeManifest(maker.toManifest());
		return { notice: `${error.message} The pack starts empty; its files were kept.` };
	}
	if (stored !== null) {
		maker.applyManifest(stored);
		return {};
	}
	maker.resetProject();
	await storage.writeManifest(maker.toManifest());
	return {};
}
