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

/** The host refuses work it cannot hold yet with a text that starts so; asked again later, it takes it. */
export const isHostBusy = (error: unknown) => /^busy:/.test(error instanceof Error ? error.message : String(error));

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Bulk reads under way at once in the whole page, whoever asks for them. */
export const SHARED_POOL_WIDTH = 8;

const waiting: (() => void)[] = [];
let running = 0;

async function slot(): Promise<void> {
	if (running < SHARED_POOL_WIDTH) {
		running++;
		return;
	}
	// The finishing task hands its place straight over, so `running` never drops in between.
	await new Promise<void>((resolve) => waiting.push(resolve));
}

function release(): void {
	const next = waiting.shift();
	if (next) next();
	else running--;
}

/** Runs `work`, asking again after a growing pause for as long as the host answers that it is busy. */
export async function whileBusy<T>(work: () => Promise<T>, wait: (ms: number) => Promise<void> = pause): Promise<T> {
	for (let delay = 10; ; delay = Math.min(delay * 2, 500)) {
		try {
			return await work();
		} catch (error) {
			if (!isHostBusy(error)) throw error;
		}
		await wait(delay);
	}
}

/**
 * Runs `work` in the page's shared pool of bulk reads, waiting out a busy host as `whileBusy` does.
 * Work given here must not itself wait for the pool.
 */
export async function pooled<T>(work: () => Promise<T>, wait: (ms: number) => Promise<void> = pause): Promise<T> {
	await slot();
	try {
		return await whileBusy(work, wait);
	} finally {
		release();
	}
}
