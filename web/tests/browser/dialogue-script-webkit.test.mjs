// The dialogue script editor's typing, Enter, paste and undo in WebKitGTK, the desktop host's
// engine, through WebKitWebDriver's real key presses.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bundleEngineEntry, web } from './engine-bundle.mjs';
import { serveFolder } from './static-server.mjs';
import { KEYS, startWebKit } from './webkit-driver.mjs';

const PAGE = `<!doctype html><meta charset="utf-8"><title>script</title>
<style>[data-testid="dialogue-script"] { white-space: pre-wrap; min-height: 80px; border: 1px solid #888 } .fixed { position: fixed }</style>
<div id="panel"></div><div id="game"></div><script src="/engine-fixture.js"></script>`;

let site;
let server;
let webkit;

before(async () => {
	site = mkdtempSync(join(tmpdir(), 'qm-webkit-'));
	writeFileSync(join(site, 'engine-fixture.js'), await bundleEngineEntry(`${web}tests/browser/event-editors-fixture.ts`));
	mkdirSync(join(site, 'editor/fixture/maps/a'), { recursive: true });
	writeFileSync(join(site, 'editor/fixture/maps/a/index.html'), PAGE);
	server = await serveFolder(site);
	webkit = await startWebKit();
});

after(async () => {
	await webkit?.close();
	await server?.close();
	if (site) rmSync(site, { recursive: true, force: true });
});

const saved = () =>
	webkit.evaluate(`await window.autoSave.flush(); const story = JSON.parse(Engine.savedStoryJson()); return story.maps[0].initialActions.find((a) => a.id === 'dlg').dialogueSource;`);

test('typing, Enter, paste and undo keep the script as plain text in WebKitGTK', async () => {
	await webkit.open(`${server.origin}/editor/fixture/maps/a/`);
	await webkit.evaluate(`
		const story = Engine.worldStory();
		story.maps[0].initialActions.unshift({ id: 'dlg', type: 'dialogueAction', name: 'Dialogue', dialogueSource: '' });
		Engine.storyStore.set(story);
		Engine.activeMap.setStartScene('a');
		window.autoSave = Engine.startAutoSave('qm_fixture_engine');
		Engine.showForm('dlg');
		return true;`);
	await webkit.click(await webkit.find('[data-testid="dialogue-script"]'));
	await webkit.press(...'hello world');
	assert.equal(await saved(), 'hello world');
	await webkit.press([KEYS.Control, 'z']);
	assert.equal(await saved(), 'hello ');
	await webkit.press([KEYS.Control, 'y'], KEYS.Enter, ...'Bob: hi');
	assert.equal(await saved(), 'hello world\nBob: hi');
	const pasted = await webkit.evaluate(`
		const data = new DataTransfer();
		data.setData('text/html', '<b>bold</b>');
		data.setData('text/plain', 'bold');
		const region = document.querySelector('[data-testid="dialogue-script"]');
		region.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
		await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
		return { bold: region.querySelector('b') !== null, speaker: region.querySelector('.font-bold')?.textContent };`);
	assert.deepEqual(pasted, { bold: false, speaker: 'Bob:' });
	assert.equal(await saved(), 'hello world\nBob: hibold');
	await webkit.press(KEYS.Enter);
	assert.equal(await saved(), 'hello world\nBob: hibold\n');
	await webkit.press('x');
	assert.equal(await saved(), 'hello world\nBob: hibold\nx');
});
