import { describe, expect, it } from 'vitest';
import { inFlight } from './in-flight';

const tick = () => new Promise((resolve) => setTimeout(resolve, 1));

describe('inFlight', () => {
	it.each([
		[0, 4],
		[3, 4],
		[10, 3],
		[7, 1]
	])('runs %i calls at most %i at once, results in order', async (count, width) => {
		let running = 0;
		let most = 0;
		const results = await inFlight(count, width, async (index) => {
			most = Math.max(most, ++running);
			await tick();
			running--;
			return index * 2;
		});
		expect(results).toEqual(Array.from({ length: count }, (_, i) => i * 2));
		expect(most).toBe(Math.min(width, count));
	});

	it('starts nothing new after a failure and rejects with it', async () => {
		const started: number[] = [];
		const run = inFlight(10, 2, async (index) => {
			started.push(index);
			if (index === 0) throw new Error('piece 0 failed');
			await tick();
			return index;
		});
		await expect(run).rejects.toThrow('piece 0 failed');
		await tick();
		await tick();
		expect(started).toEqual([0, 1]);
	});
});
