// The events library of the example project as a user meets it: production build, both themes.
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

/** The colour of one pixel of what the page shows, read from a real screenshot. */
async function shownPixel(page, x, y) {
	const png = (await page.screenshot()).toString('base64');
	return page.evaluate(
		async ([data, px, py]) => {
			const image = new Image();
			image.src = URL.createObjectURL(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/png' }));
			await image.decode();
			const canvas = document.createElement('canvas');
			canvas.width = image.width;
			canvas.height = image.height;
			const context = canvas.getContext('2d');
			context.drawImage(image, 0, 0);
			return [...context.getImageData(px, py, 1, 1).data.slice(0, 3)];
		},
		[png, Math.round(x), Math.round(y)]
	);
}

for (const light of [true, false]) {
	test(`events library (${light ? 'light' : 'dark'}): values stay in their rows, condition buttons sit on the condition's line, nothing light behind the switch`, async (t) => {
		const { page } = await openEditorPage(site, t, { localStorage: { ...starterShown(EXAMPLE_FOLDER), isLightTheme: String(light) } });
		await page.goto(`${site.origin}/editor`);
		await page.getByRole('button', { name: /Projects folder:/ }).click();
		// Opened from the list, as a user does, so the stored theme is the one shown.
		await page.getByText('Mirefield').first().click();
		await page.waitForFunction(() => window.game?.scene.getScenes(true).some((s) => s.sceneCreated));
		await page.getByRole('tab', { name: 'Events', exact: true }).click();
		await page.getByRole('tab', { name: 'Events library' }).click();
		const card = page.getByTestId('map-editor-card');
		await card.locator('button[data-passes-click]', { hasText: 'Play NPC animation' }).first().waitFor();

		const rows = await card.locator('button[data-passes-click]').evaluateAll((labels) =>
			labels.map((label) => {
				const row = label.parentElement.getBoundingClientRect();
				const badge = label.parentElement.querySelector('.badge');
				return { name: label.textContent.trim(), rowRight: row.right, badgeRight: badge ? badge.getBoundingClientRect().right : row.left };
			})
		);
		assert.ok(rows.some((row) => row.name === 'Play NPC animation'));
		for (const row of rows) assert.ok(row.badgeRight <= row.rowRight, `${row.name}: its value ends at ${row.badgeRight}, past the row's edge at ${row.rowRight}`);

		const conditions = await card.locator('[data-conditional-id]').evaluateAll((nodes) =>
			nodes.map((node) => {
				const middle = (element) => {
					const box = element.getBoundingClientRect();
					return box.top + box.height / 2;
				};
				const ifLabel = [...node.querySelectorAll('span')].find((span) => span.textContent.trim() === 'if');
				return { condition: middle(ifLabel), collapse: middle(node.querySelector('button[aria-label="Collapse"]')) };
			})
		);
		assert.ok(conditions.length >= 3);
		for (const { condition, collapse } of conditions) assert.ok(Math.abs(condition - collapse) < 8, `collapse button at ${collapse}, its condition at ${condition}`);

		// Between the Map/Events switch and the card the game shows through, dark above the map.
		const switchBox = await page.getByRole('tablist', { name: 'Map editor tab' }).boundingBox();
		const cardBox = await card.boundingBox();
		const [r, g, b] = await shownPixel(page, cardBox.x + cardBox.width * 0.6, (switchBox.y + switchBox.height + cardBox.y) / 2);
		assert.ok(r + g + b < 300, `a light band behind the switch: rgb(${r}, ${g}, ${b})`);
	});
}
