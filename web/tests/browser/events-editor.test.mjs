// The event editor's panels and action page in headless Chromium, driven by real mouse and keys;
// every check reads the "story.json" that autosave wrote.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { harnessForAllTests } from './ui-harness.mjs';

const suite = harnessForAllTests('events-harness', { fallback: 'index.html' });

async function openHarness(t) {
	const context = await suite.browser.newContext({ viewport: { width: 900, height: 900 } });
	t.after(() => context.close());
	const page = await context.newPage();
	const errors = [];
	page.on('pageerror', (error) => errors.push(error.message));
	await page.goto(`${suite.origin}/editor/proj/maps/m1`);
	await page.getByRole('tab', { name: 'On start' }).waitFor();
	t.after(() => assert.deepEqual(errors, []));
	return page;
}

/** Waits until the saved story passes `check`, then gives it. */
async function savedStory(page, check, what) {
	const deadline = Date.now() + 5000;
	for (;;) {
		const story = await page.evaluate(() => window.qmSaved);
		if (story && check(story)) return story;
		if (Date.now() > deadline) assert.fail(`story.json never showed ${what}: ${JSON.stringify(story?.maps?.[0]?.initialActions?.map((e) => e.name ?? e.id))}`);
		await page.waitForTimeout(100);
	}
}

/** Waits until the saved map passes `check`, then gives it. */
const saved = async (page, check, what) => (await savedStory(page, (story) => check(story.maps[0]), what)).maps[0];

const names = (list) => list.map((entry) => entry.name ?? (entry.isConditional ? `if:${entry.id}` : entry.id));
const currentMap = (page) => page.evaluate(() => window.qmStory().maps[0]);
const row = (page, name, list = ':') => page.locator(`[data-action-list="${list}"] > ul > li[data-action-id]`).filter({ has: page.getByRole('button', { name, exact: true }) });
const mod = 'Control';

test('a new Spawn NPC opens on its page; the picker keeps its filter; a hidden field keeps its value', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('button', { name: '+ Action...' }).click();
	await page.getByRole('button', { name: 'NPC', exact: true }).click();
	await page.getByPlaceholder('Search actions...').fill('spawn');
	await page.getByRole('button', { name: /^Spawn NPC/ }).click();
	await page.waitForURL(/\/editor\/proj\/maps\/m1\/[0-9a-z]{8}\?bc=start$/);
	const id = new URL(page.url()).pathname.split('/').at(-1);
	const map = await saved(page, (m) => m.initialActions.some((e) => e.id === id), 'the new entry');
	const entry = map.initialActions.find((e) => e.id === id);
	assert.equal(entry.type, 'spawnNPCAction');
	assert.match(entry.inGameCharacterId, /^[0-9a-z]{8}$/);
	assert.equal(await page.locator('[data-current-action]').textContent(), 'Spawn NPC');

	await page.goBack();
	await page.getByRole('button', { name: '+ Action...' }).click();
	assert.equal(await page.getByPlaceholder('Search actions...').inputValue(), 'spawn');
	assert.equal(await page.getByRole('button', { name: 'NPC', exact: true }).getAttribute('aria-pressed'), 'true');
	await page.getByPlaceholder('Search actions...').fill('visibility');
	await page.getByRole('button', { name: /^Set NPC visibility/ }).click();
	await page.waitForURL(/\?bc=start$/);
	const visibilityId = new URL(page.url()).pathname.split('/').at(-1);
	await page.getByRole('combobox', { name: 'Mode' }).selectOption({ label: 'Set opacity' });
	await page.getByRole('spinbutton', { name: 'Opacity' }).fill('0.5');
	await page.getByRole('spinbutton', { name: 'Opacity' }).press('Enter');
	await page.getByRole('combobox', { name: 'Mode' }).selectOption({ label: 'Hide' });
	assert.equal(await page.getByRole('spinbutton', { name: 'Opacity' }).count(), 0, 'the opacity field disappears');
	const after = await saved(page, (m) => m.initialActions.find((e) => e.id === visibilityId)?.mode === 'hide', 'the mode change');
	assert.equal(after.initialActions.find((e) => e.id === visibilityId).opacity, 0.5);
});

