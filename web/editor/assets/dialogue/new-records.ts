// New portraits and sound profiles, and what a profile editor starts from.
import { DEFAULT_SILENT_CHARACTERS } from '../../../engine/logic/typing-sounds';
import { makeId, toKey } from '../../../story/ids';
import { createDialogueSoundProfile, createPortrait } from '../../../story/defaults';
import type { DialogueSoundProfile, PortraitRecord } from '../../../story/types';

/** The next portrait of an owner: numbered by count, so its key may repeat a sibling's. */
export function nextPortrait(existing: readonly PortraitRecord[]): PortraitRecord {
	const name = `Portrait ${existing.length + 1}`;
	return createPortrait(makeId('portrait', existing.map((p) => p.id)), name, toKey(name));
}

export const SAMPLE_DIALOGUE = 'This is a sample dialogue line for testing typing sounds.';

/** The next profile of an owner that has `existing`: a fresh id, numbered name and key. */
export function nextSoundProfile(existing: readonly DialogueSoundProfile[]): DialogueSoundProfile {
	const taken = existing.map((p) => p.id);
	let id: string;
	do id = `dialogue-sound-${makeId('dialogue-sound')}`;
	while (taken.includes(id));
	const number = existing.length + 1;
	return createDialogueSoundProfile(id, `Sound Profile ${number}`, toKey(`Sound ${number}`));
}

/** A profile stored before these fields existed gets them, as the game reads it. */
export function withSilenceDefaults(profile: DialogueSoundProfile): DialogueSoundProfile | null {
	const missing = (field: keyof DialogueSoundProfile) => profile[field] === undefined;
	if (!missing('skipSilentSpaces') && !missing('skipSilentNewLines') && !missing('silentCharacters')) return null;
	return {
		...profile,
		skipSilentSpaces: profile.skipSilentSpaces ?? true,
		skipSilentNewLines: profile.skipSilentNewLines ?? true,
		silentCharacters: profile.silentCharacters ?? DEFAULT_SILENT_CHARACTERS
	};
}
