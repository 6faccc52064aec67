// The exporter and its fixture story bundled for Node with the editor build's settings.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'esbuild';
import { web } from './engine-bundle.mjs';

/** Writes the bundle into `dir` and imports it. */
export async function loadExporter(dir) {
	const built = await build({
		entryPoints: [join(web, 'tests/browser/export-fixture.ts')],
		bundle: true,
		format: 'esm',
		platform: 'node',
		write: false,
		logLevel: 'error',
		alias: { $lib: join(web, 'lib'), $story: join(web, 'story'), $play: join(web, 'play'), $engine: join(web, 'engine') },
		plugins: [
			{
				name: 'public-env',
				setup(b) {
					b.onResolve({ filter: /^\$env\// }, ({ path }) => ({ path, namespace: 'env' }));
					b.onLoad({ filter: /.*/, namespace: 'env' }, () => ({
						contents: "export const PUBLIC_STANDALONE_GAME_CONTAINER = 'FALSE'; export const env = {};"
					}));
				}
			}
		]
	});
	const file = join(dir, 'export-fixture.mjs');
	writeFileSync(file, built.outputFiles[0].text);
	return import(pathToFileURL(file).href);
}