test('a group drag moves the selected rows together and is one history record; a drop in place records nothing', async (t) => {
	const page = await openHarness(t);
	const box = async (name) => (await row(page, name).boundingBox());
	const drag = async (name, toY) => {
		const from = await box(name);
		await page.mouse.move(from.x + from.width - 30, from.y + from.height / 2);
		await page.mouse.down();
		await page.mouse.move(from.x + from.width - 30, from.y + from.height / 2 + 8, { steps: 3 });
		await page.mouse.move(from.x + from.width - 30, toY, { steps: 8 });
		await page.mouse.up();
	};
	await row(page, 'B').click({ position: { x: 300, y: 10 } });
	await drag('B', (await box('B')).y + 6);
	await page.keyboard.press(`${mod}+z`);
	assert.deepEqual(names((await currentMap(page)).initialActions), ['A', 'B', 'C', 'D'], 'nothing to undo after a drop in place');

	await row(page, 'D').click({ position: { x: 300, y: 10 }, modifiers: [mod] });
	await drag('B', (await box('A')).y + 2);
	await saved(page, (m) => names(m.initialActions).join() === 'B,D,A,C', 'the group at the top');
	await page.keyboard.press(`${mod}+z`);
	await saved(page, (m) => names(m.initialActions).join() === 'A,B,C,D', 'the undone drag');
	await page.keyboard.press(`${mod}+z`);
	await page.keyboard.press(`${mod}+y`);
	await saved(page, (m) => names(m.initialActions).join() === 'B,D,A,C', 'the redone drag');
});

test('Ctrl+Z after a paste undoes the paste and keeps the earlier move; Ctrl+Y brings the copy back with its id', async (t) => {
	const page = await openHarness(t);
	await row(page, 'B').click({ position: { x: 300, y: 10 } });
	await page.keyboard.press('Alt+ArrowDown');
	await row(page, 'A').click({ position: { x: 300, y: 10 } });
	await page.keyboard.press(`${mod}+c`);
	await row(page, 'C').click({ position: { x: 300, y: 10 } });
	await page.keyboard.press(`${mod}+v`);
	await page.getByRole('alert').filter({ hasText: '1 action pasted' }).waitFor();
	const pasted = await saved(page, (m) => m.initialActions.length === 5, 'the paste');
	assert.deepEqual(names(pasted.initialActions), ['A', 'C', 'A', 'B', 'D']);
	const copyId = pasted.initialActions[2].id;
	assert.notEqual(copyId, pasted.initialActions[0].id);
	await page.keyboard.press(`${mod}+z`);
	await saved(page, (m) => names(m.initialActions).join() === 'A,C,B,D', 'the paste undone, the move kept');
	await page.keyboard.press(`${mod}+y`);
	const redone = await saved(page, (m) => m.initialActions.length === 5, 'the paste redone');
	assert.equal(redone.initialActions[2].id, copyId);
});

test('a cut conditional is not pasted into itself; on the Map tab Ctrl+Z goes to the map', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('tab', { name: 'Events library' }).click();
	const conditional = page.locator('[data-conditional-id="cnd00001"]');
	await conditional.locator('span', { hasText: 'if' }).first().click();
	await page.keyboard.press(`${mod}+x`);
	await row(page, 'Inner 1', 'ev000002:cnd00001').click({ position: { x: 250, y: 10 } });
	const before = JSON.stringify(await currentMap(page));
	await page.keyboard.press(`${mod}+v`);
	assert.equal(JSON.stringify(await currentMap(page)), before);
	assert.equal(await page.getByRole('alert').count(), 0, 'no "pasted" toast');

	await page.keyboard.press('Escape');
	await row(page, 'After', 'ev000002:').click({ position: { x: 250, y: 10 } });
	await page.keyboard.press(`${mod}+c`);
	await page.keyboard.press(`${mod}+v`);
	await saved(page, (m) => m.storyEvents[1].actions.length === 5, 'the paste');
	await page.evaluate(() => window.qmSetTab('map'));
	await page.keyboard.press(`${mod}+z`);
	assert.deepEqual(await page.evaluate(() => window.qmLog), ['map undo']);
	assert.equal((await currentMap(page)).storyEvents[1].actions.length, 5, 'the lists stay');
});

