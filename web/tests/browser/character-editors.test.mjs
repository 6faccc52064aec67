// The player and NPC pages as a user meets them: production build, browser storage, real wizards.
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

const FOLDER = 'qm_c4a7e7e5_characters';
const anim = (id, name, extra = {}) => ({ id, name, url: '', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0, ...extra });
const set = (roles = {}) => ({ up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '', ...roles });
const say = (id, dialogueSource) => ({ id, type: 'dialogueAction', name: 'Dialogue', dialogueSource });
const when = (id, actions) => ({ id, isConditional: true, variableId: 'v', comparison: '==', eqaulsTo: { type: 'constant', value: 1 }, actions });

const STORY = {
	maps: [
		{
			id: 'map-one',
			name: 'One',
			initialActions: [say('a1', '@portrait old_man_2 happy\nHi')],
			storyEvents: [
				{
					id: 'e1',
					name: 'Talk',
					actions: [
						say('a2', '@portrait old_man happy\n@dialogue_sound old_man beep\nHello'),
						when('c1', [say('a3', 'Hm'), when('c2', [say('a4', '@Portrait  old_man sad')])])
					]
				}
			]
		},
		{
			id: 'map-two',
			name: 'Two',
			initialActions: [say('a5', '@dialogue_sound old_man beep'), say('a6', '@portrait old_man portrait_1\n@dialogue_sound old_man sound_1 Hi')]
		}
	],
	animations: [
		anim('own1', 'Walk up'),
		anim('ownhid', 'Secret walk', { hidden: true }),
		anim('foreign', 'Not mine', { hidden: true }),
		anim('lib', 'Library walk')
	],
	characters: [
		{ id: 'n1', name: 'Old Man', key: 'old_man', description: '', animations: ['own1', 'ownhid'], animationSet: set({ up: 'own1' }), portraits: [], dialogueSoundProfiles: [] },
		{ id: 'n2', name: 'Other', key: 'other', description: '', animations: ['foreign'], animationSet: set(), portraits: [], dialogueSoundProfiles: [] }
	],
	player: { startingMap: 'map-one', animationSet: set(), animations: [] }
};

const openAsset = (t, path) => openAssetPage(site, t, FOLDER, STORY, path);

const waitForStory = (page, check) => waitForProjectStory(page, FOLDER, check);
const sources = (story) => {
	const out = {};
	const walk = (list) => {
		for (const entry of list ?? []) {
			if (entry.isConditional) walk(entry.actions);
			else out[entry.id] = entry.dialogueSource;
		}
	};
	for (const map of story.maps) {
		walk(map.initialActions);
		for (const event of map.storyEvents ?? []) walk(event.actions);
	}
	return out;
};

/** Drops a generated sheet of 16 px frames on the wizard's drop zone, as a file manager does. */
async function dropSheet(page, cols, rows) {
	const label = 'Drop or paste spritesheet image';
	await page.getByRole('group', { name: label }).waitFor();
	await page.evaluate(
		async ({ label, cols, rows }) => {
			const canvas = document.createElement('canvas');
			canvas.width = cols * 16;
			canvas.height = rows * 16;
			const context = canvas.getContext('2d');
			for (let r = 0; r < rows; r++)
				for (let c = 0; c < cols; c++) {
					context.fillStyle = `rgb(${40 * c}, ${80 * r}, 120)`;
					context.fillRect(c * 16, r * 16, 16, 16);
				}
			const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
			const data = new DataTransfer();
			data.items.add(new File([blob], 'sheet.png', { type: 'image/png' }));
			document.querySelector(`[role="group"][aria-label="${label}"]`).dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
		},
		{ label, cols, rows }
	);
}

/** Draws one run per row of a `cols`-wide sheet on the wizard's grid with the real mouse. */
async function drawRows(page, cols, rows) {
	const grid = page.getByRole('application', { name: 'Sprite sheet grid' });
	await grid.waitFor();
	for (let r = 0; r < rows; r++) {
		// The table of drawn runs grows beside the grid, so it is measured again for each run.
		const box = await grid.boundingBox();
		const cell = box.width / cols;
		const at = (c, row) => [box.x + (c + 0.5) * cell, box.y + (row + 0.5) * cell];
		await page.mouse.move(...at(0, r));
		await page.mouse.down();
		await page.mouse.move(...at(cols - 1, r), { steps: 4 });
		await page.mouse.up();
	}
}

