// The asset library's rules: which category and asset a path names, what the page does to follow
// it, the searchable catalogue, and the new layout records its "+ Create" adds.
import { categoryOfSlug, slugOfCategory, type AssetCategory, type AssetEntry } from '../../story/assets';
import { createChoicesLayout, createDialogueLayout } from '../../story/defaults';
import { makeId } from '../../story/ids';
import type { StoryDocument } from '../../story/types';
import type { AssetKind } from './asset-picker-options';
import { matchesNormalised } from './fuzzy-match';

export const categoryTitles: Readonly<Record<AssetCategory, string>> = Object.freeze({
	Animation: 'Animations',
	Image: 'Images',
	Audio: 'Audio',
	Tileset: 'Tilesets',
	Autotile: 'Autotiles',
	'Map object': 'Map objects',
	Player: 'Player',
	NPC: 'NPCs',
	'Dialogue layout': 'Dialogue layouts',
	'Choices layout': 'Choices layouts'
});

export const libraryTitle = (category: AssetCategory | null) => (category ? categoryTitles[category] : 'All assets');

export interface LibraryPath {
	category: AssetCategory | null;
	id: string | null;
}

const decoded = (segment: string | undefined) => {
	if (!segment) return null;
	try {
		return decodeURIComponent(segment);
	} catch {
		return null;
	}
};

/**
 * The category and asset id a location path names under the library's base path. Each segment is
 * decoded exactly once; a malformed one names nothing, so the page falls back to the list.
 */
export function parseLibraryPath(pathname: string, assetsBase: string): LibraryPath {
	if (pathname !== assetsBase && !pathname.startsWith(`${assetsBase}/`)) return { category: null, id: null };
	const [slug, id] = pathname.slice(assetsBase.length).split('/').filter((segment) => segment !== '');
	const category = categoryOfSlug(decoded(slug)) ?? null;
	return { category, id: category ? decoded(id) : null };
}

export const libraryUrl = (assetsBase: string, category: AssetCategory) => `${assetsBase}/${slugOfCategory(category)}`;

export const assetUrl = (assetsBase: string, entry: Pick<AssetEntry, 'category' | 'id'>) =>
	`${libraryUrl(assetsBase, entry.category)}/${encodeURIComponent(entry.id)}`;

export interface LibrarySync {
	category: AssetCategory | null;
	/** The entry to show, or null for the list. */
	asset: AssetEntry | null;
	/** Where to go, replacing the history entry, when the path names no category and none is chosen. */
	redirect: AssetCategory | null;
}

/** What the page shows for a path, given the current selection and the catalogue (no hidden entries). */
export function syncLibrary(path: LibraryPath, selected: AssetCategory | null, current: AssetEntry | null, catalogue: readonly AssetEntry[]): LibrarySync {
	if (!path.category) {
		if (selected === null) return { category: 'Animation', asset: null, redirect: 'Animation' };
		return { category: selected, asset: null, redirect: null };
	}
	if (!path.id) return { category: path.category, asset: null, redirect: null };
	if (current && current.category === path.category && current.id === path.id && catalogue.includes(current))
		return { category: path.category, asset: current, redirect: null };
	const found = catalogue.find((entry) => entry.category === path.category && entry.id === path.id) ?? null;
	return { category: path.category, asset: found, redirect: null };
}

export interface IndexedEntry {
	entry: AssetEntry;
	/** Name, pack name and author, trimmed and lower-cased once per catalogue. */
	fields: string[];
}

const normalised = (text: unknown) => (typeof text === 'string' ? text.trim().toLowerCase() : '');

/** The catalogue with its search fields prepared, so a keystroke only compares. */
export function indexCatalogue(catalogue: readonly AssetEntry[]): IndexedEntry[] {
	return catalogue.map((entry) => {
		const metadata = (entry.data as { metadata?: unknown }).metadata;
		const pack = typeof metadata === 'object' && metadata !== null ? (metadata as { packName?: unknown; author?: unknown }) : {};
		const fields = [entry.name, pack.packName, pack.author].map(normalised).filter((field) => field !== '');
		return { entry, fields };
	});
}

/** The entries of a category (every one for none) that the search finds by name, pack name or author. */
export function filterLibrary(index: readonly IndexedEntry[], category: AssetCategory | null, query: string): AssetEntry[] {
	const wanted = query.trim().toLowerCase();
	const result: AssetEntry[] = [];
	for (const { entry, fields } of index) {
		if (category && entry.category !== category) continue;
		if (wanted !== '' && !fields.some((field) => matchesNormalised(field, wanted))) continue;
		result.push(entry);
	}
	return result;
}

export type LayoutCategory = 'Dialogue layout' | 'Choices layout';

/** The story with one more layout of the kind, the default set only when none was; and the new id. */
export function addLayout(story: StoryDocument, category: LayoutCategory): { story: StoryDocument; id: string } {
	const dialogue = category === 'Dialogue layout';
	const list = dialogue ? 'dialogLayouts' : 'choiceLayouts';
	const defaultKey = dialogue ? 'defaultDialogLayoutId' : 'defaultChoiceLayoutId';
	const layouts = (story.gameUI?.[list] ?? []) as { id: string }[];
	const id = makeId('layout', layouts.map((layout) => layout.id), 16);
	const name = `${dialogue ? 'Dialogue Layout' : 'Choices Layout'} ${layouts.length + 1}`;
	const record = dialogue ? createDialogueLayout(id, name) : createChoicesLayout(id, name);
	const currentDefault = story.gameUI?.[defaultKey];
	return {
		id,
		story: {
			...story,
			gameUI: { ...story.gameUI, [list]: [...layouts, record], [defaultKey]: currentDefault == null ? id : currentDefault }
		}
	};
}

export type LibraryCreate =
	| { wizard: Exclude<AssetKind, 'player'>; openCreated: boolean }
	| { layout: LayoutCategory }
	| null;

/** What "+ Create" does on a category's list: a wizard (with its library settings), a new layout, or nothing. */
export function libraryCreate(category: AssetCategory | null): LibraryCreate {
	switch (category) {
		case 'Animation':
			return { wizard: 'animation', openCreated: false };
		case 'Image':
			return { wizard: 'sprite', openCreated: true };
		case 'Audio':
			return { wizard: 'audio', openCreated: false };
		case 'NPC':
			return { wizard: 'npc', openCreated: false };
		case 'Tileset':
			return { wizard: 'tileset', openCreated: false };
		case 'Autotile':
			return { wizard: 'autotile', openCreated: false };
		case 'Map object':
			return { wizard: 'map-object', openCreated: false };
		case 'Dialogue layout':
		case 'Choices layout':
			return { layout: category };
		default:
			return null;
	}
}