test('with rows selected, keys in the search field and in an inline rename act on the text only', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('tab', { name: 'Events library' }).click();
	await row(page, 'After', 'ev000002:').click({ position: { x: 250, y: 10 } });
	await page.keyboard.press(`${mod}+c`);
	const before = JSON.stringify((await currentMap(page)).storyEvents);
	const search = page.getByPlaceholder('Search events');
	await search.click();
	await page.keyboard.type('gate');
	await page.keyboard.press('ArrowUp');
	await page.keyboard.press(`${mod}+v`);
	await page.keyboard.press(`${mod}+z`);
	assert.equal(JSON.stringify((await currentMap(page)).storyEvents), before);
	assert.equal(await page.locator('[data-story-event-id]').count(), 1, 'the search filtered the events');
	await search.fill('');

	await page.getByRole('button', { name: 'Market' }).click();
	await page.keyboard.press('End');
	await page.keyboard.type(' square');
	await page.keyboard.press('ArrowDown');
	await page.keyboard.press('Enter');
	const map = await saved(page, (m) => m.storyEvents[1].name === 'Market square', 'the rename');
	assert.deepEqual(names(map.storyEvents[1].actions), names(JSON.parse(before)[1].actions));
});

test('deleting a conditional or a choices action can be undone in place with the same ids', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('tab', { name: 'Events library' }).click();
	const original = (await currentMap(page)).storyEvents;

	const options = page.locator('[data-conditional-id="cnd00001"]').getByRole('button', { name: 'Action options' }).first();
	await options.click();
	// Escape typed into a field is the field's: the menu stays open; elsewhere it closes the menu.
	const search = page.getByLabel('Search events');
	await search.focus();
	await page.keyboard.type('mark');
	await page.keyboard.press('Escape');
	assert.equal(await page.getByRole('menuitem', { name: 'Delete' }).isVisible(), true);
	await search.fill('');
	await search.evaluate((field) => field.blur());
	await page.keyboard.press('Escape');
	await page.getByRole('menuitem', { name: 'Delete' }).waitFor({ state: 'hidden' });
	await options.click();
	await page.getByRole('menuitem', { name: 'Delete' }).click();
	const dialog = page.getByRole('dialog', { name: 'Delete conditional' });
	await dialog.getByText('Actions within the conditional will also be deleted. This action cannot be undone.').waitFor();
	await dialog.getByRole('button', { name: 'Delete' }).click();
	await saved(page, (m) => !m.storyEvents[1].actions.some((e) => e.id === 'cnd00001'), 'the deletion');
	await page.getByRole('alert').filter({ hasText: 'Conditional deleted' }).getByRole('button', { name: 'Undo' }).click();
	await saved(page, (m) => JSON.stringify(m.storyEvents) === JSON.stringify(original), 'the conditional back in place');

	await row(page, 'Show choices', 'ev000002:').getByRole('button', { name: 'Action options' }).click();
	await page.getByRole('menuitem', { name: 'Delete' }).click();
	await page.getByRole('dialog', { name: 'Delete action' }).getByRole('button', { name: 'Delete' }).click();
	await saved(page, (m) => !m.storyEvents.some((e) => e.id === 'hid00001'), 'the hidden event gone with its choices');
	await page.getByRole('alert').filter({ hasText: 'Action deleted' }).getByRole('button', { name: 'Undo' }).click();
	await saved(page, (m) => JSON.stringify(m.storyEvents) === JSON.stringify(original), 'the choices and their event back');
});

