// Builds a test page (the shared controls' by default) with the editor's own Svelte and Tailwind set-up.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { svelte } from '@sveltejs/vite-plugin-svelte';
import tailwindcss from '@tailwindcss/vite';
import { build } from 'vite';

const web = fileURLToPath(new URL('../../', import.meta.url));

export async function buildControlsHarness(folder = 'ui-harness') {
	const outDir = mkdtempSync(join(tmpdir(), 'qm-controls-'));
	await build({
		configFile: false,
		root: fileURLToPath(new URL(`./${folder}/`, import.meta.url)),
		logLevel: 'error',
		plugins: [tailwindcss(), svelte()],
		resolve: {
			alias: {
				$lib: join(web, 'lib'),
				$story: join(web, 'story'),
				$play: join(web, 'play'),
				$engine: join(web, 'engine'),
				$editor: join(web, 'editor'),
				'$env/dynamic/public': join(web, 'tests/browser/public-env.ts'),
				'$env/static/public': join(web, 'tests/browser/public-env.ts')
			}
		},
		build: { outDir, emptyOutDir: true }
	});
	return { outDir, cleanup: () => rmSync(outDir, { recursive: true, force: true }) };
}
