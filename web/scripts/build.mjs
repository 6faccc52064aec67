// Builds both variants: the player first, packed as "game-container.zip" into the editor's output,
// which the desktop host then embeds.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import JSZip from 'jszip';
import { buildExampleProjectZip } from './example-project/index.mjs';

const web = new URL('..', import.meta.url).pathname;
const out = join(web, '..', 'build');
const vite = join(web, 'node_modules', '.bin', 'vite');

function viteBuild(standalone) {
	execFileSync(vite, ['build', '--logLevel', 'warn'], {
		cwd: web,
		stdio: 'inherit',
		env: { ...process.env, PUBLIC_STANDALONE_GAME_CONTAINER: standalone ? 'TRUE' : 'FALSE' }
	});
}

function* files(dir) {
	for (const name of readdirSync(dir).sort()) {
		const path = join(dir, name);
		if (statSync(path).isDirectory()) yield* files(path);
		else yield path;
	}
}

viteBuild(true);
const player = join(out, 'player');
// The exported game opens at "index.html"; the editor-only fallback shell is not part of it.
const zip = new JSZip();
for (const path of files(player)) zip.file(relative(player, path), readFileSync(path), { createFolders: false });
const container = await zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });

viteBuild(false);
const editor = join(out, 'web');
writeFileSync(join(editor, 'game-container.zip'), container);
writeFileSync(join(editor, 'example-project-mirefield.zip'), await buildExampleProjectZip());
// The host serves the same single-page shell under both names.
copyFileSync(join(editor, 'index.html'), join(editor, 'standalone-game-container.html'));
if (!existsSync(join(editor, '_app', 'env.js'))) throw new Error('the build did not emit _app/env.js');
writeFileSync(join(out, 'web.stamp'), `${Date.now()}\n`);