test('the breadcrumb names the list and the actions on the way; a conditional has no page', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('tab', { name: 'Events library' }).click();
	await page.getByRole('button', { name: 'After', exact: true }).click();
	await page.waitForURL(/\/after001\?bc=event%3Aev000002$/);
	const bar = page.getByRole('navigation', { name: 'Breadcrumb' });
	assert.deepEqual(await bar.locator('button').allTextContents(), ['Market']);
	assert.equal(await bar.locator('[data-current-action]').textContent(), 'After');
	assert.equal(await bar.getByText('chevron_right').count(), 1);

	await page.goBack();
	await page.getByRole('tab', { name: 'Events library' }).click();
	await page.getByRole('button', { name: 'Add event', exact: true }).click();
	assert.equal(await bar.locator('[data-current-action]').textContent(), 'Greeting');
	await page.locator('[data-action-page]').getByRole('button', { name: 'Dialogue', exact: true }).click();
	await page.waitForURL(/\/dlg00001\?bc=/);
	assert.deepEqual(await bar.locator('button').allTextContents(), ['Market', 'Greeting']);
	assert.equal(await bar.locator('[data-current-action]').textContent(), 'Dialogue');

	await page.evaluate(() => {
		history.pushState(null, '', '/editor/proj/maps/m1/cnd00001?bc=start');
		dispatchEvent(new PopStateEvent('popstate'));
	});
	await page.getByText('This action does not exist').waitFor();
});

test('conditionals, story events and variables are created and edited from the panel', async (t) => {
	const page = await openHarness(t);
	await page.getByRole('button', { name: '+ Conditional' }).click();
	const conditional = page.locator('[data-conditional-id]');
	await conditional.getByRole('button', { name: 'Select variable' }).click();
	await page.getByRole('menuitem', { name: 'Gold' }).click();
	await conditional.getByRole('button', { name: 'Comparison' }).click();
	await page.getByRole('menuitem', { name: '>=' }).click();
	await conditional.getByPlaceholder('Value').fill('5');
	await conditional.getByPlaceholder('Value').press('Enter');
	const withConditional = await saved(page, (m) => m.initialActions.at(-1)?.eqaulsTo?.value === 5, 'the conditional');
	assert.deepEqual(withConditional.initialActions.at(-1), { ...withConditional.initialActions.at(-1), variableId: 'gold', comparison: '>=', actions: [] });
	const ids = [...withConditional.initialActions, ...withConditional.storyEvents.flatMap((e) => e.actions)].map((e) => e.id);
	assert.equal(new Set(ids).size, ids.length, 'the new id is free in the map');

	await page.getByRole('tab', { name: 'Events library' }).click();
	await page.getByRole('button', { name: '+ Create event' }).click();
	await saved(page, (m) => m.storyEvents.at(-1).name === 'Event 3' && m.storyEvents.length === 4, 'the new event named after the visible ones');
	await page.locator('[data-story-event-id="ev000002"]').getByRole('button', { name: 'Delete event' }).click();
	await page.getByRole('dialog').filter({ hasText: 'Delete Event: Market' }).getByRole('button', { name: 'Delete' }).click();
	await saved(page, (m) => !m.storyEvents.some((e) => e.id === 'ev000002'), 'the deleted event');
	await page.getByRole('alert').filter({ hasText: 'Event deleted' }).getByRole('button', { name: 'Undo' }).click();
	await saved(page, (m) => m.storyEvents[1]?.id === 'ev000002', 'the event back second');

	await page.getByRole('tab', { name: 'Variables' }).click();
	await page.getByText('Global variables').waitFor();
	assert.equal(await page.getByText('Map variables').count(), 0);
	await page.getByRole('button', { name: '+ Create' }).click();
	const dialog = page.getByRole('dialog', { name: 'Create variable' });
	await dialog.getByPlaceholder('E.g. has key').fill('  Has key ');
	await dialog.getByRole('radio', { name: 'boolean' }).check();
	await dialog.getByRole('radio', { name: 'True' }).check();
	await dialog.getByRole('button', { name: 'Create variable' }).click();
	const story = await savedStory(page, (s) => s.variables.some((v) => v.name === 'Has key'), 'the new variable');
	const hasKey = story.variables.find((v) => v.name === 'Has key');
	assert.deepEqual({ ...hasKey, id: undefined }, { id: undefined, name: 'Has key', type: 'boolean', defaultValue: true, mapId: 'm1' });
	await page.getByText('Map variables').waitFor();
});

