// The story's side of the portrait and sound profile components: each edit is one update of
// `storyStore` holding the speaker's change with its clean-up.
import { withoutAudio } from '../../../story/assets';
import { storyStore } from '../../../story/store';
import type { PortraitSourceType } from '../../../story/types';
import type { OwnerRef } from '../key-rename';
import { attachPortraitMedia, removePortrait, removeSoundProfile, switchPortraitSource, type PortraitUpload } from './owner-edits';

/** Portrait edits that change more than the portrait; without them the components use their callbacks. */
export interface PortraitEdits {
	removePortrait(portraitId: string): void;
	switchSource(portraitId: string, sourceType: PortraitSourceType): void;
	attachMedia(portraitId: string, upload: PortraitUpload): void;
}

/** Sound profile edits that delete audio; without them the components use their callbacks. */
export interface SoundProfileEdits {
	removeProfile(profileId: string): void;
	removePoolAudio(audioId: string): void;
}

export const storyPortraitEdits = (owner: OwnerRef): PortraitEdits => ({
	removePortrait: (id) => storyStore.update((story) => removePortrait(story, owner, id)),
	switchSource: (id, sourceType) => storyStore.update((story) => switchPortraitSource(story, owner, id, sourceType)),
	attachMedia: (id, upload) => storyStore.update((story) => attachPortraitMedia(story, owner, id, upload))
});

export const storySoundProfileEdits = (owner: OwnerRef): SoundProfileEdits => ({
	removeProfile: (id) => storyStore.update((story) => removeSoundProfile(story, owner, id)),
	removePoolAudio: (audioId) => storyStore.update((story) => withoutAudio(story, [audioId]))
});
