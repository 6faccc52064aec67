// What the pack browser lists: the browsable records of a pack, their search and categories, and
// the preview of each with files taken from the pack.
import type { AnimationRecord, CharacterRecord, MapObjectRecord } from '$story/types';
import type { PackCategory } from './format';
import { packFileUrl, packHasFile, type OpenPack, type PackEntry } from './open-pack';
import { animationOf, getCharacterPreview, getMapObjectPreview, type AssetPreview } from '$editor/assets/preview';

export const BROWSER_ORDER: readonly PackCategory[] = ['tilesets', 'autotiles', 'map-objects', 'npcs', 'images', 'animations', 'audio'];

export const PLURAL_LABEL: Record<PackCategory, string> = {
	tilesets: 'Tilesets',
	autotiles: 'Autotiles',
	'map-objects': 'Map objects',
	npcs: 'NPCs',
	images: 'Images',
	animations: 'Animations',
	audio: 'Audio'
};

export const SINGULAR_LABEL: Record<PackCategory, string> = {
	tilesets: 'Tileset',
	autotiles: 'Autotile',
	'map-objects': 'Object',
	npcs: 'NPC',
	images: 'Image',
	animations: 'Animation',
	audio: 'Audio'
};

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);

/** Every entry but hidden records and the animations and sounds NPCs use. */
export function browsableEntries(entries: readonly PackEntry[]): PackEntry[] {
	const npcs = entries.filter((e) => e.category === 'npcs').map((e) => e.data as unknown as CharacterRecord);
	const npcAnimations = new Set(npcs.flatMap((npc) => [...texts(npc.animations), ...texts(Object.values(npc.animationSet ?? {}))]));
	const npcSounds = new Set(npcs.flatMap((npc) => (npc.dialogueSoundProfiles ?? []).flatMap((p) => texts(p?.audioIds))));
	return entries.filter(
		(e) =>
			e.data.hidden !== true &&
			!(e.category === 'animations' && npcAnimations.has(e.id)) &&
			!(e.category === 'audio' && npcSounds.has(e.id))
	);
}

export type CategoryChoice = PackCategory | 'all';

export function filterEntries(entries: readonly PackEntry[], search: string, category: CategoryChoice): PackEntry[] {
	const needle = search.trim().toLowerCase();
	const matching = entries.filter((e) => (category === 'all' || e.category === category) && e.name.toLowerCase().includes(needle));
	if (category !== 'all') return matching;
	const rank = (e: PackEntry) => {
		const index = BROWSER_ORDER.indexOf(e.category);
		return index < 0 ? BROWSER_ORDER.length : index;
	};
	return matching.sort((a, b) => rank(a) - rank(b));
}

const positiveOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback);

/** The entry's preview; only the files it shows are read. */
export async function packEntryPreview(entry: PackEntry, pack: OpenPack): Promise<AssetPreview> {
	const url = async (reference: unknown) => (await packFileUrl(pack, reference)) || null;
	const data = entry.data;
	switch (entry.category) {
		case 'audio':
			return { type: 'audio', icon: 'graphic_eq', audioKey: await url(data.key) };
		case 'animations': {
			const src = await url(data.url);
			return { type: 'animation', icon: 'animation', animation: src ? animationOf({ ...data, url: src }) : null };
		}
		case 'images':
			return { type: 'image', icon: 'image', src: await url(data.url) };
		case 'tilesets':
			return { type: 'image', icon: 'grid_view', src: await url(data.src) };
		case 'autotiles':
			return {
				type: 'autotile',
				icon: 'terrain',
				src: await url(data.terrainSrc),
				tileSize: positiveOr(data.tileSize, 16),
				terrainMode: typeof data.terrainMode === 'string' ? data.terrainMode : 'wang'
			};
		case 'map-objects':
			return getMapObjectPreview({ ...(data as unknown as MapObjectRecord), src: (await url(data.src)) ?? '' });
		case 'npcs': {
			// Only the strip the card shows is read.
			const inPack = (pack.manifest.assets.animations as unknown as AnimationRecord[]).filter((a) => packHasFile(pack, a.url));
			const preview = getCharacterPreview(data as unknown as CharacterRecord, inPack);
			if (preview.type === 'animation' && preview.animation)
				preview.animation = { ...preview.animation, src: (await url(preview.animation.src)) ?? '' };
			return preview;
		}
	}
}
