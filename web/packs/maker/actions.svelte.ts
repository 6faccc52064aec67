// What the maker's buttons, drops and pastes do: save, import, reset and taking in a file.
import { getContext, setContext } from 'svelte';
import { errorText } from '$editor/assets/autotile-generation';
import type { InitialFile } from '$editor/assets/story-append';
import { toastStore } from '$lib/ui/toasts.svelte';
import { PACK_MAKER_FOLDER, writeLocalAsset } from '$story/assets';
import { buildPack, importPackIntoMaker } from '../builder';
import { assertPackFile, type PackCategory } from '../format';
import { packMakerStorage } from '$story/storage/maker-storage';
import type { ManifestAutosave } from './autosave';
import { SETTINGS_PAGE, type MakerPage, type PackMakerProject } from './project';
import { fileBaseName, fileRefusal, packFileNameOf } from './rules';
import { offerPackFile } from './save-file';
import { makerSearchQuery, type PackMakerState } from './state.svelte';

export interface MakerPageHooks {
	showSettings(): Promise<void>;
	openImport(file?: File): void;
	openCreate(category: PackCategory, initial?: InitialFile): void;
}

const toast = (message: string) => toastStore.add({ message });

export class MakerActions {
	saving = $state(false);
	importing = $state(false);
	private intaking = false;

	constructor(
		readonly maker: PackMakerState,
		private readonly autosave: ManifestAutosave,
		readonly hooks: MakerPageHooks
	) {}

	async savePack(): Promise<void> {
		if (this.saving) return;
		this.saving = true;
		try {
			const project = $state.snapshot(this.maker.project) as PackMakerProject;
			const { blob, warnings } = await buildPack(project);
			if (!(await offerPackFile(blob, packFileNameOf(project.meta.name)))) return;
			toast(warnings.length > 0 ? `Exported with ${warnings.length} warning(s). Missing files were skipped.` : 'Pack exported.');
		} catch (error) {
			toast(`Export failed: ${errorText(error)}`);
		} finally {
			this.saving = false;
		}
	}

	/** Replaces the working pack with a pack file; a failure is thrown for the dialog to show. */
	async importPack(file: File): Promise<void> {
		this.importing = true;
		try {
			// A pending edit lands first, so a failed import leaves the pack as the author last saw it.
			await this.autosave.flush();
			const manifest = await importPackIntoMaker(file);
			this.maker.applyManifest(manifest);
			makerSearchQuery.set('');
			await this.hooks.showSettings();
			toast('Project imported.');
		} finally {
			this.importing = false;
		}
	}

	/** Starts over: the stored files go too, then the empty manifest is stored. */
	async reset(): Promise<void> {
		await this.autosave.discard();
		await packMakerStorage.clearAll();
		this.maker.resetProject();
		await packMakerStorage.writeManifest(this.maker.toManifest());
	}

	/** A file dropped or pasted on a page; one at a time, later ones are ignored while it runs. */
	async intake(files: readonly File[], page: MakerPage | null, verb: 'Drop' | 'Paste'): Promise<void> {
		if (this.intaking || files.length === 0) return;
		this.intaking = true;
		try {
			if (files.length > 1) toast('Only the first file was used.');
			const file = files[0];
			if (page === SETTINGS_PAGE) {
				try {
					assertPackFile(file);
				} catch (error) {
					toast(errorText(error));
					return;
				}
				this.hooks.openImport(file);
				return;
			}
			if (page === null) {
				toast('Open an asset category before adding a file.');
				return;
			}
			const refusal = fileRefusal(page, file);
			if (refusal) {
				toast(refusal);
				return;
			}
			let key: string;
			try {
				key = await writeLocalAsset(PACK_MAKER_FOLDER, file);
			} catch (error) {
				toast(`${verb} failed: ${errorText(error)}`);
				return;
			}
			if (!key) {
				toast(`${verb} failed: Upload failed`);
				return;
			}
			this.hooks.openCreate(page, { assetKey: key, fileName: fileBaseName(file.name), mimeType: file.type });
		} finally {
			this.intaking = false;
		}
	}
}

const KEY = 'pack_maker';

export const setMakerActions = (actions: MakerActions) => setContext(KEY, actions);
export const makerActions = () => getContext<MakerActions>(KEY);
