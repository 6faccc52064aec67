// The asset picker's rules: which story list a type names, the texts derived from its label, the
// options with their previews, the search, and the window of rows a long list draws.
import type { AnimationConfig, AnimationSet, AssetPackInfo, StoryDocument } from '../../story/types';

export type AssetKind = 'audio' | 'animation' | 'npc' | 'sprite' | 'tileset' | 'autotile' | 'map-object' | 'player';

export type AssetPreviewData =
	| { kind: 'audio'; key: string; icon: string }
	| { kind: 'animation'; url: string; config: AnimationConfig; icon: string }
	| { kind: 'image'; src: string; icon: string }
	| { kind: 'autotile'; src: string; tileSize: number; terrainMode: string; icon: string }
	| { kind: 'character'; animationId: string | null };

export interface AssetOption {
	id: string;
	name: string;
	hidden: boolean;
	preview: AssetPreviewData;
	metadata?: AssetPackInfo;
}

const KINDS: Record<string, AssetKind> = {
	image: 'sprite',
	sprite: 'sprite',
	'map-object': 'map-object',
	'map object': 'map-object',
	audio: 'audio',
	animation: 'animation',
	npc: 'npc',
	tileset: 'tileset',
	autotile: 'autotile',
	player: 'player'
};

export const normaliseAssetType = (assetType: string) => String(assetType ?? '').trim().toLowerCase().replaceAll('_', '-');

export const assetKindOf = (assetType: string): AssetKind | null => KINDS[normaliseAssetType(assetType)] ?? null;

const LABELS: Record<AssetKind, string> = {
	audio: 'Audio',
	animation: 'Animation',
	npc: 'NPC',
	sprite: 'Sprite',
	tileset: 'Tileset',
	autotile: 'Autotile',
	'map-object': 'Map Object',
	player: 'Player'
};

export function assetTypeLabel(assetType: string): string {
	const kind = assetKindOf(assetType);
	if (kind === 'sprite' && normaliseAssetType(assetType) === 'image') return 'Image';
	if (kind) return LABELS[kind];
	const text = String(assetType ?? '').trim();
	return text ? text[0].toUpperCase() + text.slice(1) : 'Asset';
}

export interface AssetPickerTexts {
	placeholder: string;
	searchPlaceholder: string;
	emptyMessage: string;
	createLabel: string;
}

export function assetPickerTexts(assetType: string, placeholder?: string): AssetPickerTexts {
	const label = assetTypeLabel(assetType);
	const lower = label.toLowerCase();
	return {
		placeholder: placeholder ?? `Select ${lower}...`,
		searchPlaceholder: `Search ${lower} assets...`,
		emptyMessage: `No ${lower} assets found.`,
		createLabel: `+ Create new ${label}`
	};
}

/** Every kind but the player and an unrecognised type has a wizard. */
export const canCreateKind = (kind: AssetKind | null): kind is Exclude<AssetKind, 'player'> => kind !== null && kind !== 'player';

const nameOr = (name: unknown, fallback: string) => (typeof name === 'string' && name !== '' ? name : fallback);

function characterAnimation(owner: { animationSet?: Partial<AnimationSet>; animations?: string[] } | undefined): string | null {
	const set = owner?.animationSet ?? {};
	return set.idleDown || set.down || owner?.animations?.[0] || null;
}

