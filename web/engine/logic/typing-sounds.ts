// Which clip a typed character plays, and at what pitch: picked by a hash of the profile and the
// character, so the same letter always sounds the same.
import type { DialogueSoundProfile } from '../../story/types';

export const DEFAULT_SILENT_CHARACTERS = '. , ! ? ; :';
const MIN_PITCH_FLOOR = 0.01;

/** A profile with every field a player reads, clamped. */
export type NormalizedSoundProfile = Pick<
	DialogueSoundProfile,
	'id' | 'audioIds' | 'characterInterval' | 'minPitch' | 'maxPitch' | 'volume' | 'stopPreviousSource' | 'skipSilentSpaces' | 'skipSilentNewLines' | 'silentCharacters'
>;

export interface TypingClip {
	audioId: string;
	pitch: number;
}

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const flag = (value: unknown, fallback: boolean) => (typeof value === 'boolean' ? value : fallback);

export function normalizeSoundProfile(profile: Partial<DialogueSoundProfile>): NormalizedSoundProfile {
	const min = finite(profile.minPitch) ? profile.minPitch : 1;
	const max = finite(profile.maxPitch) ? profile.maxPitch : min;
	const lower = Math.max(Math.min(min, max), MIN_PITCH_FLOOR);
	const interval = finite(profile.characterInterval) ? Math.trunc(profile.characterInterval) : 1;
	return {
		id: typeof profile.id === 'string' ? profile.id : '',
		audioIds: (Array.isArray(profile.audioIds) ? profile.audioIds : []).filter((id): id is string => typeof id === 'string' && id !== ''),
		characterInterval: Math.max(1, interval),
		minPitch: lower,
		maxPitch: Math.max(min, max, lower),
		volume: finite(profile.volume) ? Math.min(1, Math.max(0, profile.volume)) : 1,
		stopPreviousSource: flag(profile.stopPreviousSource, false),
		skipSilentSpaces: flag(profile.skipSilentSpaces, true),
		skipSilentNewLines: flag(profile.skipSilentNewLines, true),
		silentCharacters: typeof profile.silentCharacters === 'string' ? profile.silentCharacters : DEFAULT_SILENT_CHARACTERS
	};
}

/** 32-bit FNV-1a over whole code points (each XORed in as one value). */
export function fnv1a(text: string): number {
	let hash = 2166136261;
	for (const character of text) {
		hash ^= character.codePointAt(0)!;
		hash = Math.imul(hash, 16777619);
	}
	return hash >>> 0;
}

export interface TypingSoundPlayer {
	readonly profile: NormalizedSoundProfile;
	/** The clip one typed character plays, or null. */
	processCharacter(character: string): TypingClip | null;
	/** Sets how many sounding characters have been typed. */
	reset(count?: number): void;
	/** Whether the character makes a sound at all. */
	sounds(character: string): boolean;
}

export function createTypingSoundPlayer(profile: Partial<DialogueSoundProfile>): TypingSoundPlayer {
	const normalized = normalizeSoundProfile(profile);
	const silent = new Set(normalized.silentCharacters.split(' ').flatMap((part) => [...part]));
	let counter = 0;
	const sounds = (character: string) => {
		if (character === '') return false;
		if (character === ' ' && normalized.skipSilentSpaces) return false;
		if ((character === '\n' || character === '\r') && normalized.skipSilentNewLines) return false;
		return !silent.has(character);
	};
	return {
		profile: normalized,
		sounds,
		reset(count = 0) {
			counter = count;
		},
		processCharacter(character) {
			if (!sounds(character)) return null;
			counter++;
			if ((counter - 1) % normalized.characterInterval !== 0) return null;
			const { audioIds, id, minPitch, maxPitch } = normalized;
			if (audioIds.length === 0) return null;
			const audioId = audioIds[fnv1a(`${id}:${character}:audio`) % audioIds.length];
			const pitch = minPitch === maxPitch ? minPitch : minPitch + ((maxPitch - minPitch) * fnv1a(`${id}:${character}:pitch`)) / 4294967295;
			return { audioId, pitch };
		}
	};
}
