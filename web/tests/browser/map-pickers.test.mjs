// The map pickers on an action page beside the editor's game, driven by real mouse and keys;
// every check reads what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { drag, openEditor, savedAction, screenOf, useEventEditorPages } from './event-editors-page.mjs';

const { openPage } = useEventEditorPages();

const add = (entry) => `story.maps[0].initialActions.push(${JSON.stringify(entry)});`;
const state = (page) =>
	page.evaluate(() => ({
		tool: Engine.mapEditorState.mapTool,
		cursor: window.game.canvas.style.cursor,
		callbacks: Engine.get(Engine.mapPointerCallbacks) !== null,
		armed: Engine.get(Engine.getPositionCallback) !== null
	}));

test('a rectangle area is drawn, grabbed and kept from right clicks; leaving gives the tool and cursor back', async (t) => {
	const entry = { id: 'ev', type: 'addStoryEventAction', name: 'Add event', triggerType: 'touch', positionType: 'static' };
	const { page } = await openEditor(openPage, t, { tweak: add(entry) });
	await page.evaluate(() => {
		Engine.toolsControllerOf(Engine.activeMap.scene()).toolManager.setActiveTool('tileDraw');
		window.game.canvas.style.cursor = 'cell';
		Engine.showForm('ev');
	});
	assert.equal((await state(page)).tool, 'pickArea');
	await page.click('text=Draw new area');
	await drag(page, [
		[40, 40],
		[80, 60]
	]);
	const drawn = { x: 60, y: 50, width: 40, height: 20 };
	assert.deepEqual((await savedAction(page, 'ev')).staticArea, drawn);
	assert.equal(await page.textContent('[data-testid="area-text"]'), 'X: 60 Y: 50 W: 40 H: 20');

	await page.mouse.move(...(await screenOf(page, 56, 52)), { steps: 2 });
	assert.equal((await state(page)).cursor, 'grab');
	await page.mouse.click(...(await screenOf(page, 56, 52)), { button: 'right' });
	assert.deepEqual((await savedAction(page, 'ev')).staticArea, drawn);
	assert.equal((await state(page)).tool, 'pickArea');

	await drag(page, [
		[56, 52],
		[76, 60]
	]);
	assert.deepEqual((await savedAction(page, 'ev')).staticArea, { ...drawn, x: 80, y: 58 });

	await page.evaluate(() => Engine.showForm(null));
	assert.deepEqual(await state(page), { tool: 'tileDraw', cursor: 'cell', callbacks: false, armed: false });
});

test('"Set position" and a click store the snapped point; three path clicks and Escape keep three points', async (t) => {
	const move = { id: 'mv', type: 'moveNpcAction', name: 'Move NPC' };
	const route = { id: 'rt', type: 'setNpcMovementRouteAction', name: 'Route' };
	const { page } = await openEditor(openPage, t, { tweak: add(move) + add(route), actionId: 'mv' });
	await page.click('text=Set position');
	assert.ok(await page.isVisible('text=Click in map to set position'));
	await page.mouse.click(...(await screenOf(page, 33, 47)));
	assert.deepEqual((await savedAction(page, 'mv')).position, { x: 32, y: 48 });
	assert.equal(await page.textContent('[data-testid="position-text"]'), 'X: 32 Y: 48');
	assert.equal((await state(page)).armed, false);

	await page.evaluate(() => Engine.showForm('rt'));
	await page.click('text=Set path');
	for (const [x, y] of [
		[8, 8],
		[40, 8],
		[40, 40]
	])
		await page.mouse.click(...(await screenOf(page, x, y)));
	// Escape typed into a field stays the field's: the path keeps collecting.
	await page.evaluate(() => {
		const field = document.createElement('input');
		field.id = 'typing-field';
		document.body.append(field);
		field.focus();
	});
	await page.keyboard.type('ab');
	await page.keyboard.press('Escape');
	assert.equal(await page.inputValue('#typing-field'), 'ab');
	assert.equal((await state(page)).armed, true);
	await page.evaluate(() => document.getElementById('typing-field').remove());
	await page.keyboard.press('Escape');
	await page.mouse.click(...(await screenOf(page, 80, 80)));
	assert.deepEqual((await savedAction(page, 'rt')).path, [
		{ x: 8, y: 8 },
		{ x: 40, y: 8 },
		{ x: 40, y: 40 }
	]);
	assert.ok(await page.isVisible('text=Circle indicates start point'));
	assert.equal((await state(page)).armed, false);
});

test('a point picked on another map stores that map; the view comes back and the active map never changed', async (t) => {
	const change = { id: 'go', type: 'changeActiveMapAction', name: 'Change map' };
	const { page } = await openEditor(openPage, t, { tweak: add(change), actionId: 'go' });
	await page.evaluate(() => {
		window.activeMaps = [];
		Engine.activeMap.subscribe((id) => window.activeMaps.push(id));
	});
	await page.selectOption('select[aria-label="Map"]', 'b');
	assert.deepEqual((await savedAction(page, 'go')).destination, { mapId: 'b' });
	await page.click('text=Set position');
	await page.waitForFunction(() => window.game.scene.isActive('b') && window.game.scene.getScene('b').sceneCreated);
	await page.mouse.click(...(await screenOf(page, 4, 4)));
	await page.waitForFunction(() => window.game.scene.isActive('a') && !window.game.scene.isActive('b'));
	assert.deepEqual((await savedAction(page, 'go')).destination, { mapId: 'b', position: { x: 4, y: 4 } });
	assert.deepEqual(await page.evaluate(() => window.activeMaps), ['a']);

	// Going away in the middle of a pick still brings the view back.
	await page.click('text=Set position');
	await page.waitForFunction(() => window.game.scene.isActive('b'));
	await page.evaluate(() => Engine.showForm(null));
	await page.waitForFunction(() => window.game.scene.isActive('a') && !window.game.scene.isActive('b'));
	assert.deepEqual(await page.evaluate(() => window.activeMaps), ['a']);
	assert.equal((await state(page)).armed, false);
});

