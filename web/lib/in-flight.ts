// A fixed number of calls under way at once over a list of work, such as pieces crossing the bridge.

/**
 * Runs `work` for 0…count-1 with at most `width` running at once; the results in order. After the
 * first failure nothing new starts, and the failure is what this rejects with.
 */
export async function inFlight<T>(count: number, width: number, work: (index: number) => Promise<T>): Promise<T[]> {
	const results: T[] = new Array<T>(count);
	let next = 0;
	let failed = false;
	const lane = async () => {
		while (next < count && !failed) {
			const index = next++;
			try {
				results[index] = await work(index);
			} catch (error) {
				failed = true;
				throw error;
			}
		}
	};
	await Promise.all(Array.from({ length: Math.min(width, count) }, lane));
	return results;
}
