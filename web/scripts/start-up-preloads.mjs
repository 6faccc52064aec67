// A start opens the shell at "/", whose page redirects to the project list. The shell names only
// the router's own modules, so the route modules of "/", the error page and the project list would
// be asked for one wave after another once the router runs; naming them in the shell lets every
// one of them load alongside the router.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const web = new URL('..', import.meta.url).pathname;
const START_ROUTE_FILES = ['routes/+page.ts', 'routes/+error.svelte', 'routes/editor/+layout.ts', 'routes/editor/+layout.svelte', 'routes/editor/+page.svelte'];

/** The built files (below the output folder) of the start-up routes' modules and everything they import. */
export function startUpModules() {
	const manifest = JSON.parse(readFileSync(join(web, '.svelte-kit', 'output', 'client', '.vite', 'manifest.json'), 'utf8'));
	const files = new Set();
	const add = (key) => {
		const entry = manifest[key];
		if (!entry || files.has(entry.file)) return;
		files.add(entry.file);
		for (const imported of entry.imports ?? []) add(imported);
	};
	for (const [key, entry] of Object.entries(manifest)) {
		if (!/^\.svelte-kit\/generated\/client-optimized\/nodes\/\d+\.js$/.test(entry.src ?? '')) continue;
		const node = readFileSync(join(web, entry.src), 'utf8');
		if (START_ROUTE_FILES.some((file) => node.includes(`/${file}"`))) add(key);
	}
	return [...files].sort();
}

/** The shell with a module preload for each of `files` it does not name yet. */
export function withPreloads(shell, files) {
	const links = files
		.filter((file) => !shell.includes(`"/${file}"`))
		.map((file) => `\t\t<link href="/${file}" rel="modulepreload">\n`)
		.join('');
	const head = shell.indexOf('</head>');
	if (head < 0) throw new Error('the shell has no </head>');
	const at = shell.lastIndexOf('\n', head) + 1;
	return shell.slice(0, at) + links + shell.slice(at);
}
