import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import JSZip from 'jszip';
import { buildPlayerContainer } from '../../scripts/player-container.mjs';

const built = readFileSync(new URL('../../../build/web/game-container.zip', import.meta.url));

// The player carries only the parts of the game framework the engine uses; the whole framework, an
// unused rex plugin or the editor's icon font (about 4 MB) would each break the cap.
const MAX_BYTES = 400 * 1024;

test('"game-container.zip" stays under 400 KB and holds no icon font, editor route, editor overlay or analytics client', async () => {
	assert.ok(built.length < MAX_BYTES, `${built.length} bytes`);
	const zip = await JSZip.loadAsync(built);
	const names = Object.keys(zip.files);
	assert.deepEqual(names.filter((name) => /\.(woff2?|ttf|otf)$/.test(name)), []);
	for (const name of names.filter((n) => /\.(js|css|html)$/.test(n))) {
		const text = await zip.file(name).async('string');
		// The analytics client by its own name; the settings module may name its (empty) settings.
		assert.doesNotMatch(text, /posthog-js|__posthog|font-family:\s*["']?Material Symbols|editor-home|Resize image from/i, name);
	}
});

test('two builds of the same sources give the same "game-container.zip" bytes', async () => {
	const again = await buildPlayerContainer();
	assert.ok(again.equals(built), 'the archive differs between two builds');
});