/** Walks the animation wizard: a sheet of `roles.length` rows, one animation per row with its role. */
async function createAnimations(page, roles) {
	await dropSheet(page, 4, roles.length);
	await page.getByRole('button', { name: 'Define animations' }).click();
	await drawRows(page, 4, roles.length);
	const directions = page.getByRole('combobox', { name: 'Move direction' });
	for (const [index, role] of roles.entries()) if (role) await directions.nth(index).selectOption({ label: role });
	await page.getByRole('button', { name: 'Create animations' }).click();
	await page.getByRole('dialog', { name: /animations/i }).waitFor({ state: 'hidden' });
}

test('"NPC name" renames the NPC and every tag naming its key, in events and conditionals of every map', async (t) => {
	const { page, errors } = await openAsset(t, '/npcs/n1');
	const name = page.getByRole('textbox', { name: 'NPC name' });
	assert.equal(await name.inputValue(), 'Old Man');
	await name.fill('Village Elder');
	await name.press('Enter');
	const story = await waitForStory(page, (s) => s.characters[0].name === 'Village Elder');
	assert.equal(story.characters[0].key, 'village_elder');
	assert.deepEqual(sources(story), {
		a1: '@portrait old_man_2 happy\nHi',
		a2: '@portrait village_elder happy\n@dialogue_sound village_elder beep\nHello',
		a3: 'Hm',
		a4: '@Portrait  village_elder sad',
		a5: '@dialogue_sound village_elder beep',
		a6: '@portrait village_elder portrait_1\n@dialogue_sound village_elder sound_1 Hi'
	});
	assert.deepEqual(story.characters[1], STORY.characters[1]);
	assert.equal(await name.inputValue(), 'Village Elder');

	await name.fill('Player');
	await name.press('Tab');
	const named = await waitForStory(page, (s) => s.characters[0].name === 'Player');
	assert.equal(named.characters[0].key, 'village_elder', 'a key the game reserves is not taken');
	assert.deepEqual(sources(named), sources(story));
	assert.deepEqual(errors, []);
});

test('"Add animations" appends what it makes and fills the roles given; a removed one leaves the set', async (t) => {
	const { page, errors } = await openAsset(t, '/npcs/n1');
	await page.getByRole('button', { name: 'Add animations' }).click();
	await createAnimations(page, ['Walk left', 'Walk right', '']);
	const story = await waitForStory(page, (s) => s.characters[0].animations.length === 5);
	const added = story.characters[0].animations.slice(2);
	assert.deepEqual(story.characters[0].animations.slice(0, 2), ['own1', 'ownhid']);
	assert.deepEqual(story.characters[0].animationSet, set({ up: 'own1', left: added[0], right: added[1] }));
	assert.deepEqual(
		added.map((id) => story.animations.find((a) => a.id === id)?.hidden),
		[true, true, true]
	);
	const rows = page.getByTestId('editable-list-row');
	await rows.nth(2).waitFor();
	assert.equal(await rows.count(), 5);

	const left = story.animations.find((a) => a.id === added[0]);
	await rows.nth(2).hover();
	await page.getByRole('button', { name: `Delete ${left.name}` }).click();
	await page.getByRole('dialog').filter({ hasText: `Delete ${left.name}` }).getByRole('button', { name: 'Delete', exact: true }).click();
	const after = await waitForStory(page, (s) => s.characters[0].animations.length === 4);
	assert.deepEqual(after.characters[0].animations, ['own1', 'ownhid', added[1], added[2]]);
	assert.equal(after.animations.some((a) => a.id === added[0]), false);
	assert.equal(after.characters[0].animationSet.left, added[0], 'the set keeps naming it');
	assert.deepEqual(errors, []);
});

