// The editor shell as a user meets it: production build, browser storage back end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openEditorPage, starterShown, startEditorSite, storyText } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const PROJECT_FOLDER = /^qm_[0-9a-f]{8}_a-new-beginning$/;

/** The project list with its folder chosen; `files` are written into the folder first. */
async function projectList(t, { files = {}, localStorage } = {}) {
	const opened = await openEditorPage(site, t, { localStorage });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async (entries) => {
		for (const [path, text] of Object.entries(entries)) await qmDisk.write(path, text);
	}, files);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	return opened;
}

const pathOf = (page) => decodeURIComponent(new URL(page.url()).pathname);

test('"/", "/index.html" and "/standalone-game-container" all end on the project list', async (t) => {
	const { page, errors } = await openEditorPage(site, t);
	for (const path of ['/', '/index.html', '/standalone-game-container']) {
		await page.goto(site.origin + path);
		await page.getByRole('heading', { name: 'All projects' }).waitFor();
		assert.equal(new URL(page.url()).pathname, '/editor', path);
	}
	assert.deepEqual(errors, []);
});

test('the project list draws its frame before it reads the projects folder', async (t) => {
	const { context, page, errors } = await openEditorPage(site, t);
	await context.addInitScript(() => {
		const open = IDBFactory.prototype.open;
		IDBFactory.prototype.open = function (...args) {
			window.qmFirstStorageRead ??= performance.now();
			return open.apply(this, args);
		};
		// The first frame that begins with the list's heading in the page draws the list's frame.
		const watch = () => {
			if ([...document.querySelectorAll('h2')].some((h) => h.textContent === 'All projects')) window.qmFrameWithList = performance.now();
			else requestAnimationFrame(watch);
		};
		requestAnimationFrame(watch);
	});
	await page.goto(`${site.origin}/editor`);
	await page.getByText('Get started by creating your first project!').waitFor();
	const { drawn, read } = await page.evaluate(() => ({ drawn: window.qmFrameWithList, read: window.qmFirstStorageRead }));
	assert.equal(typeof drawn, 'number');
	assert.equal(typeof read, 'number', 'the list reads the folder');
	assert.ok(read > drawn, `the folder was read at ${read} ms, before the frame with the list at ${drawn} ms`);
	assert.deepEqual(errors, []);
});

test('a new project is created once, opens at its map, and the list leads back to it', async (t) => {
	const { page, errors } = await projectList(t);
	assert.equal(await page.getByRole('button', { name: /Mirefield/ }).getByText('Example project').count(), 1);

	await page.getByRole('button', { name: '+ New project' }).click();
	const create = page.getByRole('button', { name: 'Create Project' });
	await create.evaluate((button) => {
		button.click();
		button.click();
	});
	await page.waitForURL(/\/maps\/[^/]+$/);
	const [, , folder, , mapId] = pathOf(page).split('/');
	assert.match(folder, PROJECT_FOLDER);
	// A new project offers the starter assets once.
	const starter = page.getByRole('dialog', { name: 'Add starter assets for your project' });
	await starter.getByText('Close', { exact: true }).click();
	await starter.waitFor({ state: 'hidden' });
	const folders = (await page.evaluate(() => qmDisk.list())).filter((name) => name.endsWith('a-new-beginning'));
	assert.deepEqual(folders, [folder], 'one click makes one project');
	const story = JSON.parse(await page.evaluate((f) => qmDisk.read(`${f}/story.json`), folder));
	assert.equal(story.storyName, 'A New Beginning');
	assert.ok(story.maps.some((map) => map.id === mapId));

	await page.getByRole('tab', { name: 'Project' }).click();
	await page.waitForURL(/\/settings$/);
	await page.getByRole('tab', { name: 'Play' }).click();
	await page.waitForURL(/\/play$/);
	await page.getByRole('tab', { name: 'Map editor' }).click();
	await page.waitForURL(new RegExp(`/maps/${mapId}$`));

	await page.getByRole('button', { name: 'Project menu' }).click();
	await page.getByRole('button', { name: 'Back to projects' }).click();
	await page.waitForURL(/\/editor$/);
	const cards = page.locator('main button:has-text("Edit")');
	await cards.first().waitFor();
	assert.match(await cards.first().innerText(), /A New Beginning/);
	await cards.first().click();
	await page.waitForURL(new RegExp(`/editor/${folder}/maps/${mapId}$`));
	await page.waitForTimeout(300);
	assert.equal(await starter.isVisible(), false, 'the starter assets are offered only once');
	assert.deepEqual(errors, []);
});

