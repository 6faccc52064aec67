import adapter from '@sveltejs/adapter-static';
import { vitePreprocess } from '@sveltejs/vite-plugin-svelte';

// One project, two outputs: the editor (served by the desktop host) and the player build that
// becomes "game-container.zip". The player is opened from any folder, so its paths are relative.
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
		files: {
			assets: 'static',
			routes: 'routes',
			lib: 'lib',
			appTemplate: 'app.html',
			errorTemplate: 'error.html',
			hooks: { client: 'hooks.client', server: 'hooks.server', universal: 'hooks' },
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
