// The game's one looping background track.

/** The part of a framework sound object the manager uses. */
export interface SoundLike {
	play(config?: { loop?: boolean }): unknown;
	stop(): unknown;
}

export class MusicManager {
	activeBgMusic: SoundLike | null = null;
	/** The audio id of the track playing, which a save stores; null after "Stop music". */
	activeBgMusicId: string | null = null;

	/** `lookup` finds the sound object the loading scene made for an audio id. */
	constructor(private readonly lookup: (audioId: string) => SoundLike | null) {}

	setBgMusic({ audioId }: { audioId: string }): void {
		const next = this.lookup(audioId);
		if (this.activeBgMusic && this.activeBgMusic !== next) this.activeBgMusic.stop();
		this.activeBgMusic = next;
		this.activeBgMusicId = next ? audioId : null;
		// Playing a sound that already plays starts it over.
		next?.play({ loop: true });
	}

	/** A save made after this names no music, so loading it does not start the stopped track again. */
	stopBgMusic(): void {
		this.activeBgMusic?.stop();
		this.activeBgMusicId = null;
	}
}
