// Edits of a speaker's portraits and sound profiles that change more than the speaker: the media a
// portrait leaves behind, the audio a profile's pool held. Each is one step from a story to the
// next, so the speaker's change and its clean-up land in the store together.
import { isAssetUsedByPortrait, withoutAudio } from '../../../story/assets';
import { defaultAnimationConfig } from '../../../story/defaults';
import { makeId } from '../../../story/ids';
import type {
	AnimationRecord,
	DialogueSoundProfile,
	ImageRecord,
	PortraitRecord,
	PortraitSourceType,
	StoryDocument
} from '../../../story/types';
import { findOwner, withOwner, type OwnerRef } from '../key-rename';

type PortraitOwner = { portraits?: PortraitRecord[] };
type ProfileOwner = { dialogueSoundProfiles?: DialogueSoundProfile[] };

/** What an uploaded portrait file is called: its file name, else the portrait's, else a default. */
export const portraitMediaName = (fileName: string, portrait: Pick<PortraitRecord, 'name'>) =>
	fileName.trim() || portrait.name?.trim() || 'Dialogue portrait';

/** A hidden animation for a new portrait strip, keeping the frame settings of the strip it replaces. */
export function portraitAnimation(id: string, key: string, name: string, current?: Partial<AnimationRecord>): AnimationRecord {
	const setting = (field: 'frameWidth' | 'frameHeight' | 'frameRate' | 'margin' | 'spacing') =>
		typeof current?.[field] === 'number' ? current[field] : defaultAnimationConfig[field];
	return {
		id,
		name,
		url: key,
		frameWidth: setting('frameWidth'),
		frameHeight: setting('frameHeight'),
		frameRate: setting('frameRate'),
		margin: setting('margin'),
		spacing: setting('spacing'),
		hidden: true
	};
}

/**
 * Removes a portrait's former media once no portrait of the player or any character refers to it,
 * and only when it is hidden: visible library assets are the author's, never removed here.
 */
export function cleanupPortraitMedia(story: StoryDocument, assetId: string | null, sourceType: string): StoryDocument {
	if (!assetId || isAssetUsedByPortrait(story, assetId)) return story;
	const list = sourceType === 'animated' ? 'animations' : 'images';
	const records = (story[list] ?? []) as (AnimationRecord | ImageRecord)[];
	if (!records.some((r) => r.id === assetId && r.hidden === true)) return story;
	return { ...story, [list]: records.filter((r) => r.id !== assetId) };
}

const findPortrait = (story: StoryDocument, owner: OwnerRef, portraitId: string) =>
	findOwner(story, owner)?.portraits?.find((p) => p.id === portraitId);

const changePortrait = (story: StoryDocument, owner: OwnerRef, portraitId: string, change: (p: PortraitRecord) => PortraitRecord) =>
	withOwner<PortraitOwner>(story, owner, (o) => ({
		...o,
		portraits: (o.portraits ?? []).map((p) => (p.id === portraitId ? change(p) : p))
	}));

export function removePortrait(story: StoryDocument, owner: OwnerRef, portraitId: string): StoryDocument {
	const portrait = findPortrait(story, owner, portraitId);
	if (!portrait) return story;
	const without = withOwner<PortraitOwner>(story, owner, (o) => ({ ...o, portraits: (o.portraits ?? []).filter((p) => p.id !== portraitId) }));
	return cleanupPortraitMedia(without, portrait.assetId, portrait.sourceType);
}

/** Another source type empties the portrait; its former media is cleaned up. */
export function switchPortraitSource(story: StoryDocument, owner: OwnerRef, portraitId: string, sourceType: PortraitSourceType): StoryDocument {
	const portrait = findPortrait(story, owner, portraitId);
	if (!portrait || portrait.sourceType === sourceType) return story;
	const emptied = changePortrait(story, owner, portraitId, (p) => ({ ...p, sourceType, assetId: null }));
	return cleanupPortraitMedia(emptied, portrait.assetId, portrait.sourceType);
}

export interface PortraitUpload {
	key: string;
	/** The file's name without its extension. */
	fileName: string;
	sourceType: PortraitSourceType;
}

/** The uploaded file becomes the portrait's hidden image or strip; the former media is cleaned up. */
export function attachPortraitMedia(story: StoryDocument, owner: OwnerRef, portraitId: string, upload: PortraitUpload): StoryDocument {
	const portrait = findPortrait(story, owner, portraitId);
	if (!portrait) return story;
	const name = portraitMediaName(upload.fileName, portrait);
	let next: StoryDocument;
	let assetId: string;
	if (upload.sourceType === 'animated') {
		const animations = story.animations ?? [];
		const current = portrait.sourceType === 'animated' ? animations.find((a) => a.id === portrait.assetId) : undefined;
		const animation = portraitAnimation(makeId('animation', animations.map((a) => a.id)), upload.key, name, current);
		next = { ...story, animations: [...animations, animation] };
		assetId = animation.id;
	} else {
		const images = story.images ?? [];
		const image: ImageRecord = { id: makeId('image', images.map((i) => i.id)), name, url: upload.key, hidden: true };
		next = { ...story, images: [...images, image] };
		assetId = image.id;
	}
	next = changePortrait(next, owner, portraitId, (p) => ({ ...p, sourceType: upload.sourceType, assetId }));
	return cleanupPortraitMedia(next, portrait.assetId, portrait.sourceType);
}

const findProfile = (story: StoryDocument, owner: OwnerRef, profileId: string) =>
	findOwner(story, owner)?.dialogueSoundProfiles?.find((p) => p.id === profileId);

/** The profile goes, and with it every audio of its pool, from every other pool too. */
export function removeSoundProfile(story: StoryDocument, owner: OwnerRef, profileId: string): StoryDocument {
	const profile = findProfile(story, owner, profileId);
	if (!profile) return story;
	const without = withOwner<ProfileOwner>(story, owner, (o) => ({
		...o,
		dialogueSoundProfiles: (o.dialogueSoundProfiles ?? []).filter((p) => p.id !== profileId)
	}));
	return withoutAudio(without, profile.audioIds ?? []);
}
