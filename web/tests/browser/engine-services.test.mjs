// Games started with the standard services, and the ways a story can trip them: a map object whose
// frame size cuts no frames, a map that fails to build, a map id the story lacks, one "Add event"
// entry placed twice, a plugin with a broken action, a chase that ends during a faster route.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage, openWorld } = useEnginePages();

// blobTileColour(33), the fully surrounded tile.
const BLOB_CENTRE = [165, 120, 85];
const FLAG_WARNING = 'The map object "Flag" has no frames of its frame size; it is shown still.';

test('a game needs its required services: a start without one is refused by name', async (t) => {
	const { page } = await openPage(t);
	const errors = await page.evaluate(async () => {
		const out = [];
		for (const missing of ['createGameVariables', 'createMusicManager', 'createStoryRunner']) {
			const services = { ...Engine.standardGameServices(), [missing]: undefined };
			out.push(await Engine.boot(Engine.worldStory(), services).then(() => 'started', (error) => error.message));
		}
		return { out, game: window.game };
	});
	assert.deepEqual(errors.out, [
		'A game cannot start without the service "createGameVariables".',
		'A game cannot start without the service "createMusicManager".',
		'A game cannot start without the service "createStoryRunner".'
	]);
	assert.equal(errors.game, null);
});

test('a start map with a map object whose frames do not fit is shown, plays its list and warns', async (t) => {
	const { page, console: logs } = await openPage(t);
	const result = await page.evaluate(async () => {
		const story = Engine.brokenFlagStory();
		story.player.startingMap = 'flagged';
		story.maps.find((m) => m.id === 'flagged').initialActions = [Engine.setV(7)];
		const scene = await Engine.boot(story, Engine.standardGameServices());
		await Engine.until(() => window.game.variables.get('v').value === 7);
		Engine.pauseLoop();
		return { shown: scene.map.id, ground: Engine.pixel(...Engine.toScreen(24, 24)), flag: Engine.pixel(...Engine.toScreen(40, 8)) };
	}).catch((error) => ({ error: error.message }));
	assert.equal(result.error, undefined, result.error);
	assert.equal(result.shown, 'flagged');
	assert.deepEqual(result.ground, BLOB_CENTRE);
	assert.deepEqual(result.flag, [40, 40, 40], 'the whole strip is shown, its middle at the object position');
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === FLAG_WARNING), JSON.stringify(logs.slice(-10)));
});

test('"Change active map" to a map with such an object shows it, fades in and ends the list', async (t) => {
	const { page, console: logs } = await openPage(t);
	const result = await page.evaluate(async () => {
		const story = Engine.brokenFlagStory();
		story.maps[0].initialActions = [
			{ id: 'go', type: 'changeActiveMapAction', name: 'Go', destination: { mapId: 'flagged', position: { x: 100, y: 100 } } },
			Engine.setV(1)
		];
		await Engine.boot(story, Engine.standardGameServices());
		await Engine.until(() => Engine.activeMap.scene()?.map.id === 'flagged');
		const scene = Engine.activeMap.scene();
		await Engine.until(() => !scene.cameras.main.fadeEffect.isRunning);
		const ended = await Engine.until(() => !Engine.listRunning()).then(() => true);
		Engine.pauseLoop();
		return { ended, stopped: window.game.variables.get('v').value, ground: Engine.pixel(...Engine.toScreen(24, 24)), at: { x: scene.player.x, y: scene.player.y } };
	});
	assert.equal(result.ended, true);
	assert.equal(result.stopped, 0, 'the map change stops the list that ran it');
	assert.deepEqual(result.ground, BLOB_CENTRE);
	assert.deepEqual(result.at, { x: 100, y: 100 });
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === FLAG_WARNING));
});

test('"Change active map" to a map that fails to build stays on the shown map, fades back in, warns and goes on', async (t) => {
	const { page, console: logs } = await openPage(t);
	const result = await page.evaluate(async () => {
		const story = Engine.brokenFlagStory();
		await Engine.boot(story, Engine.standardGameServices());
		const a = Engine.activeMap.scene();
		window.game.scene.keys.b.build = () => {
			throw new Error('broken map');
		};
		a.player.getBody().reset(3, 4);
		await a.storyRunner.playActions([{ id: 'go', type: 'changeActiveMapAction', name: 'Go', destination: { mapId: 'b', position: { x: 50, y: 50 } } }, Engine.setV(2)]);
		await Engine.until(() => !a.cameras.main.fadeEffect.isRunning);
		Engine.pauseLoop();
		Engine.step(2);
		return {
			shown: Engine.activeMap.scene()?.map.id,
			awake: a.sys.isActive(),
			next: window.game.variables.get('v').value,
			at: { x: a.player.x, y: a.player.y },
			ground: Engine.pixel(...Engine.toScreen(56, 40))
		};
	});
	assert.deepEqual(result, { shown: 'a', awake: true, next: 2, at: { x: 3, y: 4 }, ground: BLOB_CENTRE });
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === 'Could not show the map "b"'), JSON.stringify(logs.slice(-10)));
});

