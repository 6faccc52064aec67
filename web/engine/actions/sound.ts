// The "Music & sound" actions: a sound effect, and the game's background music.
import { ParameterType, waitForCompletionParam, type ActionDefinition } from './definitions';
import type { MusicManager } from './music';

interface SoundGame {
	sound?: {
		get(key: string): SoundObject | null;
		add(key: string): SoundObject;
	};
	musicManager?: MusicManager;
}

interface SoundObject {
	play(): unknown;
	once(event: 'complete' | 'stop', callback: () => void): unknown;
}

const audioParam = { label: 'Audio', description: 'Audio asset to play.', type: ParameterType.Audio, defaultValue: '', previewInActionsList: true };

function soundFor(game: SoundGame | null, key: string): SoundObject | null {
	try {
		return game?.sound?.get(key) ?? game?.sound?.add(key) ?? null;
	} catch {
		return null; // the audio did not load
	}
}

export const playSoundAction: ActionDefinition = {
	type: 'playSoundAction',
	name: 'Play sound',
	description: 'Play a sound effect.',
	meta: { category: 'Music & sound' },
	parameterDefs: {
		audioId: audioParam,
		waitForCompletion: waitForCompletionParam('Block until the sound finishes playing.')
	},
	execute(params, context) {
		const audioId = params.audioId as string | undefined;
		const sound = audioId ? soundFor(context.game as SoundGame | null, audioId) : null;
		if (!sound) return context.endAction();
		if (params.waitForCompletion === false) {
			context.endAction();
			sound.play();
			return;
		}
		// Ends on whichever comes first; endAction ignores the other.
		sound.once('complete', () => context.endAction());
		sound.once('stop', () => context.endAction());
		sound.play();
	}
};

export const setBackgroundMusicAction: ActionDefinition = {
	type: 'setBackgroundMusicAction',
	name: 'Set background music',
	description: 'Play background music on a loop.',
	meta: { category: 'Music & sound' },
	parameterDefs: { audioId: audioParam },
	execute(params, context) {
		const audioId = params.audioId as string | undefined;
		if (audioId) (context.game as SoundGame | null)?.musicManager?.setBgMusic({ audioId });
		context.endAction();
	}
};

export const stopBackgroundMusicAction: ActionDefinition = {
	type: 'stopBackgroundMusicAction',
	name: 'Stop music',
	description: 'Stop background music.',
	meta: { category: 'Music & sound' },
	parameterDefs: {},
	execute(_params, context) {
		(context.game as SoundGame | null)?.musicManager?.stopBgMusic();
		context.endAction();
	}
};
