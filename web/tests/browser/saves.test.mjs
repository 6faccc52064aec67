// Saving and loading a running game in headless Chromium (the play-test page of a browser, so slots
// live in localStorage), and every built-in action run bare on a real map.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages();

/** A page running the saves story with the standard services, map "a" played. */
async function openSavesGame(t) {
	const opened = await openPage(t);
	await opened.page.evaluate(async () => {
		localStorage.clear();
		await Engine.boot(Engine.savesStory(), Engine.standardGameServices());
		await Engine.until(() => window.game.variables.get('entered').value === 'yes' && Engine.activeMap.scene().NPCs.length === 1);
	});
	return opened;
}

test('a save keeps the map, position, variables, music and the NPCs of maps left; a load brings them back', async (t) => {
	const { page } = await openSavesGame(t);
	const result = await page.evaluate(async () => {
		const game = () => window.game;
		const value = (id) => game().variables.get(id).value;
		const a = Engine.activeMap.scene();
		a.NPCs[0].setPosition(33, 22);
		for (const [id, v] of [['n', 0], ['b', false], ['s', ''], ['entered', 'saved']]) game().variables.set(id, v);
		game().musicManager.setBgMusic({ audioId: 'theme' });
		const b = await Engine.activeMap.switchMap('b');
		b.player.setPosition(7, 9);
		game().musicManager.stopBgMusic();
		await b.storyRunner.playAction({ id: 'save', type: 'saveGameAction', name: 'Save', slotId: 'slot-1' });
		const stored = JSON.parse(localStorage.getItem('qm-save-fixture-slot-1'));

		for (const [id, v] of [['n', 9], ['b', true], ['s', 'later']]) game().variables.set(id, v);
		game().musicManager.setBgMusic({ audioId: 'theme' });
		b.player.setPosition(100, 100);
		const before = game();
		const loaded = await Engine.loadGame('slot-1');
		const shown = Engine.activeMap.scene();
		const after = {
			newGame: game() !== before,
			map: shown.map.id,
			at: [shown.player.x, shown.player.y],
			values: ['n', 'b', 's', 'entered'].map(value),
			music: game().musicManager.activeBgMusicId,
			playing: game().sound.get('theme')?.isPlaying ?? false,
			pending: Engine.get(Engine.pendingLoadRecord)
		};
		const backOnA = await Engine.activeMap.switchMap('a');
		await new Promise((r) => setTimeout(r, 700));
		return {
			stored,
			loaded,
			after,
			guard: backOnA.NPCs.map((npc) => [npc.inGameCharacterId, npc.x, npc.y]),
			entered: value('entered')
		};
	});
	assert.equal(result.stored.label, 'Slot slot-1');
	assert.equal(result.stored.activeMapId, 'b');
	assert.equal(result.stored.activeBgMusicId, null, 'no music after "Stop music"');
	assert.deepEqual(result.stored.mapSnapshots.a.spawnedNPCs, [{ inGameCharacterId: 'guard', characterId: 'c-guard', x: 33, y: 22 }]);
	assert.equal(result.loaded, true);
	assert.deepEqual(result.after, { newGame: true, map: 'b', at: [7, 9], values: [0, false, '', 'saved'], music: null, playing: false, pending: null });
	assert.deepEqual(result.guard, [['guard', 33, 22]], "map A has its NPC where it was left");
	assert.equal(result.entered, 'saved', "A's initial actions are not played again");
});

test('"Load game" in a list rebuilds the game and the rest of the list never runs', async (t) => {
	const { page } = await openSavesGame(t);
	const result = await page.evaluate(async () => {
		const scene = Engine.activeMap.scene();
		await scene.storyRunner.playAction({ id: 'save', type: 'saveGameAction', name: 'Save', slotId: 'slot-2', label: 'Before the cave' });
		const before = window.game;
		const list = scene.storyRunner.playActions([
			{ id: 'load', type: 'loadGameAction', name: 'Load', slotId: 'slot-2' },
			{ id: 'after', type: 'setVariableAction', name: 'Set', variableId: 's', value: { type: 'constant', value: 'ran on' } }
		]);
		await list;
		await new Promise((r) => setTimeout(r, 600));
		return {
			label: JSON.parse(localStorage.getItem('qm-save-fixture-slot-2')).label,
			replaced: window.game !== before,
			s: window.game.variables.get('s').value,
			oldS: before.variables.get('s').value
		};
	});
	assert.deepEqual(result, { label: 'Before the cave', replaced: true, s: 'x', oldS: 'x' });
});

test('a save of another story is refused with an error and the running game stays', async (t) => {
	const { page, console: logs } = await openSavesGame(t);
	const result = await page.evaluate(async () => {
		const scene = Engine.activeMap.scene();
		await scene.storyRunner.playAction({ id: 'save', type: 'saveGameAction', name: 'Save', slotId: 'slot-3' });
		const record = JSON.parse(localStorage.getItem('qm-save-fixture-slot-3'));
		localStorage.setItem('qm-save-fixture-slot-3', JSON.stringify({ ...record, storyId: 'another' }));
		const before = window.game;
		const loaded = await Engine.loadGame('slot-3');
		await scene.storyRunner.playAction({ id: 'load', type: 'loadGameAction', name: 'Load', slotId: 'slot-9' });
		return { loaded, same: window.game === before, pending: Engine.get(Engine.pendingLoadRecord) };
	});
	assert.deepEqual(result, { loaded: false, same: true, pending: null });
	assert.ok(logs.some((m) => m.type === 'error' && m.text === 'Save file belongs to a different story: another vs fixture'), JSON.stringify(logs.slice(-6)));
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === 'Save slot is empty: slot-9'));
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === 'Failed to load save slot: slot-9'));
});

test('every built-in action type run with no parameter fields ends', async (t) => {
	const { page } = await openSavesGame(t);
	const result = await page.evaluate(async () => {
		const scene = Engine.activeMap.scene();
		const types = Engine.actionCategories.flatMap((category) => Engine.getActionDefinitionsByCategory(category).map((d) => d.type));
		const outcomes = [];
		for (const type of types) {
			const ended = await Promise.race([
				scene.storyRunner.playAction({ id: `bare-${type}`, type, name: type }).then(() => 'ended'),
				new Promise((r) => setTimeout(() => r('still running'), 4000))
			]);
			if (ended !== 'ended') outcomes.push(`${type}: ${ended}`);
			if (Engine.get(Engine.activeDialogueOverlay) || Engine.get(Engine.activeChoicesOverlay)) outcomes.push(`${type}: left an overlay open`);
		}
		return { count: types.length, outcomes };
	});
	// The bare "Save game" saves into "slot-1" and the bare "Load game", the last type, loads it.
	assert.deepEqual(result, { count: 33, outcomes: [] });
});
