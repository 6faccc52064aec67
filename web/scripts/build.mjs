// Builds both variants: the player first, packed as "game-container.zip" into the editor's output,
// which the desktop host then embeds.
import { copyFileSync, existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildExampleProjectZip } from './example-project/index.mjs';
import { buildPlayerContainer, out, viteBuild } from './player-container.mjs';

// The exported game opens at "index.html"; the editor-only fallback shell is not part of it.
const container = await buildPlayerContainer();

viteBuild(false);
const editor = join(out, 'web');
writeFileSync(join(editor, 'game-container.zip'), container);
writeFileSync(join(editor, 'example-project-mirefield.zip'), await buildExampleProjectZip());
// The host serves the same single-page shell under both names.
copyFileSync(join(editor, 'index.html'), join(editor, 'standalone-game-container.html'));
if (!existsSync(join(editor, '_app', 'env.js'))) throw new Error('the build did not emit _app/env.js');
writeFileSync(join(out, 'web.stamp'), `${Date.now()}\n`);
