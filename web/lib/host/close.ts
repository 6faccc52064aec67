// The page's half of closing window "main" in the desktop host: before the window goes, the host
// calls the page's `__qmBeforeClose` and waits for its promise (at most 5 seconds), so work
// registered here, such as an autosave's pending write, is finished first.

type Finish = () => Promise<void>;

const pending = new Set<Finish>();
const HOOK = '__qmBeforeClose';

function finishAll(): Promise<void> {
	return Promise.allSettled([...pending].map(async (finish) => finish())).then(() => undefined);
}

/** Runs `finish` before the window closes; returns the function that stops it. */
export function finishBeforeClose(finish: Finish): () => void {
	(globalThis as Record<string, unknown>)[HOOK] ??= finishAll;
	pending.add(finish);
	return () => pending.delete(finish);
}
