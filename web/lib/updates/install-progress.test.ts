import { describe, expect, it } from 'vitest';
import { INITIAL_PROGRESS, reduceInstallProgress, stepFollower, unknownSizeLine, type UpdateEvent } from './install-progress';

const run = (events: UpdateEvent[]) => {
	const states = [];
	let state = INITIAL_PROGRESS;
	for (const event of events) states.push((state = reduceInstallProgress(state, event)));
	return states;
};

describe('install progress', () => {
	it('length 1000: chunks of 600, 600 and the end', () => {
		const states = run([
			{ event: 'Started', data: { contentLength: 1000 } },
			{ event: 'Progress', data: { chunkLength: 600 } },
			{ event: 'Progress', data: { chunkLength: 600 } },
			{ event: 'Finished' }
		]);
		expect(states.map((s) => s.percent)).toEqual([0, 60, 100, 100]);
		expect(states.map((s) => s.bytes?.downloadedBytes)).toEqual([0, 600, 1000, 1000]);
	});

	it('no length: bytes counted, percent unknown', () => {
		const states = run([{ event: 'Started', data: {} }, ...Array(13).fill({ event: 'Progress', data: { chunkLength: 100_000 } })]);
		const last = states.at(-1)!;
		expect(last.percent).toBeNull();
		expect(last.bytes).toEqual({ downloadedBytes: 1_300_000, totalBytes: null });
		expect(unknownSizeLine(last.bytes)).toBe('Downloading update... (1.2 / ? MB)');
	});

	it('ignores chunk fields that are not numbers', () => {
		const [, state] = run([
			{ event: 'Started', data: { contentLength: '1000' } },
			{ event: 'Progress', data: { chunkLength: 'x' } }
		]);
		expect(state).toMatchObject({ total: null, downloaded: 0, percent: null });
	});
});

describe('progress bar follower', () => {
	it.each([
		[0, 60],
		[60, 100],
		[100, 0],
		[40, 41]
	])('from %s to %s at 60 fps never passes its target and settles within 0.05', (from, target) => {
		let state = { shown: from, speed: 0 };
		let frames = 0;
		for (;;) {
			const step = stepFollower(state, target, 1 / 60);
			const passed = from < target ? step.shown > target : step.shown < target;
			expect(passed).toBe(false);
			state = step;
			frames++;
			if (step.settled) break;
			expect(frames).toBeLessThan(60 * 60);
		}
		expect(Math.abs(state.shown - target)).toBeLessThan(0.05);
	});

	it('a first step of 0 seconds moves nothing', () => {
		expect(stepFollower({ shown: 0, speed: 0 }, 50, 0)).toMatchObject({ shown: 0, speed: 0, settled: false });
	});
});
