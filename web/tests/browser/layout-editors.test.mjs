// The dialogue and choices layout pages as a user meets them: production build, browser storage.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openAssetPage } from './asset-pages.mjs';
import { startEditorSite, waitForStory as waitForProjectStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const FOLDER = 'qm_1a70e7e5_layouts';
const text = { fontFamily: 'serif', fontSize: 40, fontWeight: 400, color: '#FFFFFF', textAlign: 'left' };
const plain = { type: 'plain', backgroundColor: '#123456', borderColor: '#654321', borderWidth: 5, borderRadius: 1 };

const STORY = {
	maps: [{ id: 'map-one', name: 'One', initialActions: [{ id: 'a1', type: 'dialogueAction', name: 'Dialogue', dialogueSource: '@dialogue_sound talk beep\nHi' }] }],
	gameUI: {
		dialogLayouts: [
			{
				id: 'd1',
				name: 'Talk',
				key: 'talk',
				bottomGap: 10,
				textBox: { width: 80, background: plain, textStyles: text },
				nameBox: { enabled: true, position: 'left', textStyles: text, background: plain },
				portrait: { enabled: false, style: 'full', side: 'left', vertical: 'below' },
				preview: { sampleText: 'Hello there', sampleName: 'Ann', samplePortraitId: null },
				dialogueSoundProfiles: []
			}
		],
		defaultDialogLayoutId: 'd1',
		choiceLayouts: [
			{
				id: 'c1',
				name: 'Pick',
				width: 80,
				bottomGap: 10,
				background: plain,
				textStyles: text,
				hoverColor: '#2F2F2F',
				preview: { samplePrompt: 'Which?', sampleChoices: ['One', 'Two'], selectedIndex: 0 }
			}
		],
		defaultChoiceLayoutId: 'c1'
	}
};

const openLayout = (t, path) => openAssetPage(site, t, FOLDER, STORY, path);

const waitForStory = (page, check) => waitForProjectStory(page, FOLDER, check);
const DEFAULT_PLAIN = { type: 'plain', backgroundColor: '#000000', borderColor: '#FFFFFF', borderWidth: 2, borderRadius: 6 };
const DEFAULT_NINE = { type: 'nine-slice', src: '', slice: { top: 8, right: 8, bottom: 8, left: 8 }, repeat: 'stretch' };

test('a background switched to "Nine slice" and back to "Plain" is the default plain one, and the preview draws it', async (t) => {
	const { page, errors } = await openLayout(t, '/dialogue-layouts/d1');
	const editor = page.getByTestId('dialogue-layout-editor');
	const type = editor.getByRole('combobox', { name: 'Type' });
	await type.selectOption({ label: 'Nine slice' });
	let story = await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].textBox.background.type === 'nine-slice');
	assert.deepEqual(story.gameUI.dialogLayouts[0].textBox.background, DEFAULT_NINE);
	await editor.getByRole('spinbutton', { name: 'Slice top' }).waitFor();
	await type.selectOption({ label: 'Plain' });
	story = await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].textBox.background.type === 'plain');
	assert.deepEqual(story.gameUI.dialogLayouts[0].textBox.background, DEFAULT_PLAIN);
	assert.deepEqual(story.gameUI.dialogLayouts[0].nameBox.background, plain, 'the name box keeps its own');
	const box = page.getByTestId('dialogue-preview').locator('.qm-box');
	await page.waitForFunction(() => getComputedStyle(document.querySelector('[data-testid="dialogue-preview"] .qm-box')).borderTopWidth === '2px');
	assert.equal(await box.evaluate((node) => getComputedStyle(node).backgroundColor), 'rgb(0, 0, 0)');

	await editor.getByRole('tab', { name: 'Portrait' }).click();
	await editor.getByRole('combobox', { name: 'Vertical' }).waitFor();
	await editor.getByRole('combobox', { name: 'Style' }).selectOption({ label: 'Box' });
	story = await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].portrait.style === 'box');
	assert.equal(story.gameUI.dialogLayouts[0].portrait.vertical, 'below');
	assert.equal(await editor.getByRole('combobox', { name: 'Vertical' }).count(), 0);
	assert.deepEqual(errors, []);
});