test('a project of a newer editor is offered an update and left untouched', async (t) => {
	const text = storyText('a0a0a0a0', 'Future', 4);
	const { page } = await projectList(t, { files: { 'qm_a0a0a0a0_future/story.json': text } });
	await page.getByRole('button', { name: /Future/ }).click();
	await page.getByRole('heading', { name: 'Project Requires Update' }).waitFor();
	assert.equal(new URL(page.url()).pathname, '/editor');
	await page.getByRole('button', { name: 'Close newer project version modal' }).click();
	await page.getByRole('heading', { name: 'Project Requires Update' }).waitFor({ state: 'hidden' });
	assert.equal(await page.evaluate(() => qmDisk.read('qm_a0a0a0a0_future/story.json')), text);
});

test('a project opened by its address fails cleanly and writes nothing', async (t) => {
	const newer = storyText('b0b0b0b0', 'Later', 5);
	const { page } = await projectList(t, {
		files: { 'qm_b0b0b0b0_later/story.json': newer, 'qm_c0c0c0c0_empty/assets/keep.txt': 'x' }
	});
	const snapshot = () => page.evaluate(async () => [await qmDisk.list('qm_b0b0b0b0_later'), await qmDisk.read('qm_b0b0b0b0_later/story.json')]);
	const before = await snapshot();

	await page.goto(`${site.origin}/editor/qm_b0b0b0b0_later`);
	await page.getByRole('heading', { name: 'Failed to Load Project' }).waitFor();
	await page.getByText('This project was saved with a newer version of QM Maker. Please update QM Maker to open it.').waitFor();
	await page.waitForTimeout(2000);
	assert.deepEqual(await snapshot(), before);

	await page.goto(`${site.origin}/editor/qm_c0c0c0c0_empty/maps`);
	await page.getByText('No story.json found in this project folder.').waitFor();
	await page.getByRole('button', { name: 'Back to Projects' }).click();
	await page.waitForURL(/\/editor$/);
});

test('a project whose story vanished after listing is reported on the list', async (t) => {
	const { page } = await projectList(t, { files: { 'qm_d0d0d0d0_gone/story.json': storyText('d0d0d0d0', 'Gone') } });
	await page.evaluate(() => qmDisk.remove('qm_d0d0d0d0_gone/story.json'));
	await page.getByRole('button', { name: /Gone/ }).click();
	await page.getByText('No story.json found in this project folder.').waitFor();
	assert.equal(new URL(page.url()).pathname, '/editor');
});

test('a folder name that cannot be a project fails without touching storage', async (t) => {
	const { page } = await openEditorPage(site, t);
	await page.addInitScript(() => {
		window.qmDbOpens = 0;
		const open = indexedDB.open.bind(indexedDB);
		indexedDB.open = (...args) => {
			window.qmDbOpens++;
			return open(...args);
		};
	});
	for (const name of ['not-a-project', 'qm_1234abcd_..%2F..%2Fx', 'qm_1234abcd_a%5Cb']) {
		await page.goto(`${site.origin}/editor/${name}`);
		await page.getByText('Failed to read project data. Please contact support.').waitFor();
		assert.equal(await page.evaluate(() => window.qmDbOpens), 0, name);
	}
});