function allOptions(kind: AssetKind, story: StoryDocument): AssetOption[] {
	switch (kind) {
		case 'audio':
			return (story.audio ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled audio'),
				hidden: !!r.hidden,
				preview: { kind: 'audio', key: r.key, icon: 'graphic_eq' },
				metadata: r.metadata
			}));
		case 'animation':
			return (story.animations ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled animation'),
				hidden: !!r.hidden,
				preview: { kind: 'animation', url: r.url, config: r, icon: 'animation' },
				metadata: r.metadata
			}));
		case 'npc':
			return (story.characters ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled NPC'),
				hidden: false,
				preview: { kind: 'character', animationId: characterAnimation(r) },
				metadata: r.metadata
			}));
		case 'sprite':
			return (story.images ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled image'),
				hidden: !!r.hidden,
				preview: { kind: 'image', src: r.url, icon: 'image' },
				metadata: r.metadata
			}));
		case 'tileset':
			return (story.terrainTilesets ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled tileset'),
				hidden: false,
				preview: { kind: 'image', src: r.src, icon: 'grid_view' },
				metadata: r.metadata
			}));
		case 'autotile':
			return (story.terrains ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled autotile'),
				hidden: false,
				preview: {
					kind: 'autotile',
					src: r.terrainSrc,
					tileSize: typeof r.tileSize === 'number' && r.tileSize > 0 ? r.tileSize : 16,
					terrainMode: r.terrainMode || 'wang',
					icon: 'terrain'
				},
				metadata: r.metadata
			}));
		case 'map-object':
			return (story.mapObjects ?? []).map((r) => ({
				id: r.id,
				name: nameOr(r.name, 'Untitled map object'),
				hidden: false,
				preview: { kind: 'image', src: r.src, icon: 'deployed_code' },
				metadata: r.metadata
			}));
		case 'player':
			return [{ id: 'player', name: 'Player', hidden: false, preview: { kind: 'character', animationId: characterAnimation(story.player) } }];
	}
}

export interface OptionFilter {
	includeHidden?: boolean;
	filterIds?: readonly string[] | null;
}

export function assetOptions(assetType: string, story: StoryDocument, filter: OptionFilter = {}): AssetOption[] {
	const kind = assetKindOf(assetType);
	if (!kind) return [];
	let options = allOptions(kind, story);
	if (!filter.includeHidden) options = options.filter((option) => !option.hidden);
	if (filter.filterIds) {
		const keep = new Set(filter.filterIds);
		options = options.filter((option) => keep.has(option.id));
	}
	return options;
}

const holds = (text: unknown, query: string) => typeof text === 'string' && text.toLowerCase().includes(query);

/** Substring search over names, pack credits and, for animations, the names of their owners. */
export function searchAssetOptions(options: readonly AssetOption[], query: string, story: StoryDocument, assetType: string): AssetOption[] {
	const q = query.trim().toLowerCase();
	if (!q) return [...options];
	const animations = assetKindOf(assetType) === 'animation';
	return options.filter((option) => {
		if (holds(option.name, q) || holds(option.metadata?.packName, q) || holds(option.metadata?.author, q)) return true;
		if (!animations) return false;
		if ((story.characters ?? []).some((c) => (c.animations ?? []).includes(option.id) && holds(c.name, q))) return true;
		return (story.player?.animations ?? []).includes(option.id) && 'player'.includes(q);
	});
}

export const VIRTUAL_THRESHOLD = 100;
export const ROW_HEIGHT = 56;
const OVERSCAN = 4;
export const DEFAULT_VIEWPORT = 320;

/** The rows a virtual list draws for its scroll position: [start, end). */
export function virtualWindow(count: number, scrollTop: number, viewportHeight: number, rowHeight = ROW_HEIGHT): { start: number; end: number } {
	const start = Math.max(0, Math.floor(scrollTop / rowHeight) - OVERSCAN);
	const end = Math.min(count, start + Math.ceil(viewportHeight / rowHeight) + 2 * OVERSCAN);
	return { start, end };
}

/** The active option after an arrow key: one step with wrap-around, the first from none, none in an empty list. */
export function movedIndex(active: number, step: 1 | -1, count: number): number {
	if (count === 0) return -1;
	return active < 0 ? 0 : (active + step + count) % count;
}

/** The scrollTop that shows the row wholly, scrolling as little as needed. */
export function scrollToRow(index: number, scrollTop: number, viewportHeight: number): number {
	const top = index * ROW_HEIGHT;
	const bottom = top + ROW_HEIGHT;
	if (top < scrollTop) return top;
	if (bottom > scrollTop + viewportHeight) return bottom - viewportHeight;
	return scrollTop;
}
