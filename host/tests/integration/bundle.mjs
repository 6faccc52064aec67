// Bundles a front-end module for evaluation inside the host's page, so the real module runs
// against the real host without a test page in the shipped build.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('../../../web/', import.meta.url));
const require = createRequire(`${web}package.json`);
const { build } = require('esbuild');

/** An IIFE that stores the module's exports in `window[globalName]`. */
export async function bundleForPage(entry, globalName) {
	const result = await build({
		entryPoints: [`${web}${entry}`],
		bundle: true,
		format: 'iife',
		globalName,
		write: false,
		platform: 'browser',
		target: 'es2022',
		alias: { $lib: `${web}lib` }
	});
	return `${result.outputFiles[0].text}\nwindow.${globalName} = ${globalName};`;
}
