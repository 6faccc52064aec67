// The game view and the play-test panel mounted as the routes mount them: when the intro splash
// and the loading cover show, and the restart that follows leaving the play test.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { useBrowserSite } from './browser-site.mjs';
import { bundleEngineEntry, web } from './engine-bundle.mjs';
import { firstGameMade, watchOverlays } from './overlay-watch.mjs';

// The app mode comes from the path.
const PATHS = { play: 'embed/fixture', playtest: 'editor/fixture/play', editor: 'editor/fixture/maps/a', 'game-preview': 'editor/fixture/settings' };
const PAGE = '<!doctype html><meta charset="utf-8"><title>view</title><style>body { margin: 0 }</style><script src="/view-fixture.js"></script>';

const site = useBrowserSite(async (dir) => {
	writeFileSync(join(dir, 'view-fixture.js'), await bundleEngineEntry(`${web}tests/browser/play-view-fixture.ts`));
	for (const path of Object.values(PATHS)) {
		mkdirSync(join(dir, path), { recursive: true });
		writeFileSync(join(dir, path, 'index.html'), PAGE);
	}
});

async function openView(t, mode) {
	const page = await site.browser.newPage();
	t.after(() => page.close());
	await page.addInitScript(watchOverlays);
	// The unminified engine bundle takes a while to parse on a busy machine.
	await page.goto(`${site.origin}/${PATHS[mode]}/`, { timeout: 90_000 });
	return page;
}

/** Resolves once the view's game shows its map. */
const mapShown = () => Engine.activeMap.scene()?.sceneCreated === true;

for (const mode of ['play', 'playtest', 'editor', 'game-preview'])
	test(`a story with the splash on shows it ${mode === 'play' ? 'for at least 2500 ms after the game is made' : 'never'} in "${mode}"`, async (t) => {
		const page = await openView(t, mode);
		await page.evaluate(() => {
			const story = Engine.worldStory();
			story.gameConfig.showSplashScreen = true;
			Engine.storyStore.set(story);
			Engine.mountView('game', document.body);
		});
		await page.waitForFunction(mapShown, null, { timeout: 20_000 });
		if (mode === 'play') await page.waitForFunction(() => window.qmTimes.intro.length === 2, null, { timeout: 20_000 });
		else await page.waitForTimeout(3000);
		const times = await page.evaluate(() => window.qmTimes);
		if (mode !== 'play') return assert.deepEqual(times.intro, []);
		const made = firstGameMade(times);
		assert.ok(times.intro[0] <= made, JSON.stringify(times));
		assert.ok(times.intro[1] - made >= 2500, `the splash left ${times.intro[1] - made} ms after the game was made`);
	});

test('the loading cover shows once the game has been loading for 1500 ms and goes when it is done; a quick start shows none', async (t) => {
	const page = await openView(t, 'playtest');
	const mounted = await page.evaluate(() => {
		Engine.storyStore.set(Engine.worldStory());
		Engine.slowAssetListing(3000);
		Engine.mountView('game', document.body);
		return performance.now();
	});
	await page.waitForFunction(mapShown, null, { timeout: 20_000 });
	const slow = await page.evaluate(() => window.qmTimes);
	const made = firstGameMade(slow);
	assert.equal(slow.cover.length, 2, JSON.stringify(slow));
	assert.ok(slow.cover[0] - mounted >= 1500, `the cover showed ${slow.cover[0] - mounted} ms after the start`);
	assert.ok(slow.cover[1] >= made - 1, 'the cover stays until the game is made');

	const quick = await openView(t, 'playtest');
	await quick.evaluate(() => {
		Engine.storyStore.set(Engine.worldStory());
		Engine.mountView('game', document.body);
	});
	await quick.waitForFunction(mapShown, null, { timeout: 20_000 });
	await quick.waitForTimeout(2000);
	assert.deepEqual(await quick.evaluate(() => window.qmTimes.cover), []);
});

test('leaving the play test restarts the game about 100 ms later, in the mode of the page left for', async (t) => {
	const page = await openView(t, 'playtest');
	await page.evaluate(() => {
		Engine.storyStore.set(Engine.worldStory());
		Engine.mountView('game', document.body);
		window.unmountPanel = Engine.mountView('panel', document.body);
	});
	await page.waitForFunction(mapShown, null, { timeout: 20_000 });
	const left = await page.evaluate(() => {
		const before = window.qmTimes.games.length;
		history.pushState(null, '', '/editor/fixture/maps/a/');
		window.unmountPanel();
		return { at: performance.now(), before };
	});
	await page.waitForFunction((before) => window.qmTimes.games.slice(before).some(([, what]) => what === 'made'), left.before, { timeout: 20_000 });
	await page.waitForFunction(() => Engine.activeMap.scene()?.sceneCreated === true && Engine.activeMap.scene().inEditorMode === true, null, { timeout: 20_000 });
	const [dropped] = (await page.evaluate(() => window.qmTimes.games)).slice(left.before);
	assert.equal(dropped[1], 'gone');
	assert.ok(dropped[0] - left.at >= 100, `the game was dropped ${dropped[0] - left.at} ms after leaving`);
});
