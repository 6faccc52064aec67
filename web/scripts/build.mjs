// Builds both variants: the player first, packed as "game-container.zip" into the editor's output,
// which the desktop host then embeds.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { pathToFileURL } from 'node:url';
import JSZip from 'jszip';
import { buildExampleProjectZip } from './example-project/index.mjs';
import { allowedBuildEnv, unexpectedSettings } from './public-settings.mjs';

const web = new URL('..', import.meta.url).pathname;
const out = join(web, '..', 'build');
const vite = join(web, 'node_modules', '.bin', 'vite');

async function viteBuild(standalone, outDir) {
	execFileSync(vite, ['build', '--logLevel', 'warn'], {
		cwd: web,
		stdio: 'inherit',
		env: { ...allowedBuildEnv(process.env), PUBLIC_STANDALONE_GAME_CONTAINER: standalone ? 'TRUE' : 'FALSE' }
	});
	// Settings files beside ".env" could still add keys; the page must never be handed one of them.
	const settingsModule = join(outDir, '_app', 'env.js');
	if (!existsSync(settingsModule)) throw new Error('the build did not emit _app/env.js');
	const { env } = await import(pathToFileURL(settingsModule).href);
	const unexpected = unexpectedSettings(env);
	if (unexpected.length > 0) throw new Error(`_app/env.js holds settings outside the allow-list: ${unexpected.join(', ')}`);
}

function* files(dir) {
	for (const name of readdirSync(dir).sort()) {
		const path = join(dir, name);
		if (statSync(path).isDirectory()) yield* files(path);
		else yield path;
	}
}

const player = join(out, 'player');
await viteBuild(true, player);
// The exported game opens at "index.html"; the editor-only fallback shell is not part of it.
const zip = new JSZip();
for (const path of files(player)) zip.file(relative(player, path), readFileSync(path), { createFolders: false });
const container = await zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });

const editor = join(out, 'web');
await viteBuild(false, editor);
writeFileSync(join(editor, 'game-container.zip'), container);
writeFileSync(join(editor, 'example-project-mirefield.zip'), await buildExampleProjectZip());
// The host serves the same single-page shell under both names.
copyFileSync(join(editor, 'index.html'), join(editor, 'standalone-game-container.html'));
writeFileSync(join(out, 'web.stamp'), `${Date.now()}\n`);
