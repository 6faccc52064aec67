// The project pages as a user meets them: production build, browser storage back end.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite, storyText, waitForStory as waitForProjectStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const PROJECT_ID = 'c0ffee00';
const FOLDER = `qm_${PROJECT_ID}_my-game`;
const sha256 = (text) => createHash('sha256').update(text, 'utf8').digest('hex');

const VALID = `export default {
	name: 'Dice',
	version: '1.2',
	description: 'Rolls dice',
	actions: [{
		name: 'Roll',
		description: 'Rolls one die',
		parameterDefs: {
			sides: { type: 'string-enum', label: 'Sides', defaultValue: 'b', options: [{ label: 'Four', value: 'a' }, { label: 'Six', value: 'b' }, { label: 'Eight', value: 'c' }] }
		},
		execute(params, context) { context.endAction(); }
	}]
};
`;
const NO_ACTIONS = `export default { name: 'Broken' };\n`;
const THROWS = `throw new Error('plugin blew up');\n`;
const EMPTY = `export default { name: 'Quiet', actions: [] };\n`;
const UNTRUSTED = `window.qmUntrustedRan = true;\nexport default { name: 'Stranger', actions: [] };\n`;

/** A project with the given plugin files; `accepted` names the files this browser already allowed. */
async function openProject(t, path, { plugins = {}, accepted = [], story = {} } = {}) {
	const records = accepted.map((fileName) => ({ projectId: PROJECT_ID, fileName, sha256: sha256(plugins[fileName]) }));
	const opened = await openEditorPage(site, t, { localStorage: { 'qm-accepted-plugins': JSON.stringify(records), ...starterShown(FOLDER, EXAMPLE_FOLDER) } });
	const { page } = opened;
	opened.console = [];
	page.on('console', (message) => opened.console.push(message.text()));
	await page.goto(`${site.origin}/editor`);
	const files = { [`${FOLDER}/story.json`]: storyText('s1', 'My Game', 3, story) };
	for (const [name, text] of Object.entries(plugins)) files[`${FOLDER}/plugins/${name}`] = text;
	await page.evaluate(async (entries) => {
		for (const [file, text] of Object.entries(entries)) await qmDisk.write(file, text);
	}, files);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}/editor/${FOLDER}${path}`);
	return opened;
}

const waitForStory = (page, check) => waitForProjectStory(page, FOLDER, check);

test('only accepted, valid plugin files run; others wait for the user', async (t) => {
	const plugins = {
		'dice.qm-maker.js': VALID,
		'b.js': VALID.replace('Dice', 'Bee'),
		'c.QM-MAKER.js': VALID.replace('Dice', 'Cee'),
		'broken.qm-maker.js': NO_ACTIONS,
		'throws.qm-maker.js': THROWS,
		'stranger.qm-maker.js': UNTRUSTED
	};
	const accepted = ['dice.qm-maker.js', 'b.js', 'c.QM-MAKER.js', 'broken.qm-maker.js', 'throws.qm-maker.js'];
	const { page, console: logs } = await openProject(t, '/plugins', { plugins, accepted });
	const consent = page.getByRole('dialog', { name: "Run this project's plugins?" });
	await consent.waitFor();
	assert.deepEqual(await consent.getByTestId('plugin-consent-files').locator('li').allInnerTexts(), ['stranger.qm-maker.js']);
	assert.equal(await page.evaluate(() => window.qmUntrustedRan), undefined);
	assert.deepEqual(await page.getByTestId('plugin-name').allInnerTexts(), ['Dice']);
	assert.equal(await page.getByTestId('plugin-count').innerText(), '1');
	assert.ok(logs.includes('Plugin file "broken.qm-maker.js" did not produce a valid Plugin. Ensure it exports a default plugin definition.'), logs.join('\n'));
	assert.ok(logs.some((line) => line.startsWith('Failed to execute plugin "throws.qm-maker.js":')), logs.join('\n'));
	assert.ok(logs.includes(`Loaded 1 plugin(s) from project "${FOLDER}".`));

	await consent.getByRole('button', { name: 'Run plugins' }).click();
	await page.getByTestId('plugin-count').filter({ hasText: '2' }).waitFor();
	assert.equal(await page.evaluate(() => window.qmUntrustedRan), true);

	await page.reload();
	await page.getByTestId('plugin-count').filter({ hasText: '2' }).waitFor();
	assert.equal(await consent.isVisible(), false);

	await page.evaluate((folder) => qmDisk.write(`${folder}/plugins/stranger.qm-maker.js`, '// changed\nexport default { name: "Stranger", actions: [] };'), FOLDER);
	await page.getByRole('button', { name: 'Reload' }).click();
	await consent.waitFor();
	await consent.getByRole('button', { name: 'Cancel' }).click();
	await page.getByTestId('plugin-count').filter({ hasText: '1' }).waitFor();
	assert.deepEqual(await page.getByTestId('plugin-name').allInnerTexts(), ['Dice'], 'declined bytes do not run');
});

test('plugin detail shows enum parameters and plugins without actions', async (t) => {
	const plugins = { 'dice.qm-maker.js': VALID, 'quiet.qm-maker.js': EMPTY };
	const { page, errors } = await openProject(t, '/plugins', { plugins, accepted: Object.keys(plugins) });
	const detail = page.getByTestId('plugin-detail');
	await page.getByTestId('plugin-count').filter({ hasText: '2' }).waitFor();
	await page.getByTestId('plugin-entry').filter({ hasText: 'Dice' }).click();
	await detail.getByRole('heading', { name: /Dice/ }).waitFor();
	await detail.getByText('Actions (1)').waitFor();
	const action = detail.getByTestId('plugin-action');
	assert.equal(await action.locator('.badge', { hasText: 'Enum' }).count(), 1);
	await action.getByText('Default: "b"').waitFor();
	assert.deepEqual(await action.locator('.badge-outline').allInnerTexts(), ['Four', 'Six', 'Eight']);

	await page.getByTestId('plugin-entry').filter({ hasText: 'Quiet' }).click();
	await detail.getByText('This plugin has no actions.').waitFor();
	assert.deepEqual(errors, []);
});

test('adding a plugin checks the suffix, writes once per name and runs without asking', async (t) => {
	const { page } = await openProject(t, '/plugins');
	await page.getByText('No plugins installed').waitFor();
	await page.getByRole('button', { name: '+ Add plugin' }).click();
	const dialog = page.getByRole('dialog', { name: 'Add Plugin' });
	const picker = dialog.locator('input[type=file]');
	await picker.setInputFiles({ name: 'x.png', mimeType: 'image/png', buffer: Buffer.from('png') });
	await dialog.getByText('Plugin files must have the .qm-maker.js extension').waitFor();
	assert.deepEqual(await page.evaluate((f) => qmDisk.list(`${f}/plugins`).catch(() => []), FOLDER), []);

	for (let round = 0; round < 2; round++) {
		if (round === 1) await page.getByRole('button', { name: '+ Add plugin' }).click();
		await picker.setInputFiles({ name: 'dice.qm-maker.js', mimeType: 'text/javascript', buffer: Buffer.from(VALID) });
		await dialog.waitFor({ state: 'hidden' });
		await page.getByTestId('plugin-count').filter({ hasText: '1' }).waitFor();
	}
	assert.equal(await page.getByTestId('plugin-entry').count(), 1);
	assert.deepEqual(await page.evaluate((f) => qmDisk.list(`${f}/plugins`), FOLDER), ['dice.qm-maker.js']);
	assert.equal(await page.getByRole('dialog', { name: "Run this project's plugins?" }).isVisible(), false);
});

test('a plugin that fails to load is named in a toast with its error, beside the console line', async (t) => {
	const { page, console: logs } = await openProject(t, '/plugins', { plugins: { 'broken.qm-maker.js': NO_ACTIONS }, accepted: ['broken.qm-maker.js'] });
	await page.getByText('Plugin "broken.qm-maker.js" could not be loaded: it does not export a plugin definition with a name and actions.').waitFor();

	await page.getByRole('button', { name: '+ Add plugin' }).click();
	const dialog = page.getByRole('dialog', { name: 'Add Plugin' });
	await dialog.locator('input[type=file]').setInputFiles({ name: 'typo.qm-maker.js', mimeType: 'text/javascript', buffer: Buffer.from('export default { name: "Typo", actions: [ }\n') });
	await dialog.waitFor({ state: 'hidden' });
	await page.getByText(/^Plugin "typo\.qm-maker\.js" could not be loaded: SyntaxError: \S/).waitFor();
	assert.ok(logs.some((line) => line.startsWith('Failed to execute plugin "typo.qm-maker.js":')), logs.join('\n'));
	await page.getByText('No plugins installed').waitFor();
});

test('settings: a preset writes the game fields; attributions are added and removed', async (t) => {
	const { page, errors } = await openProject(t, '/settings', {
		story: { gameConfig: { width: 1280, height: 960, zoom: 3, mode: 'envelope', showSplashScreen: true } }
	});
	await page.getByRole('heading', { name: 'Project settings' }).waitFor();
	await page.getByRole('radio', { name: '16:9 Desktop' }).check();
	let story = await waitForStory(page, (s) => s.gameConfig.height === 720);
	assert.deepEqual(story.gameConfig, { width: 1280, height: 720, zoom: 3, mode: 'envelope', showSplashScreen: true });

	const width = page.getByRole('spinbutton', { name: 'Width' });
	await width.fill('0');
	await width.press('Tab');
	assert.equal(await width.inputValue(), '1280', 'a width below 1 is not taken');

	const add = page.getByRole('button', { name: '+ Add attribution' });
	for (const name of ['First', 'Second', 'Third']) {
		await add.click();
		await page.getByTestId('attribution-card').last().getByPlaceholder("e.g., 'Forest Tileset v2'").fill(name);
	}
	await page.getByTestId('attribution-card').nth(1).getByRole('button', { name: 'Remove' }).click();
	await page.getByRole('dialog').filter({ hasText: 'Delete attribution?' }).getByRole('button', { name: 'Delete', exact: true }).click();
	const cards = page.getByTestId('attribution-card');
	await page.waitForFunction(() => document.querySelectorAll('[data-testid=attribution-card]').length === 2);
	assert.deepEqual(await cards.locator('span.font-semibold').allInnerTexts(), ['Item 1', 'Item 2']);
	story = await waitForStory(page, (s) => s.metadata.attributionList?.length === 2);
	assert.deepEqual(story.metadata.attributionList.map((entry) => entry.assetName), ['First', 'Third']);
	assert.deepEqual(errors, []);
});

test('deleting a project right after an edit leaves no folder behind', async (t) => {
	const { page } = await openProject(t, '/settings');
	const description = page.getByRole('textbox', { name: 'Project description' });
	await description.fill('Edited just now');
	await description.press('Tab');
	await page.waitForTimeout(200);
	await page.getByRole('button', { name: 'Delete project' }).click();
	await page.getByRole('dialog').filter({ hasText: 'irreversible' }).getByRole('button', { name: 'Delete project' }).click();
	await page.waitForURL(/\/editor$/);
	await page.waitForTimeout(3000);
	assert.equal((await page.evaluate(() => qmDisk.list())).includes(FOLDER), false);
});

test('the example project has no delete block', async (t) => {
	const { page } = await openProject(t, '/settings');
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Mirefield/ }).click();
	await page.waitForURL(/\/maps\//);
	await page.getByRole('tab', { name: 'Project' }).click();
	await page.getByRole('heading', { name: 'Project settings' }).waitFor();
	await page.getByRole('heading', { name: 'Game export' }).waitFor();
	await page.waitForTimeout(500);
	assert.equal(await page.getByTestId('delete-project').count(), 0);
});

test('variables: create, search, rename and delete', async (t) => {
	const { page, errors } = await openProject(t, '/project-assets/variables');
	await page.getByText('No variables in this project yet.').waitFor();

	await page.getByRole('button', { name: '+ Create' }).click();
	const create = page.getByRole('dialog', { name: 'Create variable' });
	await create.getByPlaceholder('E.g. has key').fill('  Gold ');
	await create.getByRole('radio', { name: 'number' }).check();
	await create.getByRole('button', { name: 'Create variable' }).click();

	await page.getByRole('button', { name: '+ Create' }).click();
	await create.getByPlaceholder('E.g. has key').fill('Has key');
	await create.getByRole('combobox', { name: 'Variable scope' }).selectOption({ label: 'One' });
	await create.getByRole('button', { name: 'Create variable' }).click();

	await page.getByRole('heading', { name: 'Global variables' }).waitFor();
	await page.getByRole('heading', { name: 'One' }).waitFor();
	let story = await waitForStory(page, (s) => s.variables?.length === 2);
	assert.deepEqual(
		story.variables.map(({ name, type, defaultValue, mapId }) => ({ name, type, defaultValue, mapId })),
		[
			{ name: 'Gold', type: 'number', defaultValue: 0, mapId: undefined },
			{ name: 'Has key', type: 'string', defaultValue: '', mapId: 'map-one' }
		]
	);

	const search = page.getByPlaceholder('Search variables');
	await search.fill('has');
	await page.getByRole('heading', { name: 'Global variables' }).waitFor({ state: 'hidden' });
	await search.fill('nothing');
	await page.getByText('No variables found.').waitFor();
	await search.fill('');

	await page.getByRole('button', { name: 'Gold' }).click();
	const field = page.locator('input:focus');
	await field.fill('Silver');
	await field.press('Enter');
	story = await waitForStory(page, (s) => s.variables[0].name === 'Silver');
	assert.equal(story.variables[0].name, 'Silver');

	await page.locator('[data-variable-id]').filter({ hasText: 'Has key' }).getByRole('button', { name: 'Delete variable' }).click();
	await page.getByRole('dialog').filter({ hasText: 'Delete Has key' }).getByRole('button', { name: 'Delete variable' }).click();
	story = await waitForStory(page, (s) => s.variables.length === 1);
	assert.deepEqual(story.variables.map((v) => v.name), ['Silver']);
	assert.deepEqual(errors, []);
});
