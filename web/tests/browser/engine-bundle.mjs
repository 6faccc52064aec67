// Bundles a test entry of the engine and its components for a plain page, with the editor build's settings.
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { build, transform } from 'esbuild';
import { compile, compileModule } from 'svelte/compiler';

export const web = fileURLToPath(new URL('../../', import.meta.url));

export const ENGINE_PAGE = `<!doctype html><meta charset="utf-8"><title>engine</title>
<style>body { margin: 0 } #game { width: 640px; height: 480px }</style>
<div id="game"></div><div id="ui-overlay"></div>
<dialog id="crashed-modal"><p data-crash-message></p></dialog>
<script src="/engine-fixture.js"></script>`;

/** The SvelteKit modules a test page has no router for, answered by `app-stub.ts`. */
const appStub = {
	name: 'app-stub',
	setup(b) {
		b.onResolve({ filter: /^\$app\/(state|navigation)$/ }, () => ({ path: `${web}tests/browser/app-stub.ts` }));
		b.onResolve({ filter: /^\$env\/dynamic\/public$/ }, () => ({ path: 'dynamic-env', namespace: 'env' }));
	}
};

export async function bundleEngineEntry(entry) {
	const built = await build({
		entryPoints: [entry],
		bundle: true,
		format: 'iife',
		globalName: 'Engine',
		write: false,
		alias: { $lib: `${web}lib`, $engine: `${web}engine`, $story: `${web}story`, $play: `${web}play`, $editor: `${web}editor` },
		loader: { '.png': 'dataurl' },
		logLevel: 'error',
		plugins: [
			appStub,
			{
				// Components and modules with runes compile as the app's build compiles them, component
				// styles injected by their code.
				name: 'svelte',
				setup(b) {
					b.onLoad({ filter: /\.svelte$/ }, async ({ path }) => {
						const { js } = compile(await readFile(path, 'utf8'), { filename: path, generate: 'client', css: 'injected' });
						return { contents: js.code, loader: 'js' };
					});
					b.onLoad({ filter: /\.svelte\.ts$/ }, async ({ path }) => {
						const js = await transform(await readFile(path, 'utf8'), { loader: 'ts' });
						return { contents: compileModule(js.code, { filename: path, generate: 'client' }).js.code, loader: 'js' };
					});
				}
			},
			{
				// What the app's framework modules give a page at the site's root with no settings.
				name: 'app-modules',
				setup(b) {
					const modules = {
						'$app/paths': "export const base = ''; export const asset = (path) => path;",
						'$app/navigation': 'export const goto = async (url) => { location.href = url; };',
						'$env/dynamic/public': 'export const env = {};'
					};
					b.onResolve({ filter: /^\$(app\/paths|app\/navigation|env\/dynamic\/public)$/ }, ({ path }) => ({ path, namespace: 'app' }));
					b.onLoad({ filter: /.*/, namespace: 'app' }, ({ path }) => ({ contents: modules[path] }));
				}
			},
			{
				name: 'public-env',
				setup(b) {
					b.onResolve({ filter: /^\$env\/static\/public$/ }, () => ({ path: 'public-env', namespace: 'env' }));
					b.onLoad({ filter: /^public-env$/, namespace: 'env' }, () => ({ contents: "export const PUBLIC_STANDALONE_GAME_CONTAINER = 'FALSE';" }));
					b.onLoad({ filter: /^dynamic-env$/, namespace: 'env' }, () => ({ contents: 'export const env = {};' }));
				}
			}
		]
	});
	return built.outputFiles[0].text;
}
