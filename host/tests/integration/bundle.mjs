// Bundles front-end modules for evaluation inside the host's page, so the real modules run
// against the real host without a test page in the shipped build.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('../../../web/', import.meta.url));
const require = createRequire(`${web}package.json`);
const { build } = require('esbuild');

/**
 * An IIFE that stores the exports in `window[globalName]`: those of the module `entry`, or, given
 * an object of names to module paths, each module's exports under its name.
 */
export async function bundleForPage(entry, globalName) {
	const modules = typeof entry === 'string' ? null : Object.entries(entry);
	const source = modules
		? { stdin: { contents: modules.map(([name, path]) => `export * as ${name} from './${path}';`).join('\n'), resolveDir: web, loader: 'ts' } }
		: { entryPoints: [`${web}${entry}`] };
	const result = await build({
		...source,
		bundle: true,
		format: 'iife',
		globalName,
		write: false,
		platform: 'browser',
		target: 'es2022',
		alias: { $lib: `${web}lib`, $story: `${web}story` }
	});
	return `${result.outputFiles[0].text}\nwindow.${globalName} = ${globalName};`;
}
