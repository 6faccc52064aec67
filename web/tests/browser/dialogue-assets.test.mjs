// Portraits and typing-sound profiles on the player and NPC pages as a user meets them: production
// build, browser storage, real mouse and files, checked in the saved "story.json".
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { EXAMPLE_FOLDER, openEditorPage, starterShown, startEditorSite, storyText, waitForStory as waitForProjectStory } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const FOLDER = 'qm_d1a10605_dialogue';
const ASSETS = `/editor/${FOLDER}/project-assets`;
const set = () => ({ up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' });
const portrait = (id, name, sourceType, assetId) => ({ id, name, key: name.toLowerCase(), sourceType, assetId });
const strip = (id, extra = {}) => ({ id, name: id, url: `${id}.png`, frameWidth: 32, frameHeight: 32, frameRate: 8, margin: 0, spacing: 0, hidden: true, ...extra });
const profile = (id, name, audioIds) => ({
	id,
	name,
	key: name.toLowerCase(),
	audioIds,
	characterInterval: 1,
	minPitch: 1,
	maxPitch: 1,
	volume: 1,
	stopPreviousSource: false,
	skipSilentSpaces: true,
	skipSilentNewLines: true,
	silentCharacters: '. , ! ? ; :'
});

const STORY = {
	images: [
		{ id: 'lone', name: 'lone', url: 'lone.png', hidden: true },
		{ id: 'shared', name: 'shared', url: 'shared.png', hidden: true },
		{ id: 'visible', name: 'visible', url: 'visible.png' }
	],
	animations: [strip('face-strip')],
	audio: ['a1', 'a2', 'a3'].map((id) => ({ id, name: `Sound ${id}`, key: `${id}.wav`, hidden: true })),
	characters: [
		{
			id: 'n1',
			name: 'Old Man',
			key: 'old_man',
			description: '',
			animations: [],
			animationSet: set(),
			portraits: [portrait('n-shared', 'Shared', 'static', 'shared')],
			dialogueSoundProfiles: [profile('hum', 'Hum', ['a3'])]
		}
	],
	player: {
		startingMap: 'map-one',
		animationSet: set(),
		animations: [],
		portraits: [
			portrait('p-lone', 'Lone', 'static', 'lone'),
			portrait('p-shared', 'Shared', 'static', 'shared'),
			portrait('p-visible', 'Visible', 'static', 'visible'),
			portrait('p-strip', 'Strip', 'animated', 'face-strip')
		],
		dialogueSoundProfiles: [profile('beep', 'Beep', ['a1', 'a2']), profile('boop', 'Boop', ['a2', 'a3'])]
	}
};

async function openPlayer(t) {
	const opened = await openEditorPage(site, t, { localStorage: starterShown(FOLDER, EXAMPLE_FOLDER) });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, body]) => qmDisk.write(file, body), [`${FOLDER}/story.json`, storyText('dl1', 'Dialogue', 3, STORY)]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}${ASSETS}/player/player`);
	await page.getByRole('button', { name: 'Add portrait' }).waitFor();
	return opened;
}

const waitForStory = (page, check) => waitForProjectStory(page, FOLDER, check);
const ids = (list) => (list ?? []).map((record) => record.id);

/** Hovers a list row, presses its delete icon and confirms. */
async function deleteRow(page, name) {
	const row = page.getByTestId('editable-list-row').filter({ has: page.getByRole('button', { name: `Delete ${name}`, exact: true }) });
	await row.hover();
	await row.getByRole('button', { name: `Delete ${name}`, exact: true }).click();
	const dialog = page.getByRole('dialog').filter({ hasText: `Delete ${name}` });
	await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
}

/** Opens a portrait's editor through its label in the list. */
async function editPortrait(page, name) {
	await page.getByRole('button', { name: new RegExp(`^${name} \\(`) }).click();
	return page.getByRole('dialog', { name: 'Edit portrait' });
}

test("a removed portrait takes its hidden image along, unless another character's portrait uses it; a visible image stays", async (t) => {
	const { page, errors } = await openPlayer(t);
	for (const name of ['Lone', 'Shared', 'Visible']) await deleteRow(page, name);
	const story = await waitForStory(page, (s) => s.player.portraits.length === 1);
	assert.deepEqual(ids(story.player.portraits), ['p-strip']);
	assert.deepEqual(ids(story.images), ['shared', 'visible']);
	assert.deepEqual(ids(story.characters[0].portraits), ['n-shared']);
	assert.deepEqual(errors, []);
});

test('switching a portrait from a static image to a strip empties it and removes its hidden image', async (t) => {
	const { page, errors } = await openPlayer(t);
	const dialog = await editPortrait(page, 'Lone');
	await dialog.getByRole('combobox', { name: 'Source type' }).selectOption({ label: 'Animated sprite strip' });
	const story = await waitForStory(page, (s) => s.player.portraits[0].sourceType === 'animated');
	assert.deepEqual(story.player.portraits[0], portrait('p-lone', 'Lone', 'animated', null));
	assert.deepEqual(ids(story.images), ['shared', 'visible']);
	await assert.doesNotReject(dialog.getByRole('spinbutton', { name: 'Frame width' }).and(page.locator(':disabled')).waitFor());
	assert.deepEqual(errors, []);
});

test("a new strip keeps the replaced strip's frames, and the old hidden strip goes", async (t) => {
	const { page, errors } = await openPlayer(t);
	const dialog = await editPortrait(page, 'Strip');
	await dialog.getByRole('button', { name: 'Replace asset' }).click();
	const zone = dialog.getByRole('group', { name: 'Drop or paste image' });
	await zone.waitFor();
	await zone.evaluate(async (node) => {
		const canvas = document.createElement('canvas');
		canvas.width = 128;
		canvas.height = 32;
		canvas.getContext('2d').fillRect(0, 0, 128, 32);
		const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
		const data = new DataTransfer();
		data.items.add(new File([blob], 'smile.png', { type: 'image/png' }));
		node.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
	});
	const story = await waitForStory(page, (s) => s.player.portraits[3].assetId !== 'face-strip');
	const assetId = story.player.portraits[3].assetId;
	assert.deepEqual(ids(story.animations), [assetId]);
	const { frameWidth, frameHeight, frameRate, hidden, name } = story.animations[0];
	assert.deepEqual({ frameWidth, frameHeight, frameRate, hidden, name }, { frameWidth: 32, frameHeight: 32, frameRate: 8, hidden: true, name: 'smile' });
	assert.deepEqual(await page.evaluate((f) => qmDisk.list(`${f}/assets`), FOLDER), [story.animations[0].url]);
	assert.deepEqual(errors, []);
});

test('deleting a profile deletes its pool audio, from the pools that shared it too', async (t) => {
	const { page, errors } = await openPlayer(t);
	await deleteRow(page, 'Beep');
	const story = await waitForStory(page, (s) => s.player.dialogueSoundProfiles.length === 1);
	assert.deepEqual(ids(story.audio), ['a3']);
	assert.deepEqual(story.player.dialogueSoundProfiles.map((p) => [p.id, p.audioIds]), [['boop', ['a3']]]);
	assert.deepEqual(story.characters[0].dialogueSoundProfiles[0].audioIds, ['a3']);
	assert.deepEqual(errors, []);
});