/** Waits until the preview stores pass `check`, then gives them. */
async function previewOnceSettled(page, check, what) {
	const deadline = Date.now() + 5000;
	for (;;) {
		const preview = await page.evaluate(() => window.qmPreview());
		if (check(preview)) return preview;
		if (Date.now() > deadline) assert.fail(`the preview never showed ${what}: ${JSON.stringify(preview)}`);
		await page.waitForTimeout(50);
	}
}

const visit = (page, url) =>
	page.evaluate((to) => {
		history.pushState(null, '', to);
		dispatchEvent(new PopStateEvent('popstate'));
	}, url);

test('the map previews the whole on-start list on its tab and the open action on its page, and nothing elsewhere', async (t) => {
	const page = await openHarness(t);
	await page.evaluate(() =>
		window.qmSetInitialActions([
			{ id: 'spawn001', type: 'spawnNPCAction', name: 'Spawn', inGameCharacterId: 'npc1', characterId: 'guard', position: { x: 10, y: 10 }, faceDirection: 'left' },
			{ id: 'move0001', type: 'moveNpcAction', name: 'Walk', inGameCharacterId: 'npc1', position: { x: 50, y: 10 } }
		])
	);
	const npcAt = (x) => ({ npcs: { npc1: { x, y: 10, characterId: 'guard', faceDirection: 'left' } } });
	const none = { positions: null, context: null };
	const afterList = await previewOnceSettled(page, (p) => p.positions?.npcs?.npc1?.x === 50, 'the end of the on-start list');
	assert.deepEqual(afterList, { positions: npcAt(50), context: null });

	await page.getByRole('tab', { name: 'Events library' }).click();
	await previewOnceSettled(page, (p) => p.positions === null && p.context === null, 'nothing on the library tab');
	await page.getByRole('tab', { name: 'On start' }).click();
	await previewOnceSettled(page, (p) => p.positions !== null, 'the on-start list again');

	await page.getByRole('button', { name: 'Spawn', exact: true }).click();
	await page.waitForURL(/\/spawn001\?bc=start$/);
	const atSpawn = await previewOnceSettled(page, (p) => p.context?.action?.id === 'spawn001', 'the spawn page');
	assert.deepEqual(atSpawn.positions, npcAt(10), 'at the spawn, not after the list');
	assert.deepEqual({ ...atSpawn.context, action: undefined }, { action: undefined, breadcrumbPath: { source: { type: 'start' }, segments: [] }, conditionalId: null });

	await visit(page, '/editor/proj/maps/m1/in000001?bc=event%3Aev000002');
	const inConditional = await previewOnceSettled(page, (p) => p.context?.action?.id === 'in000001', 'the page inside the conditional');
	assert.equal(inConditional.context.conditionalId, 'cnd00001');
	assert.deepEqual(inConditional.context.breadcrumbPath, { source: { type: 'event', eventId: 'ev000002' }, segments: [] });

	await visit(page, '/editor/proj/maps/m1/cnd00001?bc=start');
	await page.getByText('This action does not exist').waitFor();
	assert.deepEqual(await previewOnceSettled(page, (p) => p.context === null, 'nothing for a conditional'), none);

	await visit(page, '/editor/proj/maps/m1/move0001?bc=start');
	await previewOnceSettled(page, (p) => p.context?.action?.id === 'move0001', 'the move page');
	await visit(page, '/editor/proj/maps/m1');
	assert.deepEqual(await previewOnceSettled(page, (p) => p.context === null, 'the panel again'), afterList);
});

