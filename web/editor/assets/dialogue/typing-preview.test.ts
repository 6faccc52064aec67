import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createTypingSoundPlayer } from '../../../engine/logic/typing-sounds';
import { createDialogueSoundProfile } from '../../../story/defaults';
import { TYPING_TICK_MS, TypingPreview, type PreviewPhase } from './typing-preview';

interface FakeSource {
	buffer: unknown;
	playbackRate: { value: number };
	started: boolean;
	stopped: boolean;
}

function fakeContext(decode: (bytes: ArrayBuffer) => Promise<unknown> = async (bytes) => ({ bytes })) {
	const sources: FakeSource[] = [];
	const node = () => ({ connect: (next: unknown) => next, disconnect() {} });
	const context = {
		destination: {},
		decodeAudioData: decode,
		createGain: () => ({ ...node(), gain: { value: 1 } }),
		createBufferSource() {
			const source = {
				...node(),
				buffer: null,
				playbackRate: { value: 1 },
				started: false,
				stopped: false,
				onended: null as null | (() => void),
				start() {
					source.started = true;
				},
				stop() {
					source.stopped = true;
				}
			};
			sources.push(source);
			return source;
		}
	};
	return { context: context as unknown as AudioContext, sources };
}

const profile = (extra = {}) => ({ ...createDialogueSoundProfile('prof', 'P', 'p'), audioIds: ['a1', 'a2'], ...extra });
const catalog = [
	{ id: 'a1', name: 'a1', key: 'a1.wav' },
	{ id: 'a2', name: 'a2', key: 'a2.wav' }
];

describe('typing preview', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	function setUp(decode?: (bytes: ArrayBuffer) => Promise<unknown>) {
		const { context, sources } = fakeContext(decode);
		const phases: PreviewPhase[] = [];
		const preview = new TypingPreview({
			context: async () => context,
			load: async () => new ArrayBuffer(8),
			onPhase: (phase) => phases.push(phase)
		});
		return { preview, sources, phases };
	}

	it('"abcd" at interval 2 plays two sounds at the chooser\'s pitches, then ends idle', async () => {
		const { preview, sources, phases } = setUp();
		const settings = profile({ characterInterval: 2, minPitch: 0.5, maxPitch: 2 });
		await preview.start(settings, catalog, 'abcd');
		await vi.advanceTimersByTimeAsync(TYPING_TICK_MS * 6);
		const chooser = createTypingSoundPlayer(settings);
		const expected = [...'abcd'].map((c) => chooser.processCharacter(c)).filter((clip) => clip !== null);
		expect(sources.map((s) => s.playbackRate.value)).toEqual(expected.map((clip) => clip.pitch));
		expect(sources.every((s) => s.started)).toBe(true);
		expect(phases).toEqual(['loading', 'playing', 'idle']);
	});

	it('with stopPreviousSource each sound stops the one before', async () => {
		const { preview, sources } = setUp();
		await preview.start(profile({ stopPreviousSource: true }), catalog, 'abc');
		await vi.advanceTimersByTimeAsync(TYPING_TICK_MS * 3);
		expect(sources.map((s) => s.stopped)).toEqual([true, true, false]);
	});

	it('a pool that fails to decode ends idle without playing', async () => {
		const { preview, sources, phases } = setUp(() => Promise.reject(new Error('bad data')));
		const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
		await preview.start(profile(), catalog, 'abc');
		await vi.advanceTimersByTimeAsync(TYPING_TICK_MS * 4);
		expect(sources).toEqual([]);
		expect(phases).toEqual(['loading', 'idle']);
		warn.mockRestore();
	});

	it('a decode that lands after a stop plays nothing', async () => {
		let land: (value: unknown) => void = () => {};
		const { preview, sources } = setUp(() => new Promise((resolve) => (land = resolve)));
		const started = preview.start(profile({ audioIds: ['a1'] }), catalog, 'abc');
		await vi.advanceTimersByTimeAsync(0);
		preview.dispose();
		land({});
		await started;
		await vi.advanceTimersByTimeAsync(TYPING_TICK_MS * 4);
		expect(sources).toEqual([]);
		expect(preview.playing).toBe(false);
	});
});
