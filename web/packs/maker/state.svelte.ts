// The maker's one working pack for the page, and the page's own small stores.
import { writable } from 'svelte/store';
import { listOfCategory, type PackAssets, type PackCategory, type QmpackManifest } from '../format';
import {
	addAssetTo,
	collectionOf,
	emptyProject,
	entryOf,
	normalizeProject,
	projectOfManifest,
	removeAssetFrom,
	SETTINGS_PAGE,
	toManifest,
	type MakerEntry,
	type MakerMeta,
	type MakerPage,
	type PackMakerProject
} from './project';

export class PackMakerState {
	project = $state<PackMakerProject>(emptyProject());
	ready = $state(false);

	setProject(project: PackMakerProject): void {
		this.project = normalizeProject(project);
		this.ready = true;
	}

	resetProject(): void {
		this.setProject(emptyProject());
	}

	updateMeta(fields: Partial<MakerMeta>): void {
		Object.assign(this.project.meta, fields);
	}

	getCollection(category: PackCategory): { id: string }[] {
		return collectionOf(this.project, category);
	}

	setCollection(category: PackCategory, records: { id: string }[]): void {
		(this.project.assets as unknown as Record<string, unknown>)[listOfCategory(category)] = records;
	}

	getAssetsForCategory(category: PackCategory): MakerEntry[] {
		return this.getCollection(category).map((record) => entryOf(category, record));
	}

	getAsset(category: PackCategory, id: string): MakerEntry | null {
		const record = this.getCollection(category).find((r) => r.id === id);
		return record ? entryOf(category, record) : null;
	}

	addAsset(category: PackCategory): MakerEntry {
		return entryOf(category, addAssetTo<{ id: string }>(this.project, category));
	}

	removeAsset(category: PackCategory, id: string): void {
		removeAssetFrom(this.project, category, id);
	}

	toManifest(): QmpackManifest {
		return toManifest($state.snapshot(this.project) as PackMakerProject);
	}

	applyManifest(manifest: unknown): void {
		this.setProject(projectOfManifest(manifest));
	}

	/** A list of the project, typed by its name. */
	list<K extends keyof PackAssets>(name: K): PackAssets[K] {
		return this.project.assets[name];
	}
}

export const makerSelectedCategory = writable<MakerPage>(SETTINGS_PAGE);
export const makerSearchQuery = writable('');
export const makerViewMode = writable<'grid' | 'row'>('grid');
