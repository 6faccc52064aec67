// What a dialogue script's keys name: a portrait of the player or a character, and a typing-sound
// profile of the player, a character or a dialogue layout.
import { toKey } from '../../story/ids';
import { resolvePortrait, type ResolvedPortrait } from '../../story/portraits';
import type { DialogueSoundProfile, PortraitRecord, StoryDocument } from '../../story/types';
import type { PortraitRef, SoundRef } from './dialogue-script';

export const PLAYER_KEY = 'player';

type Owner = { portraits?: PortraitRecord[]; dialogueSoundProfiles?: DialogueSoundProfile[] };

function owner(story: StoryDocument, key: string): Owner | undefined {
	if (key === PLAYER_KEY) return story.player;
	return (story.characters ?? []).find((character) => character?.key === key);
}

export function findPortrait(story: StoryDocument, ref: PortraitRef | null | undefined): ResolvedPortrait | null {
	if (!ref) return null;
	const portrait = (owner(story, ref.characterKey)?.portraits ?? []).find((p) => p?.key === ref.portraitKey);
	return resolvePortrait(story, portrait) ?? null;
}

export function findSoundProfile(story: StoryDocument, ref: SoundRef | null | undefined): DialogueSoundProfile | null {
	if (!ref) return null;
	const byKey = (list: DialogueSoundProfile[] | undefined) => (list ?? []).find((profile) => profile?.key === ref.profileKey);
	const own = byKey(owner(story, ref.ownerKey)?.dialogueSoundProfiles);
	if (own || ref.ownerKey === PLAYER_KEY) return own ?? null;
	const layout = (story.gameUI?.dialogLayouts ?? []).find((l) => (l?.key || toKey(String(l?.name ?? ''))) === ref.ownerKey);
	return byKey(layout?.dialogueSoundProfiles) ?? null;
}