const rowTexts = (page) => page.getByTestId('choices-preview').locator('.qm-option').allInnerTexts();

test('typed choices are stored line by line; the preview shows the non-blank ones, or three defaults', async (t) => {
	const { page, errors } = await openLayout(t, '/choices-layouts/c1');
	const area = page.getByRole('textbox', { name: 'Choices (one per line)' });
	assert.equal(await area.inputValue(), 'One\nTwo');
	await area.selectText();
	await page.keyboard.press('Delete');
	await page.keyboard.type('A');
	await page.keyboard.press('Enter');
	await page.keyboard.press('Enter');
	await page.keyboard.type('B');
	let story = await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.sampleChoices.length === 3);
	assert.deepEqual(story.gameUI.choiceLayouts[0].preview.sampleChoices, ['A', '', 'B']);
	assert.deepEqual(await rowTexts(page), ['A', 'B']);
	assert.equal(await area.inputValue(), 'A\n\nB');

	await area.selectText();
	await page.keyboard.press('Delete');
	story = await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.sampleChoices.join() === '');
	assert.deepEqual(story.gameUI.choiceLayouts[0].preview.sampleChoices, ['']);
	assert.deepEqual(await rowTexts(page), ['Choice 1', 'Choice 2', 'Choice 3']);
	assert.deepEqual(errors, []);
});

test('"Selected row" keeps a row that exists, a removed line moves it up, hovering a row selects it', async (t) => {
	const { page, errors } = await openLayout(t, '/choices-layouts/c1');
	const area = page.getByRole('textbox', { name: 'Choices (one per line)' });
	await area.click();
	await page.keyboard.press('Control+End');
	await page.keyboard.press('Enter');
	await page.keyboard.type('Three');
	await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.sampleChoices.length === 3);

	const row = page.getByRole('spinbutton', { name: 'Selected row' });
	await row.fill('7');
	await row.press('Enter');
	await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.selectedIndex === 2);
	assert.equal(await row.inputValue(), '3');
	assert.deepEqual(await page.getByTestId('choices-preview').locator('.qm-option.qm-selected').allInnerTexts(), ['Three']);

	await area.click();
	await page.keyboard.press('Control+End');
	for (let i = 0; i < 'Three'.length + 1; i++) await page.keyboard.press('Backspace');
	const story = await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.sampleChoices.length === 2);
	assert.equal(story.gameUI.choiceLayouts[0].preview.selectedIndex, 1);

	const options = page.getByTestId('choices-preview').locator('.qm-option');
	await options.nth(0).hover();
	await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.selectedIndex === 0);
	await options.nth(1).hover();
	await waitForStory(page, (s) => s.gameUI.choiceLayouts[0].preview.selectedIndex === 1);
	assert.deepEqual(errors, []);
});

test('"Command key" renames the layout\'s tags; a new name then gives its key; "Sounds" edits its profiles', async (t) => {
	const { page, errors } = await openLayout(t, '/dialogue-layouts/d1');
	const key = page.getByRole('textbox', { name: 'Command key' });
	assert.equal(await key.inputValue(), 'talk');
	await key.fill('Boss Box');
	await key.press('Enter');
	let story = await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].key === 'boss_box');
	assert.equal(story.maps[0].initialActions[0].dialogueSource, '@dialogue_sound boss_box beep\nHi');
	assert.equal(await key.inputValue(), 'boss_box');
	const name = page.getByRole('textbox', { name: 'Layout name' });
	await name.fill('Final');
	await name.press('Tab');
	story = await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].key === 'final');
	assert.equal(story.gameUI.dialogLayouts[0].name, 'Final');
	assert.equal(story.maps[0].initialActions[0].dialogueSource, '@dialogue_sound final beep\nHi');

	await page.getByRole('tab', { name: 'Sounds' }).click();
	await page.getByRole('button', { name: 'Add sound profile' }).click();
	const dialog = page.getByRole('dialog', { name: 'Edit dialogue sound profile' });
	const profileName = dialog.getByRole('textbox', { name: 'Name' });
	await profileName.fill('Beep');
	await profileName.press('Enter');
	await waitForStory(page, (s) => s.gameUI.dialogLayouts[0].dialogueSoundProfiles[0]?.key === 'beep');
	assert.deepEqual(errors, []);
});
