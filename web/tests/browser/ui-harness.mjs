// Builds the shared controls' test page with the editor's own Svelte and Tailwind set-up.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { svelte } from '@sveltejs/vite-plugin-svelte';
import tailwindcss from '@tailwindcss/vite';
import { build } from 'vite';

const web = fileURLToPath(new URL('../../', import.meta.url));

export async function buildControlsHarness() {
	const outDir = mkdtempSync(join(tmpdir(), 'qm-controls-'));
	await build({
		configFile: false,
		root: fileURLToPath(new URL('./ui-harness/', import.meta.url)),
		logLevel: 'error',
		plugins: [tailwindcss(), svelte()],
		resolve: { alias: { $lib: join(web, 'lib'), $story: join(web, 'story'), $play: join(web, 'play'), $engine: join(web, 'engine') } },
		build: { outDir, emptyOutDir: true }
	});
	return { outDir, cleanup: () => rmSync(outDir, { recursive: true, force: true }) };
}