test('an address with no route shows the error page, which leads home', async (t) => {
	const { page } = await openEditorPage(site, t);
	await page.goto(`${site.origin}/editor/x/nonsense`);
	await page.getByRole('heading', { name: 'Sorry! There was an error' }).waitFor();
	await page.getByRole('button', { name: 'Go back home' }).click();
	await page.waitForURL(/\/editor$/);
	await page.getByRole('heading', { name: 'All projects' }).waitFor();
});

test('the stored theme choice applies and a new choice is stored', async (t) => {
	const { page } = await openEditorPage(site, t, { localStorage: { isLightTheme: 'false' } });
	await page.goto(`${site.origin}/editor`);
	const themed = page.locator('[data-theme]').first();
	await page.waitForFunction(() => document.querySelector('[data-theme]')?.getAttribute('data-theme') === 'qm-dark-theme');
	await page.getByRole('radio', { name: 'Light' }).check();
	assert.equal(await themed.getAttribute('data-theme'), 'qm-light-theme');
	assert.equal(await page.evaluate(() => localStorage.getItem('isLightTheme')), 'true');
});

for (const light of [false, true]) {
	test(`a project page reloaded with the ${light ? 'light' : 'dark'} theme stored shows it from its first paint`, async (t) => {
		const { page, context, errors } = await projectList(t, {
			files: { 'qm_7e7e7e7e_themed/story.json': storyText('7e7e7e7e', 'Themed') },
			localStorage: { isLightTheme: String(light), ...starterShown('qm_7e7e7e7e_themed') }
		});
		// Every theme the page ever sets, recorded before anything could be painted with it.
		await context.addInitScript(() => {
			window.qmThemesSeen = [];
			new MutationObserver(() => {
				for (const node of document.querySelectorAll('[data-theme]')) {
					const theme = node.getAttribute('data-theme');
					if (window.qmThemesSeen.at(-1) !== theme) window.qmThemesSeen.push(theme);
				}
			}).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-theme'] });
		});
		const expected = light ? 'qm-light-theme' : 'qm-dark-theme';
		for (const path of ['settings', 'maps']) {
			await page.goto(`${site.origin}/editor/qm_7e7e7e7e_themed/${path}`);
			await page.locator(path === 'maps' ? '#editor-game-frame' : '#editor-side-panel').waitFor();
			assert.deepEqual(await page.evaluate(() => window.qmThemesSeen), [expected], path);
		}
		assert.deepEqual(errors, []);
	});
}

test('the side panel keeps its width, its drag limit and each page scroll offset; Ctrl+S is taken only in a project', async (t) => {
	const { page } = await projectList(t, {
		files: { 'qm_e0e0e0e0_wide/story.json': storyText('e0e0e0e0', 'Wide') },
		localStorage: { sidePanelWidth: '250', ...starterShown('qm_e0e0e0e0_wide') }
	});
	const saveKeyPrevented = () =>
		page.evaluate(() => {
			const event = new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true, cancelable: true });
			document.body.dispatchEvent(event);
			return event.defaultPrevented;
		});
	assert.equal(await saveKeyPrevented(), false, 'the project list leaves Ctrl+S alone');

	await page.goto(`${site.origin}/editor/qm_e0e0e0e0_wide/settings`);
	const panel = page.locator('#editor-side-panel');
	await panel.waitFor();
	await page.getByRole('tab', { name: 'Project', selected: true }).waitFor();
	// The shortcut is taken once the project is open, which the settings page shows.
	await page.getByRole('heading', { name: 'Project settings' }).waitFor();
	assert.equal(await saveKeyPrevented(), true);
	// The column eases from its default width to the stored one.
	await page.waitForFunction(() => document.querySelector('aside').getBoundingClientRect().width === 250);

	const handle = page.getByTestId('side-panel-handle');
	const box = await handle.boundingBox();
	await page.mouse.move(box.x + 5, box.y + 100);
	await page.mouse.down();
	await page.mouse.move(box.x + 25, box.y + 100, { steps: 4 });
	await page.mouse.up();
	await page.waitForFunction(() => document.querySelector('aside').getBoundingClientRect().width >= 400);
	assert.equal(await page.evaluate(() => localStorage.getItem('sidePanelWidth')), '400');

	// Tall content makes the panel scroll.
	await panel.evaluate((element) => {
		const filler = document.createElement('div');
		filler.style.height = '5000px';
		element.append(filler);
		element.scrollTop = 700;
	});
	await page.waitForTimeout(300);
	await page.getByRole('tab', { name: 'Play' }).click();
	await page.waitForURL(/\/play$/);
	await page.waitForFunction(() => document.querySelector('#editor-side-panel').scrollTop === 0);
	await page.getByRole('tab', { name: 'Project' }).click();
	await page.waitForURL(/\/settings$/);
	await page.waitForFunction(() => document.querySelector('#editor-side-panel').scrollTop === 700);
});

