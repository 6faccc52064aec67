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

/**
 * A gate that lets at most `width` tasks run at once, wherever they come from; the others wait in
 * the order they came. A finished task hands its place to the next one waiting.
 */
export function taskGate(width: number): <T>(task: () => Promise<T>) => Promise<T> {
	let running = 0;
	const waiting: (() => void)[] = [];
	return async (task) => {
		if (running < width) running += 1;
		else await new Promise<void>((resolve) => waiting.push(resolve));
		try {
			return await task();
		} finally {
			const next = waiting.shift();
			if (next) next();
			else running -= 1;
		}
	};
}
