// Runs in a page before its scripts (pass it to `addInitScript`): notes in `window.qmTimes` when
// `window.game` is set or cleared and when the intro splash and the loading cover come and go.
export function watchOverlays() {
	const times = (window.qmTimes = { games: [], intro: [], cover: [] });
	let game = window.game ?? null;
	Object.defineProperty(window, 'game', {
		configurable: true,
		get: () => game,
		set(value) {
			times.games.push([performance.now(), value ? 'made' : 'gone']);
			game = value;
		}
	});
	const seen = { intro: false, cover: false };
	new MutationObserver(() => {
		const now = {
			intro: document.querySelector('[role="dialog"][aria-label="Intro"]') !== null,
			cover: document.querySelector('[data-testid="loading-cover"]') !== null
		};
		for (const kind of ['intro', 'cover'])
			if (now[kind] !== seen[kind]) {
				seen[kind] = now[kind];
				times[kind].push(performance.now());
			}
	}).observe(document, { childList: true, subtree: true });
}

/** When the first game of the page was made, from `window.qmTimes`. */
export const firstGameMade = (times) => times.games.find(([, what]) => what === 'made')?.[0] ?? null;
