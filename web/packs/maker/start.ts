// Opening the maker: the stored working pack, or an empty one stored at once. A manifest a reload
// left unsaved is newer than the stored one and wins.
import type { PackMakerStorage } from '$story/storage/maker-storage';
import { takeUnsavedManifest, UNSAVED_KEY } from './autosave';
import type { PackMakerState } from './state.svelte';

export async function loadMakerProject(
	maker: Pick<PackMakerState, 'applyManifest' | 'resetProject' | 'toManifest'>,
	storage: Pick<PackMakerStorage, 'ensure' | 'readManifest' | 'writeManifest'>,
	session?: Pick<Storage, 'getItem' | 'removeItem'>
): Promise<void> {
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
			return;
		}
	}
	const stored = await storage.readManifest();
	if (stored !== null) {
		maker.applyManifest(stored);
		return;
	}
	maker.resetProject();
	await storage.writeManifest(maker.toManifest());
}
