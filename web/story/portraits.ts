// A portrait's media: its image or animation, or the shape stored before portraits named assets.
import type { AnimationConfig, PortraitRecord, StoryDocument } from './types';

export interface ResolvedPortrait {
	id: string;
	name: string;
	key: string;
	sourceType: string;
	assetId: string | null;
	src: string | null;
	animationConfig: Partial<AnimationConfig> | null;
}

export function resolvePortrait(story: StoryDocument, portrait: PortraitRecord | null | undefined): ResolvedPortrait | undefined {
	if (!portrait) return undefined;
	const base = {
		id: portrait.id,
		name: portrait.name,
		key: portrait.key,
		sourceType: portrait.sourceType,
		assetId: portrait.assetId ?? null
	};
	if (portrait.sourceType === 'animated') {
		const animation = (story.animations ?? []).find((a) => a.id === portrait.assetId);
		return {
			...base,
			src: animation?.url ?? portrait.src ?? null,
			animationConfig: animation ?? portrait.animationConfig ?? null
		};
	}
	const image = (story.images ?? []).find((i) => i.id === portrait.assetId);
	return { ...base, src: image?.url ?? portrait.src ?? null, animationConfig: null };
}

export const portraitSource = (story: StoryDocument, portrait: PortraitRecord | null | undefined) =>
	resolvePortrait(story, portrait)?.src ?? null;
