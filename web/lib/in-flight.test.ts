import { describe, expect, it } from 'vitest';
import { SHARED_POOL_WIDTH, inFlight, pooled } from './in-flight';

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

describe('pooled', () => {
	it('keeps at most the shared width under way across callers and asks again while the host is busy', async () => {
		let running = 0;
		let most = 0;
		const refusals = new Map<number, number>([
			[3, 2],
			[7, 1]
		]);
		const waits: number[] = [];
		const results = await Promise.all(
			Array.from({ length: 3 * SHARED_POOL_WIDTH }, (_, i) =>
				pooled(
					async () => {
						most = Math.max(most, ++running);
						await tick();
						running--;
						const left = refusals.get(i) ?? 0;
						if (left > 0) {
							refusals.set(i, left - 1);
							throw 'busy: other reads hold 300 MB; ask again once they end';
						}
						return i;
					},
					async (ms) => {
						waits.push(ms);
					}
				)
			)
		);
		expect(results).toEqual(Array.from({ length: 3 * SHARED_POOL_WIDTH }, (_, i) => i));
		expect(most).toBe(SHARED_POOL_WIDTH);
		expect(waits.sort((a, b) => a - b)).toEqual([10, 10, 20]);
	});

	it('passes other failures on at once and frees its place', async () => {
		let calls = 0;
		await expect(
			pooled(async () => {
				calls++;
				throw new Error('failed to read a.png: Permission denied');
			})
		).rejects.toThrow('Permission denied');
		expect(calls).toBe(1);
		const all = await Promise.all(Array.from({ length: SHARED_POOL_WIDTH }, (_, i) => pooled(async () => i)));
		expect(all).toHaveLength(SHARED_POOL_WIDTH);
	});
});
