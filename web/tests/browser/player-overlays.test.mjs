// The overlays of an exported game as a player meets them: the intro splash and the loading cover,
// an image shown at zero width, and the credits of a story without any.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { encodePng } from '../../scripts/art/png.mjs';
import { Raster } from '../../scripts/art/raster.mjs';
import { useBrowserSite } from './browser-site.mjs';
import { editorBuild } from './editor-site.mjs';
import { loadExporter } from './export-bundle.mjs';
import { firstGameMade, watchOverlays } from './overlay-watch.mjs';

// A 4 × 2 picture, so its drawn height shows how it is stretched.
const PICTURE = encodePng(new Raster(4, 2));
const PICTURE_KEY = 'asset-i-picture.png';

/** Exports a story made from the fixture's by `change` and unpacks it under /<name>/ of the site. */
async function exportVariant(fixture, dir, name, change) {
	const story = fixture.exportStory();
	story.maps[0].initialActions = [];
	story.metadata.attributionList = [];
	change(story);
	const archive = await fixture.exportGameForWeb('qm_1_fixture', story, undefined, {
		fetch: async () => new Response(readFileSync(join(editorBuild, 'game-container.zip'))),
		readAsset: async (_folder, key) => (key === PICTURE_KEY ? PICTURE : null)
	});
	const zipPath = join(dir, `${name}.zip`);
	writeFileSync(zipPath, Buffer.from(await archive.arrayBuffer()));
	mkdirSync(join(dir, name), { recursive: true });
	execFileSync('unzip', ['-q', zipPath, '-d', join(dir, name)]);
}

/** Image properties of the in-game image "cut". */
const cut = (x, y, opacity) => ({ inGameImageId: 'cut', position: { x, y }, scale: { x: 0.5, y: 0.5 }, opacity, rotation: 0 });

const site = useBrowserSite(async (dir) => {
	const fixture = await loadExporter(dir);
	await exportVariant(fixture, dir, 'newest', (story) => {
		story.gameConfig.showSplashScreen = false;
		story.images.push({ id: 'picture', name: 'Picture', url: PICTURE_KEY });
		story.maps[0].initialActions = [
			{ id: 'show', type: 'showImageAction', name: 'Show image', imageId: 'picture', imageProperties: cut(50, 50, 1) },
			{ id: 'fade', type: 'setImagePropertiesAction', name: 'Fade', imageProperties: cut(10, 20, 0.5), enableTransition: true, transitionDuration: 500, transitionEasing: 'linear', waitForCompletion: false },
			{ id: 'move', type: 'setImagePropertiesAction', name: 'Move', imageProperties: cut(80, 70, 0.9) }
		];
	});
	await exportVariant(fixture, dir, 'splash', (story) => {
		story.gameConfig.showSplashScreen = true;
	});
	await exportVariant(fixture, dir, 'plain', (story) => {
		story.gameConfig.showSplashScreen = false;
		story.images.push({ id: 'picture', name: 'Picture', url: PICTURE_KEY });
		story.maps[0].initialActions = [
			{
				id: 'show',
				type: 'showImageAction',
				name: 'Show image',
				imageId: 'picture',
				imageProperties: { inGameImageId: 'thin', position: { x: 50, y: 50 }, scale: { x: 0, y: 1 }, opacity: 1, rotation: 0 }
			}
		];
	});
});

async function openGame(t, name) {
	const page = await site.browser.newPage({ viewport: { width: 960, height: 720 } });
	t.after(() => page.close());
	const errors = [];
	page.on('pageerror', (error) => errors.push(error.message));
	await page.addInitScript(watchOverlays);
	await page.goto(`${site.origin}/${name}/index.html`);
	t.after(() => assert.deepEqual(errors, []));
	return page;
}

test('the splash shows from the start and stays at least 2500 ms after the game is made; a quick start shows no loading cover', async (t) => {
	const page = await openGame(t, 'splash');
	await page.waitForFunction(() => window.qmTimes.intro.length === 2, null, { timeout: 30_000 });
	const times = await page.evaluate(() => window.qmTimes);
	const [shown, gone] = times.intro;
	const made = firstGameMade(times);
	assert.ok(made !== null && shown <= made, JSON.stringify(times));
	assert.ok(gone - made >= 2500, `the splash left ${gone - made} ms after the game was made`);
	assert.deepEqual(times.cover, []);
	assert.equal(await page.getByRole('dialog', { name: 'Intro' }).count(), 0);
});

test('an image shown with scale x 0 is drawn at 10 % of the view\'s width; a story without credits says so', async (t) => {
	const page = await openGame(t, 'plain');
	const image = page.locator('#ui-overlay img');
	await image.waitFor({ timeout: 30_000 });
	await page.waitForFunction(() => document.querySelector('#ui-overlay img').complete);
	const [width, height, view] = await page.evaluate(() => {
		const box = document.querySelector('#ui-overlay img').getBoundingClientRect();
		return [box.width, box.height, document.getElementById('ui-overlay').getBoundingClientRect().width];
	});
	assert.ok(Math.abs(width - view / 10) < 1, `${width} of ${view}`);
	// The height still follows scale y 1: half the view's width, as the 4 × 2 picture at full width.
	assert.ok(Math.abs(height - view / 2) < 1, `${width} × ${height}`);
	const times = await page.evaluate(() => window.qmTimes);
	assert.deepEqual([times.intro, times.cover], [[], []]);

	await page.getByRole('button', { name: 'Game menu' }).click();
	await page.getByRole('button', { name: 'Credits' }).click();
	await page.locator('dialog[open]').getByText('This game does not have any credits.').waitFor();
});

test('an image changed again while its transition waits for its frames keeps the newest values', async (t) => {
	const page = await openGame(t, 'newest');
	await page.locator('#ui-overlay img').waitFor({ timeout: 30_000 });
	// Well past the two frames and the 500 ms the first change asked for.
	await page.waitForTimeout(1000);
	const style = await page.$eval('#ui-overlay img', (image) => [image.style.left, image.style.top, image.style.opacity]);
	assert.deepEqual(style, ['80%', '70%', '0.9']);
});
