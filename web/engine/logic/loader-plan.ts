// Everything a game loads, in order, under the cache keys the rest of the engine looks up.
import { fallbackAnimations } from '../../story/defaults';
import { resolvePortrait } from '../../story/portraits';
import { isSafeAssetKey } from '../../story/storage/names';
import type { AnimationRecord, StoryDocument } from '../../story/types';

export interface FrameLayout {
	frameWidth: number;
	frameHeight: number;
	margin: number;
	spacing: number;
}

export type LoadEntry =
	| { type: 'image'; key: string; url: string }
	| { type: 'spritesheet'; key: string; url: string; frames: FrameLayout }
	| { type: 'audio'; key: string; url: string };

export interface BuiltinImages {
	indicator: string;
	placeholder: string;
	fallbackTerrain: string;
	/** Fallback animation id -> strip URL. */
	fallbackAnimations: Record<string, string>;
}

export interface Skipped {
	type: LoadEntry['type'];
	key: string;
	reference: string;
}

export interface LoadPlan {
	entries: LoadEntry[];
	skipped: Skipped[];
	/** Animations to make once loading completes: fallbacks first, then the story's. */
	animations: { key: string; texture: string; frameRate: number }[];
}

const BUNDLED = /^(\.\/|\/)?_app\/immutable\//;
const EXPORTED = 'game-assets/';

/**
 * A loadable URL for a stored reference, or '' when it must not be loaded: only the project's
 * own files, pictures and sounds inlined as data: URLs, and files bundled with the front end load,
 * so no request ever goes to an address a story names.
 */
export function referenceUrl(reference: unknown, urlMap: Record<string, string>, standaloneBuild: boolean, kind: 'image' | 'audio'): string {
	if (typeof reference !== 'string' || reference === '') return '';
	const mapped = urlMap[reference];
	if (mapped) return mapped;
	if (reference.toLowerCase().startsWith(`data:${kind}/`)) return reference;
	if (BUNDLED.test(reference)) return reference;
	if (standaloneBuild && reference.startsWith(EXPORTED) && isSafeAssetKey(reference.slice(EXPORTED.length))) return reference;
	return '';
}

const size = (value: unknown) => (typeof value === 'number' && value > 0 ? value : 16);
const offset = (value: unknown) => (typeof value === 'number' && value > 0 ? value : 0);
const frames = (config: Partial<FrameLayout> | undefined): FrameLayout => ({
	frameWidth: size(config?.frameWidth),
	frameHeight: size(config?.frameHeight),
	margin: offset(config?.margin),
	spacing: offset(config?.spacing)
});

export function loaderPlan(story: StoryDocument, urlMap: Record<string, string>, standaloneBuild: boolean, builtins: BuiltinImages): LoadPlan {
	const entries: LoadEntry[] = [];
	const skipped: Skipped[] = [];
	const add = (type: LoadEntry['type'], key: string, reference: unknown, frameLayout?: FrameLayout, trusted = false) => {
		const url = trusted ? (typeof reference === 'string' ? reference : '') : referenceUrl(reference, urlMap, standaloneBuild, type === 'audio' ? 'audio' : 'image');
		if (!url) {
			skipped.push({ type, key, reference: String(reference ?? '') });
			return;
		}
		entries.push(type === 'spritesheet' ? { type, key, url, frames: frameLayout! } : { type, key, url });
	};

	add('image', 'FloatingIndicator', builtins.indicator, undefined, true);
	add('image', 'image-placeholder', builtins.placeholder, undefined, true);
	const animations: LoadPlan['animations'] = [];
	for (const animation of fallbackAnimations) {
		add('spritesheet', `${animation.id}frames`, builtins.fallbackAnimations[animation.id], frames(animation), true);
		animations.push({ key: animation.id, texture: `${animation.id}frames`, frameRate: animation.frameRate });
	}
	for (const animation of story.animations ?? ([] as AnimationRecord[])) {
		if (!animation.url) continue;
		add('spritesheet', `${animation.id}frames`, animation.url, frames(animation));
		animations.push({ key: animation.id, texture: `${animation.id}frames`, frameRate: animation.frameRate || 4 });
	}
	add('image', 'fallback-terrain', builtins.fallbackTerrain, undefined, true);
	add('image', 'fallback-tileset', builtins.fallbackTerrain, undefined, true);
	for (const terrain of story.terrains ?? []) add('image', terrain.id, terrain.autoTilesetSrc);
	for (const object of story.mapObjects ?? []) {
		if (object.type === 'animated') add('spritesheet', `${object.id}_frames`, object.src, frames(object.animationConfig));
		else add('image', object.id, object.src);
	}
	for (const tileset of story.terrainTilesets ?? []) add('image', tileset.id, tileset.src);
	for (const audio of story.audio ?? []) add('audio', audio.id, audio.key);
	for (const image of story.images ?? []) add('image', image.id, image.url);
	for (const owner of [story.player, ...(story.characters ?? [])]) {
		for (const portrait of owner?.portraits ?? []) {
			const src = resolvePortrait(story, portrait)?.src;
			if (src) add('image', portrait.id, src);
		}
	}
	return { entries, skipped, animations };
}