test("a choice shows its own hidden event's actions, and a new choice gets an event of its own", async (t) => {
	const page = await openHarness(t);
	await visit(page, '/editor/proj/maps/m1/chc00001?bc=event%3Aev000002');
	const cards = page.getByTestId('choice-card');
	await cards.first().locator('[data-action-list="hid00001:"]').getByRole('button', { name: 'Hidden wait', exact: true }).waitFor();

	await page.getByRole('button', { name: '+ Add choice' }).click();
	const choicesOf = (m) => m.storyEvents[1].actions.find((e) => e.id === 'chc00001').choices;
	const map = await saved(page, (m) => m.storyEvents.length === 4 && choicesOf(m).length === 2, 'the new choice and its event');
	const added = map.storyEvents[3];
	assert.equal(added.hidden, true);
	assert.deepEqual(
		choicesOf(map).map((c) => c.storyEventId),
		['hid00001', added.id]
	);

	const second = cards.nth(1).locator(`[data-action-list="${added.id}:"]`);
	await second.waitFor();
	assert.equal(await second.getByText('Hidden wait').count(), 0, 'the new list is its own');
	await cards.nth(1).getByRole('button', { name: '+ Action...' }).click();
	const picker = page.getByRole('dialog');
	await picker.getByPlaceholder('Search actions...').fill('wait');
	await picker.getByRole('button', { name: /^Wait timer/ }).click();
	const withWait = await saved(page, (m) => m.storyEvents[3]?.actions.length === 1, 'the action in the new event');
	assert.equal(withWait.storyEvents[3].actions[0].type, 'waitTimerAction');
	assert.deepEqual(withWait.storyEvents[2].actions.map((e) => e.id), ['hidden01'], 'the first choice keeps its list');
});

test("a choice's hidden event is left out of the events library and the event picker", async (t) => {
	const page = await openHarness(t);
	await page.getByRole('tab', { name: 'Events library' }).click();
	await page.locator('[data-story-event-id="ev000002"]').waitFor();
	assert.deepEqual(await page.locator('[data-story-event-id]').evaluateAll((cards) => cards.map((card) => card.dataset.storyEventId)), ['ev000001', 'ev000002']);
	assert.equal(await page.getByText('Hidden wait').count(), 0);

	await visit(page, '/editor/proj/maps/m1/add00001?bc=event%3Aev000002');
	const picker = page.locator('button[role="combobox"][aria-haspopup="listbox"]');
	await picker.click();
	const options = page.locator(`[id="${await picker.getAttribute('aria-controls')}"] [role="option"]`);
	await options.first().waitFor();
	const texts = await options.allTextContents();
	assert.equal(texts.length, 2, texts.join(' | '));
	assert.match(texts[0], /Greeting/);
	assert.match(texts[1], /Market/);
});

test('a long events library fills every row, carries no dialog until one is asked for, and adds to the event asked', async (t) => {
	const page = await openHarness(t);
	const count = 90;
	await page.evaluate((n) => {
		const events = Array.from({ length: n }, (_, i) => ({ id: `many${i}`, name: `Many ${i}`, actions: [{ id: `w${i}`, type: 'waitTimerAction', name: `Wait ${i}`, duration: 1 }] }));
		window.qmSetStoryEvents(events);
	}, count);
	await page.getByRole('tab', { name: 'Events library' }).click();
	const cards = page.locator('[data-story-event-id]');
	await cards.nth(count - 1).waitFor();
	const ids = await cards.evaluateAll((all) => all.map((card) => card.dataset.storyEventId));
	assert.deepEqual(ids, Array.from({ length: count }, (_, i) => `many${i}`));
	assert.equal(await page.locator('dialog').count(), 0);

	// The harness page does not scroll: the last row is pressed where it lies.
	await cards.nth(count - 1).getByRole('button', { name: '+ Action...' }).dispatchEvent('click');
	const picker = page.getByRole('dialog', { name: 'Add game action' });
	await picker.getByPlaceholder('Search actions...').fill('wait');
	await picker.getByRole('button', { name: /^Wait timer/ }).click();
	const map = await saved(page, (m) => m.storyEvents[count - 1]?.actions.length === 2, 'the action in the last event');
	assert.equal(map.storyEvents[count - 1].actions[1].type, 'waitTimerAction');
	assert.ok(map.storyEvents.slice(0, -1).every((event) => event.actions.length === 1));

	await page.goBack();
	await cards.nth(count - 1).waitFor();
	await cards.nth(5).locator('[data-action-row]').first().click({ button: 'right' });
	await page.getByRole('menuitem', { name: 'Delete' }).click();
	assert.equal(await page.locator('dialog').count(), 1);
	await page.keyboard.press('Escape');
	await page.locator('dialog').waitFor({ state: 'detached' });
	assert.equal((await currentMap(page)).storyEvents[5].actions.length, 1);
});
