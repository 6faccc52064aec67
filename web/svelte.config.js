import adapter from '@sveltejs/adapter-static';
import { vitePreprocess } from '@sveltejs/vite-plugin-svelte';

// One project, two outputs: the editor (served by the desktop host) and the player build that
// becomes "game-container.zip". The player is opened from any folder, so its paths are relative.
// The player has a route tree of its own ("play/routes": one page, its own small stylesheet) and
// no client hooks, so no editor route, style, font or analytics client reaches its bundle.
const player = process.env.PUBLIC_STANDALONE_GAME_CONTAINER === 'TRUE';

/** @type {import('@sveltejs/kit').Config} */
export default {
	preprocess: vitePreprocess(),
	kit: {
		adapter: adapter({
			pages: player ? '../build/player' : '../build/web',
			assets: player ? '../build/player' : '../build/web',
			fallback: player ? undefined : 'index.html',
			strict: !player
		}),
		paths: { relative: true },
		// The player's version is the date of its sources, so two builds of them are the same bytes.
		version: player && process.env.SOURCE_DATE_EPOCH ? { name: `${Number(process.env.SOURCE_DATE_EPOCH) * 1000}` } : {},
		files: {
			assets: 'static',
			routes: player ? 'play/routes' : 'routes',
			lib: 'lib',
			appTemplate: 'app.html',
			errorTemplate: 'error.html',
			hooks: { client: player ? 'play/hooks.client' : 'hooks.client', server: 'hooks.server', universal: 'hooks' },
			params: 'params',
			serviceWorker: 'service-worker'
		},
		alias: {
			$story: 'story',
			$engine: 'engine',
			$editor: 'editor',
			$play: 'play',
			$packs: 'packs'
		}
	}
};
