import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import JSZip from 'jszip';
import { buildPlayerContainer } from '../../scripts/player-container.mjs';

const built = readFileSync(new URL('../../../build/web/game-container.zip', import.meta.url));

test('"game-container.zip" stays under 400 KB and holds no editor font, editor route or analytics client', async () => {
	assert.ok(built.length < 400 * 1024, `${built.length} bytes`);
	const zip = await JSZip.loadAsync(built);
	const names = Object.keys(zip.files);
	assert.deepEqual(names.filter((name) => /\.(woff2?|ttf|otf)$/.test(name)), []);
	for (const name of names.filter((n) => /\.(js|css|html)$/.test(n))) {
		const text = await zip.file(name).async('string');
		assert.doesNotMatch(text, /posthog|material-symbols|editor-home/i, name);
	}
});

test('two builds of the same sources give the same "game-container.zip" bytes', async () => {
	const again = await buildPlayerContainer();
	assert.ok(again.equals(built), 'the archive differs between two builds');
});