test('an NPC area for an NPC without a spawn action warns and shows no offset fields', async (t) => {
	const entry = { id: 'ev', type: 'addStoryEventAction', name: 'Add event', triggerType: 'touch', positionType: 'npc', npcArea: { inMapNpcId: 'gone', xOffset: 0, yOffset: 0, radius: 16 } };
	const { page } = await openEditor(openPage, t, { tweak: add(entry), actionId: 'ev' });
	assert.ok(await page.isVisible('text=This NPC has no spawn action in this map. Add a Spawn NPC action first.'));
	assert.equal(await page.$('text=Position offset'), null);
	assert.equal((await state(page)).tool, 'pickArea');
	await page.evaluate(() => Engine.showForm(null));
	assert.equal((await state(page)).tool, 'panCamera');
});

test('an NPC area around a spawned NPC moves with a drag; its ghost never joins the scene', async (t) => {
	const spawn = { id: 'sp', type: 'spawnNPCAction', name: 'Spawn', characterId: 'c-guard', inGameCharacterId: 'guard', position: { x: 40, y: 40 } };
	const entry = { id: 'ev', type: 'addStoryEventAction', name: 'Add event', triggerType: 'touch', positionType: 'npc', npcArea: { inMapNpcId: 'guard', radius: 3 } };
	const guard = `story.characters = [{ id: 'c-guard', name: 'Guard', key: 'guard', description: '', animations: [], animationSet: story.player.animationSet }];`;
	const { page } = await openEditor(openPage, t, { tweak: guard + add(spawn) + add(entry) });
	const cursorBefore = await page.evaluate(() => {
		Engine.toolsControllerOf(Engine.activeMap.scene()).toolManager.setActiveTool('tileDraw');
		const cursor = window.game.canvas.style.cursor;
		Engine.showForm('ev');
		return cursor;
	});
	assert.ok(await page.isVisible('text=Position offset'));
	assert.equal((await state(page)).tool, 'pickArea');
	assert.equal(await page.textContent('[data-testid="area-text"]'), 'X: 40 Y: 40 R: 8');
	await drag(page, [
		[40, 40],
		[52, 44]
	]);
	assert.deepEqual((await savedAction(page, 'ev')).npcArea, { inMapNpcId: 'guard', radius: 8, xOffset: 12, yOffset: 4 });
	const actors = await page.evaluate(() => ({
		npcs: Engine.activeMap.scene().NPCs.length,
		listed: Engine.get(Engine.inGameCharacters).length,
		// The picker's own ghost stands at opacity 0.8, beside the map's preview of the on-start list.
		ghosts: Engine.activeMap.scene().children.list.filter((c) => c.inGameCharacterId && c.alpha === 0.8).length
	}));
	assert.deepEqual(actors, { npcs: 0, listed: 0, ghosts: 1 });
	await page.evaluate(() => Engine.showForm(null));
	assert.equal(await page.evaluate(() => Engine.activeMap.scene().children.list.filter((c) => c.inGameCharacterId && c.alpha === 0.8).length), 0);
	assert.deepEqual(await state(page), { tool: 'tileDraw', cursor: cursorBefore, callbacks: false, armed: false });
});

test('three "+ Add choice" make three hidden events; removing the second removes only its event', async (t) => {
	const entry = { id: 'ch', type: 'choicesAction', name: 'Choices', text: '', choices: [] };
	const { page } = await openEditor(openPage, t, { tweak: add(entry), actionId: 'ch' });
	assert.ok(await page.isVisible('text=No choices added.'));
	for (let i = 0; i < 3; i++) await page.click('text=+ Add choice');
	const choices = (await savedAction(page, 'ch')).choices;
	assert.equal(choices.length, 3);
	const hidden = async () => {
		const story = JSON.parse(await page.evaluate(async () => (await window.autoSave.flush(), Engine.savedStoryJson())));
		return story.maps[0].storyEvents.filter((e) => e.hidden).map((e) => e.id);
	};
	assert.deepEqual(await hidden(), choices.map((c) => c.storyEventId));
	assert.equal(await page.$$eval('[data-testid="event-actions"]', (rows) => rows.length), 3);
	await page.click('[data-testid="choice-card"]:nth-child(2) >> [aria-label="Remove choice"]');
	assert.deepEqual((await savedAction(page, 'ch')).choices, [choices[0], choices[2]]);
	assert.deepEqual(await hidden(), [choices[0].storyEventId, choices[2].storyEventId]);
});

test('removing a choice keeps its event while another choices action names it', async (t) => {
	const shared = { text: 'Yes', choiceId: 'c1', storyEventId: 'e1' };
	const tweak =
		add({ id: 'ch', type: 'choicesAction', name: 'Choices', text: '', choices: [shared] }) +
		add({ id: 'copy', type: 'choicesAction', name: 'Copy', text: '', choices: [shared] }) +
		`story.maps[0].storyEvents.push({ id: 'e1', name: 'Event 1', actions: [], hidden: true });`;
	const { page } = await openEditor(openPage, t, { tweak, actionId: 'ch' });
	await page.click('[aria-label="Remove choice"]');
	assert.deepEqual((await savedAction(page, 'ch')).choices, []);
	const story = JSON.parse(await page.evaluate(async () => (await window.autoSave.flush(), Engine.savedStoryJson())));
	assert.deepEqual(story.maps[0].storyEvents.map((e) => e.id), ['e1']);
});
