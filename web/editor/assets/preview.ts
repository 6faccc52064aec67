// What a list shows for an asset: a descriptor per record, built from the story, that the preview
// components draw. Records come from files on disk, so every field is checked before use.
import type { AssetEntry } from '$story/assets';
import type { AnimationRecord, AnimationSet, AudioRecord, AutotileRecord, CharacterRecord, ImageRecord, MapObjectRecord, PlayerRecord, TilesetRecord } from '$story/types';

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

const DEFAULT_FRAME = 16;
const DEFAULT_RATE = 4;

const positive = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value > 0;
const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

interface StripFields {
	url?: unknown;
	frameWidth?: unknown;
	frameHeight?: unknown;
	frameRate?: unknown;
}

/** The strip of any record with `url` and frame fields; null without a strip. */
export function animationOf(record: StripFields | null | undefined): StripAnimation | null {
	const src = text(record?.url);
	if (!src || !record) return null;
	const rate = record.frameRate;
	return {
		src,
		frameWidth: positive(record.frameWidth) ? record.frameWidth : DEFAULT_FRAME,
		frameHeight: positive(record.frameHeight) ? record.frameHeight : DEFAULT_FRAME,
		frameRate: typeof rate === 'number' && Number.isFinite(rate) ? rate : DEFAULT_RATE
	};
}

export function getMapObjectPreview(record: MapObjectRecord): AssetPreview {
	const icon = 'deployed_code';
	if (record.type === 'animated') {
		const config = (record.animationConfig ?? {}) as StripFields;
		return { type: 'animation', icon, animation: animationOf({ ...config, url: record.src }) };
	}
	return { type: 'image', icon, src: text(record.src) };
}

const SET_ORDER = ['down', 'left', 'right', 'up'] as const;

/** The first animation with a strip: the set's walks in the order down, left, right, up, then the character's own list. */
export function firstAnimationOf(
	animationSet: Partial<AnimationSet> | null | undefined,
	animationIds: readonly string[] | null | undefined,
	catalog: readonly AnimationRecord[] | null | undefined
): AnimationRecord | null {
	const byId = new Map((catalog ?? []).map((record) => [record.id, record]));
	const candidates = [...SET_ORDER.map((role) => animationSet?.[role]), ...(Array.isArray(animationIds) ? animationIds : [])];
	for (const id of candidates) {
		const record = typeof id === 'string' ? byId.get(id) : undefined;
		if (record && text(record.url)) return record;
	}
	return null;
}

export function getCharacterPreview(character: PlayerRecord | CharacterRecord, catalog: readonly AnimationRecord[] | undefined): AssetPreview {
	const first = firstAnimationOf(character?.animationSet, character?.animations, catalog);
	return first ? { type: 'animation', icon: 'group', animation: animationOf(first) } : { type: 'icon', icon: 'group' };
}

export function getAssetPreview(entry: AssetEntry, story: { animations?: AnimationRecord[] }): AssetPreview {
	const data = entry.data as unknown;
	switch (entry.category) {
		case 'Audio':
			return { type: 'audio', icon: 'graphic_eq', audioKey: text((data as AudioRecord).key) };
		case 'Animation':
			return { type: 'animation', icon: 'animation', animation: animationOf(data as AnimationRecord) };
		case 'Image':
			return { type: 'image', icon: 'image', src: text((data as ImageRecord).url) };
		case 'Tileset':
			return { type: 'image', icon: 'grid_view', src: text((data as TilesetRecord).src) };
		case 'Autotile': {
			const terrain = data as AutotileRecord;
			return {
				type: 'autotile',
				icon: 'terrain',
				src: text(terrain.terrainSrc),
				tileSize: positive(terrain.tileSize) ? terrain.tileSize : DEFAULT_FRAME,
				terrainMode: text(terrain.terrainMode) ?? 'wang'
			};
		}
		case 'Map object':
			return getMapObjectPreview(data as MapObjectRecord);
		case 'NPC':
		case 'Player':
			return getCharacterPreview(data as CharacterRecord, story.animations);
		case 'Dialogue layout':
			return { type: 'icon', icon: 'web' };
		case 'Choices layout':
			return { type: 'icon', icon: 'list_alt' };
	}
}

/** Whole frames in a strip of `naturalWidth`; a frame width of 0 or less counts as 1, and there is always one. */
export function stripFrameCount(naturalWidth: number, frameWidth: number): number {
	const width = frameWidth > 0 ? frameWidth : 1;
	return Math.max(1, Math.floor(naturalWidth / width) || 0);
}

/**
 * The box of a strip preview that fills its parent: the parent's width, no taller than the parent,
 * at least 1 px, the height following the frame's aspect ratio.
 */
export function filledStripBox(parentWidth: number, parentHeight: number, frameWidth: number, frameHeight: number): { width: number; height: number } {
	const fw = frameWidth > 0 ? frameWidth : 1;
	const fh = frameHeight > 0 ? frameHeight : 1;
	const width = Math.max(1, Math.min(parentWidth, (parentHeight * fw) / fh));
	return { width, height: (width * fh) / fw };
}

/** The box of a tile preview: sizes and counts floored and at least 1, a scale of 0 or less counting as 1. */
export function tilePreviewBox(frameWidth: number, frameHeight: number, cols: number, rows: number, scale: number) {
	const whole = (n: number) => Math.max(1, Math.floor(Number.isFinite(n) ? n : 1));
	const s = scale > 0 && Number.isFinite(scale) ? scale : 1;
	return { width: whole(frameWidth) * whole(cols) * s, height: whole(frameHeight) * whole(rows) * s, scale: s };
}

/** An autotile shows one tile of an "rpgmaker" source, a 3 × 3 block of any other. */
export const autotilePreviewTiles = (terrainMode: string) => (terrainMode === 'rpgmaker' ? 1 : 3);

/** A CSS `url("…")` value; quotes, backslashes and line breaks are escaped so a name can never end it. */
export const cssUrl = (url: string) => `url("${url.replace(/[\\"\n\r\f]/g, (c) => `\\${c.charCodeAt(0).toString(16)} `)}")`;

/** The mark of the elements (cards, rows, picker options, list items) whose hover plays the previews inside them. */
export const PREVIEW_CONTAINER_ATTRIBUTE = 'data-preview-container';
