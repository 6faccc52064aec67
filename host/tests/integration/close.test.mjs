import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { bundleForPage } from './bundle.mjs';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

const folder = 'qm_0c105e00_closing';
let home;
let code;

before(async () => {
	home = tempHome();
	code = await bundleForPage({ facade: 'story/storage/facade.ts', store: 'story/store.ts', autosave: 'story/autosave.ts', defaults: 'story/defaults.ts' }, 'qmStory');
});
after(() => home.cleanup());

const storyOnDisk = () =>
	JSON.parse(readFileSync(join(home.home, '.local/share/app.quillmere.qmmaker/projects', folder, 'story.json'), 'utf8'));

test('closing the window 300 ms after an edit keeps the edit, and the host exits with 0', async () => {
	const host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	await host.evaluate(`
		(0, eval)(${JSON.stringify(code)});
		const { facade, store, autosave, defaults } = window.qmStory;
		await facade.writeStoryData(${JSON.stringify(folder)}, { ...defaults.cloneDeep(defaults.defaultStory), storyName: 'Opened' });
		store.storyStore.set(await facade.readStoryData(${JSON.stringify(folder)}));
		window.qmAutoSave = autosave.startAutoSave(${JSON.stringify(folder)});
		const rename = (name) => store.storyStore.update((story) => ({ ...story, storyName: name }));
		rename('First edit');
		await new Promise((resolve) => setTimeout(resolve, 100));
		// Falls into the cooldown the first edit started: it is due, not written.
		rename('Last edit');
		return true;
	`);
	await new Promise((resolve) => setTimeout(resolve, 300));
	assert.deepEqual(await host.close(), { code: 0, signal: null });
	assert.equal(storyOnDisk().storyName, 'Last edit');
});

test('a page that never finishes is closed after the time limit, with exit status 0', async () => {
	const host = startTestHost({ env: homeEnv(home.home) });
	await host.next('page');
	// A write that never completes: the page holds on to it, so the host has an answer to wait for.
	await host.evaluate(`window.__qmBeforeClose = () => (window.qmStuckWrite = new Promise(() => {})); return true;`);
	const started = performance.now();
	assert.deepEqual(await host.close(), { code: 0, signal: null });
	assert.ok(performance.now() - started >= 4500, 'the host waited for the page');
});
