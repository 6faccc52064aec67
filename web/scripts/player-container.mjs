// The player build, packed as "game-container.zip". Two builds of the same sources give the same
// bytes: entries in name order, all dated SOURCE_DATE_EPOCH (set by a release; else the earliest
// date a ZIP entry can carry), and the build's version named by that date, not the time of building.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import JSZip from 'jszip';
import { fileNoticeScript } from '../play/file-notice.js';
import { allowedBuildEnv } from './public-settings.mjs';

const web = new URL('..', import.meta.url).pathname;
const vite = join(web, 'node_modules', '.bin', 'vite');
export const out = join(web, '..', 'build');

const sourceDateEpoch = () => Number(process.env.SOURCE_DATE_EPOCH || 315532800);

export function viteBuild(standalone, env = {}) {
	execFileSync(vite, ['build', '--logLevel', 'warn'], {
		cwd: web,
		stdio: 'inherit',
		env: { ...allowedBuildEnv(process.env), ...env, PUBLIC_STANDALONE_GAME_CONTAINER: standalone ? 'TRUE' : 'FALSE' }
	});
}

function* files(dir) {
	for (const name of readdirSync(dir).sort()) {
		const path = join(dir, name);
		if (statSync(path).isDirectory()) yield* files(path);
		else yield path;
	}
}

/** Builds the player and returns its archive. */
export async function buildPlayerContainer() {
	const epoch = sourceDateEpoch();
	viteBuild(true, { SOURCE_DATE_EPOCH: String(epoch) });
	const player = join(out, 'player');
	const page = join(player, 'index.html');
	writeFileSync(page, readFileSync(page, 'utf8').replace('</head>', `${fileNoticeScript()}\n\t</head>`));
	const date = new Date(epoch * 1000);
	const zip = new JSZip();
	for (const path of files(player)) zip.file(relative(player, path), readFileSync(path), { createFolders: false, date });
	return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}
