// Builds both variants: the player first, packed as "game-container.zip" into the editor's output,
// which the desktop host then embeds.
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { buildExampleProjectZip } from './example-project/index.mjs';
import { buildPlayerContainer, out, viteBuild } from './player-container.mjs';
import { unexpectedSettings } from './public-settings.mjs';
import { startUpModules, withPreloads } from './start-up-preloads.mjs';

// The exported game opens at "index.html"; the editor-only fallback shell is not part of it.
const container = await buildPlayerContainer();

const editor = join(out, 'web');
viteBuild(false);
// Settings files beside ".env" could still add keys; the page must never be handed one of them.
const settingsModule = join(editor, '_app', 'env.js');
if (!existsSync(settingsModule)) throw new Error('the build did not emit _app/env.js');
const unexpected = unexpectedSettings((await import(pathToFileURL(settingsModule).href)).env);
if (unexpected.length > 0) throw new Error(`_app/env.js holds settings outside the allow-list: ${unexpected.join(', ')}`);

writeFileSync(join(editor, 'game-container.zip'), container);
writeFileSync(join(editor, 'example-project-mirefield.zip'), await buildExampleProjectZip());
const shell = join(editor, 'index.html');
writeFileSync(shell, withPreloads(readFileSync(shell, 'utf8'), startUpModules()));
// The host serves the same single-page shell under both names.
copyFileSync(join(editor, 'index.html'), join(editor, 'standalone-game-container.html'));
writeFileSync(join(out, 'web.stamp'), `${Date.now()}\n`);
