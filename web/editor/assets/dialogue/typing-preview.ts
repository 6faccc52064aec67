// Types a sample sentence with a sound profile's pool, as the game's typewriter would. Each start
// or stop begins a new run, so a decode that lands after a newer run (or after disposal) is dropped.
import { createTypingSoundPlayer } from '../../../engine/logic/typing-sounds';
import type { AudioRecord, DialogueSoundProfile } from '../../../story/types';
import { NewestRun } from '../newest-run';

export type PreviewPhase = 'idle' | 'loading' | 'playing';

export const TYPING_TICK_MS = 24;

export interface TypingPreviewDeps {
	context(): Promise<AudioContext>;
	/** The bytes of an audio asset key. */
	load(key: string): Promise<ArrayBuffer>;
	onPhase(phase: PreviewPhase): void;
}

export class TypingPreview {
	private readonly buffers = new Map<string, AudioBuffer>();
	private readonly sources = new Set<AudioBufferSourceNode>();
	private readonly runs = new NewestRun();
	private timer: ReturnType<typeof setInterval> | null = null;
	private phase: PreviewPhase = 'idle';

	constructor(private readonly deps: TypingPreviewDeps) {}

	get playing() {
		return this.phase === 'playing';
	}

	private setPhase(phase: PreviewPhase) {
		this.phase = phase;
		this.deps.onPhase(phase);
	}

	async start(profile: Partial<DialogueSoundProfile>, catalog: readonly AudioRecord[], sampleText: string): Promise<void> {
		this.stop();
		const chooser = createTypingSoundPlayer(profile);
		const pool = chooser.profile.audioIds;
		if (pool.length === 0) return;
		const run = this.runs.begin();
		this.setPhase('loading');
		let context: AudioContext;
		let decoded: Map<string, AudioBuffer>;
		try {
			context = await this.deps.context();
			decoded = await this.decodePool(context, pool, catalog, run);
		} catch (error) {
			console.error('Dialogue sound preview failed:', error);
			if (this.runs.isCurrent(run)) this.setPhase('idle');
			return;
		}
		if (!this.runs.isCurrent(run)) return;
		if (decoded.size === 0) return this.setPhase('idle');
		this.setPhase('playing');
		const characters = [...sampleText];
		const { volume, stopPreviousSource } = chooser.profile;
		let next = 0;
		this.timer = setInterval(() => {
			if (next >= characters.length) return this.stop();
			const clip = chooser.processCharacter(characters[next++]);
			const buffer = clip && decoded.get(clip.audioId);
			if (!clip || !buffer) return;
			if (stopPreviousSource) this.stopSources();
			this.play(context, buffer, clip.pitch, volume);
		}, TYPING_TICK_MS);
	}

	/** Buffers of the pool's audio, each decoded once per file; audio that fails is left out. */
	private async decodePool(context: AudioContext, pool: readonly string[], catalog: readonly AudioRecord[], run: number) {
		const decoded = new Map<string, AudioBuffer>();
		await Promise.all(
			pool.map(async (id) => {
				const key = catalog.find((a) => a.id === id)?.key;
				if (!key) return;
				const cacheKey = `${id}\n${key}`;
				let buffer = this.buffers.get(cacheKey);
				if (!buffer) {
					try {
						buffer = await context.decodeAudioData(await this.deps.load(key));
					} catch (error) {
						console.warn(`Dialogue sound preview skipped audio ${id}:`, error);
						return;
					}
					if (!this.runs.isCurrent(run)) return;
					this.buffers.set(cacheKey, buffer);
				}
				decoded.set(id, buffer);
			})
		);
		return decoded;
	}

	private play(context: AudioContext, buffer: AudioBuffer, pitch: number, volume: number) {
		const source = context.createBufferSource();
		source.buffer = buffer;
		source.playbackRate.value = pitch;
		const gain = context.createGain();
		gain.gain.value = volume;
		source.connect(gain).connect(context.destination);
		source.onended = () => {
			this.sources.delete(source);
			source.disconnect();
			gain.disconnect();
		};
		this.sources.add(source);
		source.start();
	}

	private stopSources() {
		for (const source of this.sources) {
			try {
				source.stop();
			} catch {
				// Already stopped.
			}
			source.disconnect();
		}
		this.sources.clear();
	}

	stop(): void {
		this.runs.begin();
		if (this.timer !== null) clearInterval(this.timer);
		this.timer = null;
		this.stopSources();
		if (this.phase !== 'idle') this.setPhase('idle');
	}

	/** Stops and lets go of every buffer; the shared context stays open for other previews. */
	dispose(): void {
		this.stop();
		this.buffers.clear();
	}
}
