// Builds a test page (a folder beside this file) with the editor's own Svelte and Tailwind set-up.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { svelte } from '@sveltejs/vite-plugin-svelte';
import tailwindcss from '@tailwindcss/vite';
import { after, before } from 'node:test';
import { build } from 'vite';
import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static-server.mjs';

const web = fileURLToPath(new URL('../../', import.meta.url));

const stubs = fileURLToPath(new URL('./app-stubs/', import.meta.url));
const appStub = fileURLToPath(new URL('./app-stub.ts', import.meta.url));

export async function buildHarness(folder) {
	const outDir = mkdtempSync(join(tmpdir(), `qm-${basename(folder)}-`));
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
				// The page runs without the router: navigation moves the address and nothing else.
				'$app/navigation': appStub,
				'$app/state': appStub,
				'$env/dynamic/public': join(stubs, 'env.ts'),
				'$env/static/public': join(stubs, 'env-static.ts')
			}
		},
		build: { outDir, emptyOutDir: true }
	});
	return { outDir, cleanup: () => rmSync(outDir, { recursive: true, force: true }) };
}


/**
 * The test page in `folder`, built, served and opened in one browser for every test of a file:
 * ready before the first, closed after the last.
 */
export function harnessForAllTests(folder, serveOptions) {
	const suite = { outDir: '', origin: '', browser: null };
	let harness;
	let server;
	before(async () => {
		harness = await buildHarness(folder);
		server = await serveFolder(harness.outDir, serveOptions);
		suite.browser = await launchChromium();
		suite.outDir = harness.outDir;
		suite.origin = server.origin;
	});
	after(async () => {
		await suite.browser?.close();
		await server?.close();
		harness?.cleanup();
	});
	return suite;
}