test('the player has no "Collision box" until an animation has a strip; then it adds and removes the box', async (t) => {
	const { page, errors } = await openAsset(t, '/player/player');
	await page.getByTestId('player-editor').waitFor();
	assert.equal(await page.getByText('Collision box', { exact: true }).count(), 0);
	await page.getByRole('button', { name: 'Add animations' }).click();
	await createAnimations(page, ['Walk down']);
	await page.getByText('Collision box', { exact: true }).waitFor();
	await page.getByRole('button', { name: 'Add collision' }).click();
	const story = await waitForStory(page, (s) => s.player.collisionBox);
	assert.deepEqual(story.player.collisionBox, { x: 0, y: 0, width: 10, height: 10 });
	assert.equal(story.player.animationSet.down, story.player.animations[0]);
	await page.getByTestId('collision-area').waitFor();
	await page.getByRole('button', { name: 'Remove collision' }).click();
	await waitForStory(page, (s) => !('collisionBox' in s.player));
	assert.deepEqual(errors, []);
});

test('"Movement animations" offer the NPC\'s own animations, hidden ones too, and take one made there', async (t) => {
	const { page, errors } = await openAsset(t, '/npcs/n1');
	const field = page.getByRole('group', { name: 'Move Left' });
	await field.getByRole('combobox').click();
	const options = page.getByRole('listbox').getByRole('option');
	await options.first().waitFor();
	assert.deepEqual(await options.locator('span.truncate').allInnerTexts(), ['Walk up', 'Secret walk']);
	await options.nth(1).click();
	await waitForStory(page, (s) => s.characters[0].animationSet.left === 'ownhid');

	await field.getByRole('combobox').click();
	await page.getByRole('button', { name: '+ Create new Animation' }).click();
	await createAnimations(page, ['']);
	const story = await waitForStory(page, (s) => s.characters[0].animations.length === 3);
	const made = story.characters[0].animations[2];
	assert.equal(story.characters[0].animationSet.left, made);
	const record = story.animations.find((a) => a.id === made);
	await field.getByRole('combobox').filter({ hasText: record.name }).waitFor();
	await page.getByRole('heading', { name: 'NPC preview' }).click();
	await page.getByRole('listbox').waitFor({ state: 'detached' });

	await page.getByRole('group', { name: 'Idle Down' }).getByRole('combobox').click();
	await page.getByRole('listbox').getByRole('option', { name: 'Walk up' }).click();
	await waitForStory(page, (s) => s.characters[0].animationSet.idleDown === 'own1');
	await page.getByRole('group', { name: 'Idle Down' }).getByRole('button', { name: 'Clear' }).click();
	await waitForStory(page, (s) => s.characters[0].animationSet.idleDown === '');
	assert.ok(await page.getByText('If no idle animation is set, it will fallback').isVisible());
	assert.deepEqual(errors, []);
});

test('a portrait and a sound profile added to an NPC open their dialogs; renames carry the scripts, "Silent characters" may be emptied', async (t) => {
	const { page, errors } = await openAsset(t, '/npcs/n1');
	await page.getByRole('button', { name: 'Add portrait' }).click();
	const portraitDialog = page.getByRole('dialog', { name: 'Edit portrait' });
	const portraitName = portraitDialog.getByRole('textbox', { name: 'Portrait name' });
	await portraitName.fill('Glad');
	await portraitName.press('Enter');
	let story = await waitForStory(page, (s) => s.characters[0].portraits[0]?.key === 'glad');
	assert.equal(story.characters[0].portraits[0].name, 'Glad');
	assert.equal(sources(story).a6, '@portrait old_man glad\n@dialogue_sound old_man sound_1 Hi');
	await portraitDialog.getByRole('button', { name: 'Done' }).click();

	await page.getByRole('button', { name: 'Add sound profile' }).click();
	const soundDialog = page.getByRole('dialog', { name: 'Edit dialogue sound profile' });
	const silent = soundDialog.getByRole('textbox', { name: 'Silent characters' });
	await silent.fill('');
	await silent.press('Tab');
	await waitForStory(page, (s) => s.characters[0].dialogueSoundProfiles[0]?.silentCharacters === '');
	const name = soundDialog.getByRole('textbox', { name: 'Name' });
	await name.fill('Chirp');
	await name.press('Enter');
	story = await waitForStory(page, (s) => s.characters[0].dialogueSoundProfiles[0].key === 'chirp');
	assert.equal(story.characters[0].dialogueSoundProfiles[0].silentCharacters, '');
	assert.equal(sources(story).a6, '@portrait old_man glad\n@dialogue_sound old_man chirp Hi');
	assert.equal(sources(story).a5, '@dialogue_sound old_man beep');
	assert.deepEqual(errors, []);
});