test('"Change active map" to a map the story lacks warns and ends without fading or moving', async (t) => {
	const { page, console: logs } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const a = Engine.activeMap.scene();
		let fades = 0;
		a.cameras.main.on('camerafadeoutstart', () => fades++);
		a.player.getBody().reset(3, 4);
		const runner = Engine.standardGameServices().createStoryRunner(a);
		const ended = await runner.playAction({ id: 'go', type: 'changeActiveMapAction', name: 'Go', destination: { mapId: 'nowhere', position: { x: 50, y: 50 } } });
		Engine.step(30);
		return { ended, fades, shown: Engine.activeMap.scene().map.id, at: { x: a.player.x, y: a.player.y } };
	});
	assert.deepEqual(result, { ended: {}, fades: 0, shown: 'a', at: { x: 3, y: 4 } });
	assert.ok(logs.some((m) => m.type === 'warning' && m.text === 'Missing change active map config'));
});

test('"Remove event" removes every zone placed under one instance id', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const a = Engine.activeMap.scene();
		const plays = [];
		a.storyRunner = { playActions: async () => void plays.push(1), stopActions() {} };
		a.map = { ...a.map, storyEvents: [{ id: 'ev', name: 'Ev', actions: [] }] };
		const context = { scene: a, game: window.game, player: a.player, endAction() {} };
		const place = (x) =>
			Engine.placeStoryEvent({ storyEventId: 'ev', triggerType: 'touch', staticArea: { x, y: -300, width: 20, height: 20 }, instanceId: 'dup', removeConditionType: 'none' }, context);
		await place(-200);
		await place(-100);
		const zones = a.inMapStoryEvents.map((i) => i.gameObject);
		const runner = Engine.standardGameServices().createStoryRunner(a);
		await runner.playAction({ id: 'rm', type: 'removeStoryEventAction', name: 'Remove', instanceId: 'dup' });
		for (const x of [-200, -100]) {
			a.player.getBody().reset(x, -300);
			Engine.step(20);
			await settled();
		}
		return { placed: zones.length, live: zones.filter((z) => z.active).length, tracked: a.inMapStoryEvents.length, touch: a.touchTriggers.length, plays: plays.length };
	});
	assert.deepEqual(result, { placed: 2, live: 0, tracked: 0, touch: 0, plays: 0 });
});

test('a plugin with a broken action registers its good one, which runs', async (t) => {
	const { page, console: logs } = await openWorld(t);
	const result = await page.evaluate(async () => {
		Engine.pluginRegistry.register({
			name: 'Mixed Bag',
			version: '1',
			actions: [
				{ name: 42, execute() {} },
				{ name: 'No body' },
				null,
				{
					name: 'Wave',
					execute(params, context) {
						window.waved = params.who;
						context.endAction();
					}
				}
			]
		});
		const a = Engine.activeMap.scene();
		const runner = Engine.standardGameServices().createStoryRunner(a);
		await runner.playAction({ id: 'w', type: 'plugin:mixed-bag:wave', name: 'Wave', pluginParams: { who: 'me' } });
		return { types: Engine.pluginRegistry.getAllActionTypes(), waved: window.waved };
	});
	assert.deepEqual(result, { types: ['plugin:mixed-bag:wave'], waved: 'me' });
	assert.ok(
		logs.some((m) => m.type === 'warning' && m.text === 'Plugin "Mixed Bag": 3 action(s) without a text name or an execute function were skipped.'),
		JSON.stringify(logs.slice(-5))
	);
});

test("a chase stopped during a route returns the NPC to the route's speed until the route ends", async (t) => {
	const { page } = await openWorld(t);
	const speeds = await page.evaluate(async () => {
		const a = Engine.activeMap.scene();
		a.story.characters = [{ id: 'tobias', name: 'Tobias', key: 'tobias', description: '', animations: [] }];
		const runner = Engine.standardGameServices().createStoryRunner(a);
		const play = (entry) => runner.playAction({ id: entry.type, name: entry.type, inGameCharacterId: 'tob', ...entry });
		await play({ type: 'spawnNPCAction', characterId: 'tobias', position: { x: 0, y: 50 } });
		const npc = a.NPCs[0];
		await play({ type: 'setNpcMovementRouteAction', path: [{ x: 0, y: 90 }, { x: 0, y: 50 }], repeat: true, speedMultiplier: 2 });
		const route = npc.speed;
		await play({ type: 'setNpcChasePlayerAction', speedMultiplier: 3 });
		const chase = npc.speed;
		await play({ type: 'setNpcChasePlayerAction', mode: 'stop' });
		const afterChase = npc.speed;
		await play({ type: 'setNpcMovementRouteAction', mode: 'stop' });
		return { route, chase, afterChase, afterRoute: npc.speed };
	});
	assert.deepEqual(speeds, { route: 140, chase: 210, afterChase: 140, afterRoute: 70 });
});
