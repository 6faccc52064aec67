// Stand-in for the asset library's preview descriptors until both meet: the same shapes and
// names, so the pack browser switches to the library's module by changing its imports only.
import type { AnimationRecord, CharacterRecord, MapObjectRecord } from '$story/types';

export interface StripAnimation {
	src: string;
	frameWidth: number;
	frameHeight: number;
	frameRate: number;
}

export type AssetPreview = { icon: string } & (
	| { type: 'audio'; audioKey: string | null }
	| { type: 'animation'; animation: StripAnimation | null }
	| { type: 'image'; src: string | null }
	| { type: 'autotile'; src: string | null; tileSize: number; terrainMode: string }
	| { type: 'icon' }
);

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);
const positive = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : fallback);

export function animationOf(record: { url?: unknown; frameWidth?: unknown; frameHeight?: unknown; frameRate?: unknown }): StripAnimation | null {
	const src = text(record.url);
	if (!src) return null;
	return { src, frameWidth: positive(record.frameWidth, 16), frameHeight: positive(record.frameHeight, 16), frameRate: positive(record.frameRate, 4) };
}

export function getMapObjectPreview(record: MapObjectRecord): AssetPreview {
	if (record.type === 'animated') return { type: 'animation', icon: 'deployed_code', animation: animationOf({ ...record.animationConfig, url: record.src }) };
	return { type: 'image', icon: 'deployed_code', src: text(record.src) };
}

export function getCharacterPreview(character: CharacterRecord, catalog: readonly AnimationRecord[]): AssetPreview {
	const byId = new Map(catalog.map((record) => [record.id, record]));
	const set = character.animationSet ?? {};
	const ids = [set.down, set.left, set.right, set.up, ...(Array.isArray(character.animations) ? character.animations : [])];
	const first = ids.map((id) => (typeof id === 'string' ? byId.get(id) : undefined)).find((record) => record && text(record.url));
	return first ? { type: 'animation', icon: 'group', animation: animationOf(first) } : { type: 'icon', icon: 'group' };
}
