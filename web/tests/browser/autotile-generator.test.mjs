// The autotile generator in a real browser: what the canvas decodes from a PNG and encodes back
// must be exactly what the composition makes of the same pixels.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { composeAutotile } from '../../editor/map/autotile/compose.js';
import { encodePng } from '../../scripts/art/png.mjs';
import { Raster } from '../../scripts/art/raster.mjs';
import { useBrowserSite } from './browser-site.mjs';
import { bundleEngineEntry, web } from './engine-bundle.mjs';

const SIZE = 16;

/** Opaque pixels that encode their position, with a scatter of transparent holes. */
function source() {
	const raster = new Raster(12 * SIZE, 4 * SIZE);
	for (let y = 0; y < raster.height; y++)
		for (let x = 0; x < raster.width; x++) if ((x * 7 + y * 3) % 5 !== 0) raster.set(x, y, [x, y, 0x80, 255]);
	return raster;
}

const site = useBrowserSite(async (dir) => {
	writeFileSync(join(dir, 'generator.js'), await bundleEngineEntry(`${web}editor/map/autotile/generate-autotile-tileset.ts`));
	writeFileSync(join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><script src="/generator.js"></script>');
	writeFileSync(join(dir, 'source.png'), encodePng(source()));
	writeFileSync(join(dir, 'not-an-image.png'), 'this is text, not a picture');
});

async function openPage(t) {
	const page = await site.browser.newPage();
	t.after(() => page.close());
	await page.goto(`${site.origin}/`);
	const requests = [];
	page.on('request', (request) => requests.push(request.url()));
	return { page, requests };
}

test('the canvas adapter gives the composition\'s pixels from a PNG, for each kind of layout', async (t) => {
	const { page } = await openPage(t);
	for (const layout of ['blob', 'basicfullborder', '4x2', 'wang', 'single']) {
		const images = await page.evaluate(
			async ([layout, size]) => {
				const result = await Engine.generateAutotileTileset('/source.png', layout, size);
				const decode = async (url) => {
					const image = new Image();
					image.src = url;
					await image.decode();
					const ctx = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height }).getContext('2d');
					ctx.drawImage(image, 0, 0);
					return { prefix: url.slice(0, 22), width: image.width, height: image.height, data: [...ctx.getImageData(0, 0, image.width, image.height).data] };
				};
				return { output: await decode(result.output), preview: await decode(result.preview) };
			},
			[layout, SIZE]
		);
		const expected = composeAutotile(source(), layout, SIZE);
		for (const name of ['output', 'preview']) {
			const got = images[name];
			assert.equal(got.prefix, 'data:image/png;base64,', `${layout} ${name}`);
			assert.deepEqual([got.width, got.height], [expected[name].width, expected[name].height], `${layout} ${name}`);
			assert.ok(Buffer.from(got.data).equals(Buffer.from(expected[name].data)), `${layout} ${name} pixels differ`);
		}
	}
});

test('an empty URL gives empty texts and loads nothing', async (t) => {
	const { page, requests } = await openPage(t);
	const result = await page.evaluate(() => Engine.generateAutotileTileset('', 'wang', 16));
	assert.deepEqual(result, { output: '', preview: '' });
	assert.deepEqual(requests, []);
});

test('a file that is not an image, a missing file and a bad tile size reject the call', async (t) => {
	const { page } = await openPage(t);
	const outcomes = await page.evaluate(async () => {
		const outcome = (url, size = 16) =>
			Engine.generateAutotileTileset(url, 'wang', size).then(
				() => 'resolved',
				(error) => error.message
			);
		return [await outcome('/not-an-image.png'), await outcome('/missing.png'), await outcome('/source.png', 0), await outcome('/source.png', 1e6)];
	});
	assert.deepEqual(outcomes, [
		'The autotile image could not be loaded.',
		'The autotile image could not be loaded.',
		'The tile size must be a whole number from 1 to 256.',
		'The tile size must be a whole number from 1 to 256.'
	]);
});
