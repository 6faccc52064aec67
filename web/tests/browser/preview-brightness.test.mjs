// Animated previews of the example project as a user meets them in the production editor: drawn at the
// picture's own colours whatever the theme, with only its transparent pixels showing the card.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

/**
 * In the page: the shown preview (a screenshot) against the first frame of its strip scaled to the
 * same box without smoothing, over the pixels the frame covers fully.
 */
async function compareWithStrip(screenshot) {
	const load = (src) =>
		new Promise((resolve, reject) => {
			const image = new Image();
			image.onload = () => resolve(image);
			image.onerror = reject;
			image.src = src;
		});
	const box = document.querySelector('[data-frame]');
	const style = getComputedStyle(box);
	const width = Math.round(parseFloat(style.width));
	const height = Math.round(parseFloat(style.height));
	const frames = Math.round(parseFloat(style.backgroundSize) / parseFloat(style.width));
	const strip = await load(/url\("(.*)"\)/.exec(style.backgroundImage)[1]);
	const shown = await load(`data:image/png;base64,${screenshot}`);
	const pixels = (draw) => {
		const canvas = new OffscreenCanvas(width, height);
		const context = canvas.getContext('2d');
		context.imageSmoothingEnabled = false;
		draw(context);
		return context.getImageData(0, 0, width, height).data;
	};
	const frameWidth = strip.naturalWidth / frames;
	const expected = pixels((c) => c.drawImage(strip, 0, 0, frameWidth, strip.naturalHeight, 0, 0, width, height));
	const actual = pixels((c) => c.drawImage(shown, 0, 0, width, height));
	let opaque = 0;
	let off = 0;
	for (let i = 0; i < expected.length; i += 4) {
		if (expected[i + 3] !== 255) continue;
		opaque++;
		if (Math.max(...[0, 1, 2].map((k) => Math.abs(expected[i + k] - actual[i + k]))) > 6) off++;
	}
	return { opaque, offShare: off / Math.max(1, opaque) };
}

for (const light of [true, false]) {
	test(`${light ? 'light' : 'dark'} theme: an animation preview shows its picture's own colours`, async (t) => {
		const { page, errors } = await openEditorPage(site, t, { localStorage: { ...starterShown(EXAMPLE_FOLDER), isLightTheme: String(light) } });
		await page.goto(`${site.origin}/editor`);
		await page.getByRole('button', { name: /Projects folder:/ }).click();
		await page.getByRole('button', { name: /Mirefield/ }).click();
		await page.waitForURL(/\/maps\//);
		await page.goto(page.url().replace(/\/maps\/.*$/, '/project-assets/animations'));
		const preview = page.locator('[data-frame]').first();
		await preview.waitFor();
		await page.waitForFunction(() => document.querySelector('[data-theme]')?.getAttribute('data-theme') !== null);
		assert.equal(await page.locator('[data-theme]').first().getAttribute('data-theme'), light ? 'qm-light-theme' : 'qm-dark-theme');
		// Away from the card, so the still first frame is shown.
		await page.mouse.move(5, 795);
		await page.waitForFunction(() => document.querySelector('[data-frame]')?.getAttribute('data-frame') === '0');
		const screenshot = (await preview.screenshot({ animations: 'disabled' })).toString('base64');
		const { opaque, offShare } = await page.evaluate(compareWithStrip, screenshot);
		assert.ok(opaque > 500, `the frame covers ${opaque} pixels of the preview`);
		// Pixel edges may land a pixel apart after scaling; a dimmed or tinted preview is off nearly everywhere.
		assert.ok(offShare < 0.15, `${Math.round(offShare * 100)} % of the frame's pixels are not its own colour`);
		assert.deepEqual(errors, []);
	});
}