test('in the smallest window the side panel leaves the main area its share; the stored width stays for wider windows', async (t) => {
	const { page } = await projectList(t, {
		files: { 'qm_e1e1e1e1_narrow/story.json': storyText('e1e1e1e1', 'Narrow') },
		localStorage: { sidePanelWidth: '500', ...starterShown('qm_e1e1e1e1_narrow') }
	});
	await page.setViewportSize({ width: 1024, height: 611 });
	await page.goto(`${site.origin}/editor/qm_e1e1e1e1_narrow/settings`);
	await page.getByRole('heading', { name: 'Project settings' }).waitFor();
	const panelWidth = () => page.evaluate(() => document.querySelector('aside').getBoundingClientRect().width);
	await page.waitForFunction(() => document.querySelector('aside').getBoundingClientRect().width === 400);
	assert.equal(await page.evaluate(() => localStorage.getItem('sidePanelWidth')), '500');

	await page.setViewportSize({ width: 1280, height: 800 });
	await page.waitForFunction(() => document.querySelector('aside').getBoundingClientRect().width === 500);

	// Dragged past what the window allows, the panel stops there, and that is what is stored.
	await page.setViewportSize({ width: 1024, height: 611 });
	await page.waitForFunction(() => document.querySelector('aside').getBoundingClientRect().width === 400);
	const box = await page.getByTestId('side-panel-handle').boundingBox();
	await page.mouse.move(box.x + 5, box.y + 100);
	await page.mouse.down();
	await page.mouse.move(box.x + 205, box.y + 100, { steps: 4 });
	await page.mouse.up();
	assert.equal(await page.evaluate(() => localStorage.getItem('sidePanelWidth')), '400');
	assert.equal(await panelWidth(), 400);
});

test('the project list leads to the asset pack maker, and the maker back to the list', async (t) => {
	const { page } = await projectList(t);
	await page.getByRole('link', { name: 'Asset pack maker' }).click();
	await page.waitForURL(/\/asset-pack-maker\/asset-pack-settings$/);
	await page.getByRole('heading', { name: 'Asset pack' }).waitFor();
	await page.getByRole('link', { name: 'Back to projects' }).click();
	await page.waitForURL(/\/editor$/);
	await page.getByRole('heading', { name: 'All projects' }).waitFor();
});

test('the default build asks nothing outside its origin and says at once that news is unavailable', async (t) => {
	const { page, requests } = await openEditorPage(site, t);
	await page.goto(`${site.origin}/editor`);
	await page.getByText('Unable to load news.').waitFor({ timeout: 2000 });
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.getByRole('button', { name: /Mirefield/ }).click();
	await page.waitForURL(/\/maps\//);
	await page.waitForTimeout(500);
	const outside = requests.filter((url) => new URL(url).origin !== site.origin && !url.startsWith('data:') && !url.startsWith('blob:'));
	assert.deepEqual(outside, []);
});
