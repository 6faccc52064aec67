// The game's one looping background track.

/** The part of a framework sound object the manager uses. */
export interface SoundLike {
	play(config?: { loop?: boolean }): unknown;
	stop(): unknown;
}

export class MusicManager {
	activeBgMusic: SoundLike | null = null;

	/** `lookup` finds the sound object the loading scene made for an audio id. */
	constructor(private readonly lookup: (audioId: string) => SoundLike | null) {}

	setBgMusic({ audioId }: { audioId: string }): void {
		const next = this.lookup(audioId);
		if (this.activeBgMusic && this.activeBgMusic !== next) this.activeBgMusic.stop();
		this.activeBgMusic = next;
		// Playing a sound that already plays starts it over.
		next?.play({ loop: true });
	}

	/** The track stays the active one, so a save made now still names it. */
	stopBgMusic(): void {
		this.activeBgMusic?.stop();
	}
}
