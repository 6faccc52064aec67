// The game engine's Phaser layer in headless Chromium (WebGL through SwiftShader), on a blank page
// holding the engine and a small story. Frames are stepped by hand wherever timing matters.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage, openWorld } = useEnginePages();

const near = (actual, expected, tolerance, label) =>
	assert.ok(Math.abs(actual - expected) <= tolerance, `${label}: ${actual} is not within ${tolerance} of ${expected}`);

function assertColour(actual, expected, label) {
	actual.forEach((value, i) => near(value, expected[i], 2, `${label} channel ${i}`));
}

test('the start map draws blob tiles, stamped tiles, fallback cells and map objects where they belong', async (t) => {
	const { page } = await openWorld(t);
	const samples = await page.evaluate(() => {
		const { blobTileColour, STAMP_COLOURS, OBJECT_COLOURS } = Engine;
		// The fallback sheet's isolated-cell tile (36) as drawn in the built-in picture, at a point
		// inside one of its checker squares.
		const sheet = window.game.textures.get('fallback-terrain').getSourceImage();
		const canvas = document.createElement('canvas');
		canvas.width = sheet.width;
		canvas.height = sheet.height;
		const ctx = canvas.getContext('2d');
		ctx.drawImage(sheet, 0, 0);
		const fallback = [...ctx.getImageData(5, 3 * 16 + 5, 1, 1).data.slice(0, 3)];
		const cell = (x, y) => [(x + 0.5) * 16, (y + 0.5) * 16];
		const cases = [
			['top-left corner of the block (mask 208)', cell(2, 1), blobTileColour(8)],
			['top edge of the block (mask 248)', cell(3, 1), blobTileColour(10)],
			['centre of the block (mask 255)', cell(3, 2), blobTileColour(33)],
			['bottom-right corner of the block (mask 14)', cell(4, 3), blobTileColour(47)],
			['stamped tile 1 at a negative column', cell(-3, -2), STAMP_COLOURS[1]],
			['cell of a deleted terrain', [-3 * 16 + 5.5, 2 * 16 + 5.5], fallback],
			['crate', [-60, -40], OBJECT_COLOURS.crate],
			['empty ground', cell(6, -4), [0, 0, 0]]
		];
		return cases.map(([label, [x, y], expected]) => ({ label, expected, actual: Engine.pixel(...Engine.toScreen(x, y)) }));
	});
	for (const { label, expected, actual } of samples) assertColour(actual, expected, label);
});

test('the player walks at 80 px/s with the arrow keys and stops at collision rectangles and boxed map objects only', async (t) => {
	const { page } = await openWorld(t);
	const cases = [
		// key, expected position after half a second, after two seconds
		['ArrowRight', { x: 40, y: 0 }, { x: 92, y: 0 }],
		['ArrowDown', { x: 0, y: 40 }, { x: 0, y: 92 }],
		['ArrowLeft', { x: -40, y: 0 }, { x: -160, y: 0 }]
	];
	for (const [key, halfway, end] of cases) {
		await page.evaluate(() => {
			Engine.activeMap.scene().player.getBody().reset(0, 0);
			Engine.step(1);
		});
		await page.keyboard.down(key);
		const positions = [];
		for (const frames of [30, 90]) {
			positions.push(
				await page.evaluate((n) => {
					Engine.step(n);
					const { x, y } = Engine.activeMap.scene().player;
					return { x, y };
				}, frames)
			);
		}
		await page.keyboard.up(key);
		for (const [actual, expected, label] of [
			[positions[0], halfway, `${key} after 0.5 s`],
			[positions[1], end, `${key} after 2 s`]
		]) {
			near(actual.x, expected.x, 2, `${label} x`);
			near(actual.y, expected.y, 2, `${label} y`);
		}
	}
	const stopped = await page.evaluate(() => {
		Engine.step(3);
		return Engine.activeMap.scene().player.getBody().velocity.length();
	});
	assert.equal(stopped, 0);
});

test('an NPC walks to a point at its speed and lands exactly on it', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const scene = Engine.activeMap.scene();
		const npc = new Engine.NpcActor(scene, -20, 30, 'guard');
		scene.addNPC(npc);
		let arrived = false;
		// 70 px at 70 px/s: one second.
		npc.walkToPoint({ x: 50, y: 30 }).then(() => (arrived = true));
		Engine.step(30);
		await settled();
		const halfway = { x: npc.x, y: npc.y, arrived };
		Engine.step(32);
		await settled();
		return { halfway, end: { x: npc.x, y: npc.y, vx: npc.getBody().velocity.x }, arrived };
	});
	near(result.halfway.x, 15, 2, 'x after half a second');
	assert.equal(result.halfway.arrived, false);
	assert.equal(result.arrived, true);
	assert.deepEqual(result.end, { x: 50, y: 30, vx: 0 });
});

test('switching to another map and back wakes the first map as it was, without replaying its initial actions', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const a = Engine.activeMap.scene();
		const npc = new Engine.NpcActor(a, 33, 44, 'guard');
		a.addNPC(npc);
		a.player.getBody().reset(12, -7);
		const b = await Engine.activeMap.switchMap('b');
		Engine.step(2);
		const whileAway = { aSleeping: a.sys.isSleeping(), shown: Engine.activeMap.scene()?.map.id, bActive: b.sys.isActive() };
		const back = await Engine.activeMap.switchMap('a');
		Engine.step(2);
		const again = await Engine.activeMap.switchMap('a');
		return {
			whileAway,
			sameScene: back === a && again === a,
			bSleeping: b.sys.isSleeping(),
			npcs: a.NPCs.map((n) => ({ id: n.inGameCharacterId, x: n.x, y: n.y, same: n === npc })),
			player: { x: a.player.x, y: a.player.y },
			played: [...Engine.playedInitialActions]
		};
	});
	assert.deepEqual(result.whileAway, { aSleeping: true, shown: 'b', bActive: true });
	assert.equal(result.sameScene, true);
	assert.equal(result.bSleeping, true);
	assert.deepEqual(result.npcs, [{ id: 'guard', x: 33, y: 44, same: true }]);
	assert.deepEqual(result.player, { x: 12, y: -7 });
	assert.deepEqual(result.played, ['a', 'b']);
});

test('two restartGame calls in one tick bring up exactly one new game', async (t) => {
	const { page } = await openPage(t);
	const result = await page.evaluate(async () => {
		await Engine.boot(Engine.worldStory());
		const before = window.game;
		const added = [];
		new MutationObserver((records) => records.forEach((r) => added.push(...[...r.addedNodes].filter((n) => n.tagName === 'CANVAS')))).observe(
			document.getElementById('game'),
			{ childList: true }
		);
		let restarts = -1;
		Engine.storyRestartListener.subscribe(() => restarts++);
		await Promise.all([Engine.restartGame(), Engine.restartGame()]);
		return {
			replaced: window.game !== before && window.game !== null,
			canvases: added.length,
			canvasIsTheGames: added[0] === window.game.canvas,
			restarts,
			visible: document.getElementById('game').style.visibility,
			shown: Engine.activeMap.scene()?.map.id
		};
	});
	assert.deepEqual(result, { replaced: true, canvases: 1, canvasIsTheGames: true, restarts: 1, visible: 'visible', shown: 'a' });
});

test('unhandled errors of a running game open the crash dialog with the message as plain text', async (t) => {
	const { page } = await openPage(t);
	await page.evaluate(() => Engine.boot(Engine.worldStory()));
	const cases = [
		['a rejection with markup in its message', () => void Promise.reject(new Error('<img src=x id=injected>')), 'An unexpected error occurred in the game.\n<img src=x id=injected>'],
		['a rejection without a reason', () => void Promise.reject(), 'An unexpected error occurred in the game.\nUnhandled error.'],
		['an uncaught error', () => setTimeout(() => { throw new Error('boom'); }), 'An unexpected error occurred in the game.\nUncaught Error: boom'],
		['a ResizeObserver notice', () => window.dispatchEvent(new ErrorEvent('error', { message: 'ResizeObserver loop limit exceeded' })), null]
	];
	for (const [label, raise, text] of cases) {
		const shown = await page.evaluate(async (source) => {
			const dialog = document.getElementById('crashed-modal');
			dialog.close();
			dialog.querySelector('[data-crash-message]').textContent = '';
			(0, eval)(`(${source})`)();
			await new Promise((resolve) => setTimeout(resolve, 50));
			return { open: dialog.open, text: dialog.querySelector('[data-crash-message]').textContent, injected: !!document.getElementById('injected') };
		}, raise.toString());
		assert.equal(shown.injected, false, label);
		assert.equal(shown.open, text !== null, label);
		if (text !== null) assert.equal(shown.text, text, label);
	}
	const afterDestroy = await page.evaluate(async () => {
		const dialog = document.getElementById('crashed-modal');
		dialog.close();
		window.game.destroy(true);
		await new Promise((resolve) => setTimeout(resolve, 100));
		void Promise.reject(new Error('late'));
		await new Promise((resolve) => setTimeout(resolve, 50));
		return { open: dialog.open, game: window.game };
	});
	assert.deepEqual(afterDestroy, { open: false, game: null });
});

test('a story without maps warns and shows no map', async (t) => {
	const { page, console } = await openPage(t);
	const shown = await page.evaluate(async () => {
		await Engine.boot(Engine.emptyStory());
		await new Promise((resolve) => setTimeout(resolve, 100));
		return Engine.activeMap.scene();
	});
	assert.equal(shown, null);
	assert.ok(console.some((m) => m.type === 'warning' && m.text === "There's no map in this story"), JSON.stringify(console));
});

test('a one-cell paint or erase re-tiles the 3 × 3 around it in place, and rebuilds the layer when only that is right', async (t) => {
	const { page, console } = await openWorld(t);
	const steps = await page.evaluate(async () => {
		const scene = await Engine.activeMap.switchMap('paint');
		const layer = scene.map.terrainLayers[0];
		const indexAt = (key, x, y) => {
			const tiles = scene.tilemapLayers.ground.getLayer(key + 'ground').tilemapLayer;
			return tiles.getTileAt(x - tiles.x / 16, y - tiles.y / 16)?.index ?? -1;
		};
		const paint = (x, y, value) => {
			const before = scene.tilemapLayers.ground;
			layer.terrainGrid[x] ??= {};
			layer.terrainGrid[x][y] = value;
			Engine.refreshTerrainAround(scene, layer, x, y);
			return {
				rebuilt: scene.tilemapLayers.ground !== before,
				grass: [indexAt('grass', 3, 3), indexAt('grass', 4, 4), indexAt('grass', 5, 4)],
				stamp: indexAt('stones', 4, 4),
				fallback: indexAt('fallback-terrain', 4, 4),
				width: scene.tilemapLayers.ground.width
			};
		};
		scene.setLayerVisibility('ground', false);
		return [
			['an unknown terrain inside the field', paint(4, 4, 'deleted-terrain')],
			['grass back', paint(4, 4, 'grass')],
			['a stamped tile', paint(4, 4, 'tileset__stones__0')],
			['grass over the stamped tile', paint(4, 4, 'grass')],
			['grass that grows the grid', paint(9, 4, 'grass')],
			['an erase', paint(4, 4, null)],
			['hidden after rebuilds', scene.getLayerVisibility('ground')]
		];
	});
	const expected = [
		// Without grass at (4, 4), (3, 3) loses its south-east corner (mask 127: tile 30) and (5, 4)
		// its west edge with both west corners (mask 211: tile 20).
		['an unknown terrain inside the field', { rebuilt: false, grass: [30, -1, 20], stamp: -1, fallback: 36, width: 9 }],
		['grass back', { rebuilt: false, grass: [33, 33, 33], stamp: -1, fallback: -1, width: 9 }],
		['a stamped tile', { rebuilt: true, grass: [30, -1, 20], stamp: 0, fallback: -1, width: 9 }],
		['grass over the stamped tile', { rebuilt: true, grass: [33, 33, 33], stamp: -1, fallback: -1, width: 9 }],
		['grass that grows the grid', { rebuilt: true, grass: [33, 33, 33], stamp: -1, fallback: -1, width: 10 }],
		['an erase', { rebuilt: false, grass: [30, -1, 20], stamp: -1, fallback: -1, width: 10 }],
		['hidden after rebuilds', false]
	];
	assert.deepEqual(steps, expected);
	const rebuilds = console.filter((m) => m.text === 'Rebuilding the terrain').length;
	assert.equal(rebuilds, 3);
	const extruded = await page.evaluate(() => {
		const texture = window.game.textures.get('extruded__grass__16x16__e1');
		return texture.key === '__MISSING' ? null : [texture.source[0].width, texture.source[0].height];
	});
	assert.deepEqual(extruded, [12 * 18, 4 * 18]);
});

test('actors: one-shot animations, timed walks, patrols and the fallback look', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const scene = Engine.activeMap.scene();
		const spawn = (id, x = 0, y = 0, set) => {
			const npc = new Engine.NpcActor(scene, x, y, id, set);
			scene.addNPC(npc);
			return npc;
		};
		const out = {};

		const ghost = spawn('ghost');
		let missingDone = false;
		ghost.playAnimation('no-such-animation').then(() => (missingDone = true));
		await settled();
		out.missingAnimationEndsAtOnce = missingDone && !ghost.playingAnimation;

		// "wave": three frames at 10 fps.
		const dancer = spawn('dancer');
		const before = dancer.anims.currentAnim?.key;
		let waved = false;
		dancer.playAnimation('wave').then(() => (waved = true));
		Engine.step(10);
		await settled();
		out.waveAfterTenFrames = { waved, playing: dancer.playingAnimation, key: dancer.anims.currentAnim?.key };
		Engine.step(20);
		await settled();
		out.waveAfterThirtyFrames = { waved, playing: dancer.playingAnimation, key: dancer.anims.currentAnim?.key, before };

		const walker = spawn('walker', 10, 10);
		const calls = [];
		walker.walkTo([{ x: 10, y: 10 }], (result) => calls.push(result));
		Engine.step(5);
		await settled();
		out.walkToCallbackAfter5Frames = calls.length;
		Engine.step(2);
		await settled();
		out.walkToCallbackAfter7Frames = calls;

		const patroller = spawn('patroller', 0, 60);
		let completions = 0;
		patroller.startPatrol(
			[
				{ x: 20, y: 60 },
				{ x: 20, y: 80 },
				{ x: 0, y: 80 }
			],
			{ repeat: false, onComplete: () => completions++ }
		);
		Engine.step(40);
		out.patrolBeforeTheEnd = { completions, patrolling: !!patroller.patrolStep };
		Engine.step(60);
		out.patrolAtTheEnd = { completions, x: Math.round(patroller.x), y: Math.round(patroller.y), patrolling: !!patroller.patrolStep };
		patroller.stopPatrol();
		out.patrolStoppedAgain = completions;

		const stopped = spawn('stopped', 0, 60);
		let stoppedCompletions = 0;
		stopped.startPatrol([{ x: 50, y: 60 }], { repeat: false, onComplete: () => stoppedCompletions++ });
		Engine.step(5);
		scene.removeNPC('stopped');
		out.despawnCompletesPatrol = { stoppedCompletions, npcs: scene.NPCs.map((n) => n.inGameCharacterId) };

		out.alpha = { fallback: ghost.alpha, player: scene.player.alpha };
		return out;
	});
	assert.equal(result.missingAnimationEndsAtOnce, true);
	assert.deepEqual(result.waveAfterTenFrames, { waved: false, playing: true, key: 'wave' });
	assert.deepEqual(result.waveAfterThirtyFrames, { waved: true, playing: false, key: 'actor-fallback-idle', before: 'actor-fallback-idle' });
	assert.equal(result.walkToCallbackAfter5Frames, 0);
	assert.deepEqual(result.walkToCallbackAfter7Frames, [{}]);
	assert.deepEqual(result.patrolBeforeTheEnd, { completions: 0, patrolling: true });
	assert.deepEqual(result.patrolAtTheEnd, { completions: 1, x: 0, y: 80, patrolling: false });
	assert.equal(result.patrolStoppedAgain, 1);
	assert.deepEqual(result.despawnCompletesPatrol, { stoppedCompletions: 1, npcs: ['ghost', 'dancer', 'walker', 'patroller'] });
	assert.deepEqual(result.alpha, { fallback: 0.7, player: 0.7 });
});

test('Enter that closes a dialogue does not interact on its release; a plain Enter does', async (t) => {
	const { page } = await openWorld(t);
	await page.evaluate(() => {
		window.interactions = 0;
		window.game.events.on('player-interact', () => window.interactions++);
	});
	const press = async (dialogueOpen) => {
		await page.evaluate((open) => {
			Engine.activeMap.scene().playingDialogue = open;
		}, dialogueOpen);
		await page.keyboard.down('Enter');
		// The dialogue closes on the press.
		await page.evaluate(() => {
			Engine.step(2);
			Engine.activeMap.scene().playingDialogue = false;
		});
		await page.keyboard.up('Enter');
		return page.evaluate(() => {
			Engine.step(2);
			return window.interactions;
		});
	};
	assert.equal(await press(true), 0);
	assert.equal(await press(false), 1);
});

test('the editor opens the map edited last and remembers it; the play-test opens the starting map', async (t) => {
	const { page } = await openPage(t);
	const result = await page.evaluate(async () => {
		history.replaceState(null, '', '/editor/fixture/maps/a');
		const editorView = { mapZoom: () => 0.1, collisionsVisible: () => false, showSnapGrid: () => true };
		const a = await Engine.boot(Engine.worldStory(), { ...Engine.fixtureServices(), editorView });
		const editorA = {
			mode: Engine.appMode.mode,
			inEditorMode: a.inEditorMode,
			zoom: a.cameras.main.zoom,
			movement: !a.player.disableMoveInput,
			remembered: localStorage.getItem('fixture:lastActiveMapId')
		};
		await Engine.activeMap.switchMap('b');
		await Engine.restartGame();
		const editorRestart = { shown: Engine.activeMap.scene().map.id, remembered: localStorage.getItem('fixture:lastActiveMapId') };

		history.replaceState(null, '', '/editor/fixture/play');
		await Engine.restartGame();
		const scene = Engine.activeMap.scene();
		await Engine.activeMap.switchMap('paint');
		const playtest = {
			mode: Engine.appMode.mode,
			shown: scene.map.id,
			inEditorMode: scene.inEditorMode,
			zoom: scene.cameras.main.zoom,
			roundPixels: scene.cameras.main.roundPixels,
			movement: !scene.player.disableMoveInput,
			remembered: localStorage.getItem('fixture:lastActiveMapId')
		};
		return { editorA, editorRestart, playtest };
	});
	assert.deepEqual(result.editorA, { mode: 'editor', inEditorMode: true, zoom: 0.25, movement: false, remembered: 'a' });
	assert.deepEqual(result.editorRestart, { shown: 'b', remembered: 'b' });
	assert.deepEqual(result.playtest, { mode: 'playtest', shown: 'a', inEditorMode: false, zoom: 2, roundPixels: false, movement: true, remembered: 'b' });
});

test("a game destroyed with Phaser's no-return flag still lets the next game start", async (t) => {
	const { page } = await openPage(t);
	const result = await page.evaluate(async () => {
		const first = await Engine.boot(Engine.worldStory());
		window.game.destroy(true, true);
		const cleared = { game: window.game, shown: Engine.activeMap.scene() };
		await new Promise((resolve) => setTimeout(resolve, 100));
		const second = await Engine.boot(Engine.worldStory());
		return {
			cleared,
			restarted: second !== first && second.map.id === 'a' && !!second.time && !!second.load,
			plugins: { rexUI: !!second.rexUI, horrifiPipeline: !!second.horrifiPipeline }
		};
	});
	assert.deepEqual(result, { cleared: { game: null, shown: null }, restarted: true, plugins: { rexUI: true, horrifiPipeline: true } });
});

test('story references that are no project file, bundled file or inlined picture are skipped, never requested', async (t) => {
	const { page, console } = await openPage(t);
	const requested = [];
	page.on('request', (request) => requested.push(new URL(request.url()).host));
	await page.evaluate(async () => {
		const story = Engine.worldStory();
		story.images = [{ id: 'poster', name: 'Poster', url: 'https://example.invalid/poster.png' }];
		story.mapObjects[0].src = '//example.invalid/crate.png';
		await Engine.boot(story);
	});
	const warnings = console.filter((m) => m.type === 'warning').map((m) => m.text);
	assert.ok(warnings.includes('[load.image] Skipping poster https://example.invalid/poster.png'), JSON.stringify(warnings));
	assert.ok(warnings.includes('[load.image] Skipping crate //example.invalid/crate.png'), JSON.stringify(warnings));
	assert.deepEqual(requested.filter((host) => host !== new URL(page.url()).host), []);
});

test('placed events: a touch zone plays once per entry, an interact zone only on the shown map, an NPC zone follows', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const a = Engine.activeMap.scene();
		const plays = [];
		a.storyRunner = { playActions: async (actions) => void plays.push(actions.map((x) => x.id)), stopActions() {} };
		a.map = { ...a.map, storyEvents: [{ id: 'ev', name: 'Ev', actions: [{ id: 'inside', type: 'noop', name: 'noop' }] }] };
		const context = { scene: a, game: window.game, player: a.player, endAction() {} };
		a.player.getBody().reset(-300, -300);

		await Engine.placeStoryEvent({ storyEventId: 'ev', triggerType: 'touch', staticArea: { x: -200, y: -300, width: 20, height: 20 }, instanceId: 't1', removeConditionType: 'after-plays', removeConditionCount: 2 }, context);
		const touches = [];
		for (const x of [-200, -200, -300, -200]) {
			a.player.getBody().reset(x, -300);
			Engine.step(10);
			await settled();
			touches.push(plays.length);
		}
		const afterTouches = a.inMapStoryEvents.map((i) => i.instanceId);

		await Engine.placeStoryEvent({ storyEventId: 'ev', triggerType: 'interact', staticArea: { x: -300, y: -300, width: 40, height: 40 }, instanceId: 'i1' }, context);
		a.player.getBody().reset(-300, -300);
		Engine.step(1);
		await Engine.activeMap.switchMap('b');
		window.game.events.emit('player-interact');
		await settled();
		const whileAway = plays.length;
		await Engine.activeMap.switchMap('a');
		window.game.events.emit('player-interact');
		await settled();
		const afterBack = plays.length;

		await Engine.placeStoryEvent({ storyEventId: 'ev', triggerType: 'interact', positionType: 'npc', npcArea: { inMapNpcId: 'guard', xOffset: 5, yOffset: 0, radius: 8 }, instanceId: 'n1' }, context);
		const zone = a.inMapStoryEvents.find((i) => i.instanceId === 'n1').gameObject;
		const waiting = { x: zone.x, y: zone.y };
		const npc = new Engine.NpcActor(a, 40, 50, 'guard');
		a.addNPC(npc);
		Engine.step(1);
		const following = { x: zone.x, y: zone.y, found: zone.followNPC === npc };
		Engine.removeStoryEventInstance(a, 'n1');
		return { touches, afterTouches, whileAway, afterBack, waiting, following, left: a.inMapStoryEvents.map((i) => i.instanceId), zoneGone: !zone.active };
	});
	assert.deepEqual(result.touches, [1, 1, 1, 2], 'plays once per entry');
	assert.deepEqual(result.afterTouches, [], 'removed after its two plays');
	assert.equal(result.whileAway, 2, 'a sleeping map ignores the interact key');
	assert.equal(result.afterBack, 3);
	assert.deepEqual(result.waiting, { x: 100000, y: 100000 });
	assert.deepEqual(result.following, { x: 45, y: 50, found: true });
	assert.deepEqual(result.left, ['i1']);
	assert.equal(result.zoneGone, true);
});

test('"Add event" without a trigger holds the list until the event is done, unless told not to wait', async (t) => {
	const { page } = await openWorld(t);
	const orders = await page.evaluate(async () => {
		const a = Engine.activeMap.scene();
		const log = [];
		Engine.registerAction({ type: 'markAction', name: 'mark', execute: (p, c) => setTimeout(() => (log.push(p.tag), c.endAction()), p.delay ?? 0) });
		a.map = { ...a.map, storyEvents: [{ id: 'ev', name: 'Ev', actions: [{ id: 'm1', type: 'markAction', name: 'mark', tag: 'inside', delay: 50 }] }] };
		const runner = new Engine.StoryRunner(a, { game: () => window.game, onStop() {} });
		a.storyRunner = runner;
		const orders = [];
		for (const waitForCompletion of [true, false]) {
			log.length = 0;
			await runner.playActions([
				{ id: 'add', type: 'addStoryEventAction', name: 'Add event', storyEventId: 'ev', triggerType: 'no-trigger', waitForCompletion },
				{ id: 'after', type: 'markAction', name: 'mark', tag: 'after' }
			]);
			await new Promise((resolve) => setTimeout(resolve, 400));
			orders.push([...log]);
		}
		return orders;
	});
	assert.deepEqual(orders, [
		['inside', 'after'],
		['after', 'inside']
	]);
});

test('an action that waited while its list was stopped leaves the scene alone, also when its game is gone', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const a = Engine.activeMap.scene();
		a.story = { ...a.story, characters: [{ id: 'c', name: 'C', animationSet: {} }] };
		// The list is stopped, and `stop` done, while the action waits for the actor class.
		const spawnStopped = async (inGameCharacterId, stop) => {
			const entry = { id: 's', type: 'spawnNPCAction', name: 'Spawn NPC', characterId: 'c', inGameCharacterId, position: { x: 8, y: 8 } };
			let stopped = false;
			let ended = false;
			const running = Engine.getActionDefinition('spawnNPCAction').execute(entry, {
				game: window.game,
				scene: a,
				player: a.player,
				endAction: () => (ended = true),
				stopped: () => stopped
			});
			stopped = true;
			stop();
			try {
				await running;
				return { ended, spawned: a.NPCs.some((npc) => npc.inGameCharacterId === inGameCharacterId) };
			} catch (error) {
				return { error: String(error) };
			}
		};
		return {
			restarted: await spawnStopped('npc-1', () => {}),
			destroyed: await spawnStopped('npc-2', () => {
				const game = window.game;
				game.destroy(true);
				game.step(game.loop.time + 17, 17);
			})
		};
	});
	assert.deepEqual(result, { restarted: { ended: true, spawned: false }, destroyed: { ended: true, spawned: false } });
});

test('camera and sound actions end when they should and leave the camera where it was', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const a = Engine.activeMap.scene();
		const runner = new Engine.StoryRunner(a, { game: () => window.game, onStop() {} });
		const track = (entry) => {
			const state = { done: false };
			runner.playAction({ id: entry.type, name: entry.type, ...entry }).then(() => (state.done = true));
			return state;
		};
		const camera = a.cameras.main;
		camera.stopFollow();
		camera.centerOn(0, 0);
		Engine.step(1);
		const start = { x: Math.round(camera.midPoint.x), y: Math.round(camera.midPoint.y) };
		const tour = track({ type: 'moveCameraAction', path: [{ x: 300, y: 0 }], duration: 1000 });
		Engine.step(31);
		await settled();
		const halfway = { x: Math.round(camera.midPoint.x), done: tour.done };
		Engine.step(40);
		await settled();
		const back = { x: Math.round(camera.midPoint.x), y: Math.round(camera.midPoint.y), done: tour.done };

		const shake = track({ type: 'shakeCameraAction' });
		await settled();
		const shaking = { done: shake.done, running: camera.shakeEffect.isRunning };
		const fade = track({ type: 'fadeTransitionAction', fade: 'out', fadeDuration: 300 });
		Engine.step(10);
		await settled();
		const fadeEarly = fade.done;
		Engine.step(20);
		await settled();
		const sound = track({ type: 'playSoundAction', audioId: 'not-loaded' });
		await settled();
		return { start, halfway, back, shaking, fadeEarly, fadeDone: fade.done, soundDone: sound.done };
	});
	near(result.halfway.x, 300, 40, 'the camera reaches the path point halfway through');
	assert.equal(result.halfway.done, false);
	assert.deepEqual(result.back, { ...result.start, done: true });
	assert.deepEqual(result.shaking, { done: true, running: true });
	assert.equal(result.fadeEarly, false);
	assert.equal(result.fadeDone, true);
	assert.equal(result.soundDone, true, 'a sound that did not load ends at once');
});

test('player actions: instant and walking moves, movement toggles, merged animations, map change that stops the list', async (t) => {
	const { page } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const a = Engine.activeMap.scene();
		const runner = new Engine.StoryRunner(a, { game: () => window.game, onStop() {} });
		const play = (entry) => runner.playAction({ id: entry.type, name: entry.type, ...entry });
		const player = a.player;

		await play({ type: 'movePlayerAction', position: { x: 10.6, y: 3.2 }, faceDirection: 'left' });
		const instant = { x: player.x, y: player.y };

		let walked;
		const walk = play({ type: 'movePlayerAction', position: { x: 10.6 + 40, y: 3 }, instant: false, waitForCompletion: false, faceDirection: 'up' });
		await walk;
		const endedAtOnce = player.x < 20;
		Engine.step(40);
		await settled();
		walked = Math.round(player.x) === 51;

		const before = player.disableMoveInput;
		await play({ type: 'togglePlayerMovementAction', mode: 'toggle' });
		await play({ type: 'togglePlayerMovementAction', mode: 'toggle' });
		const toggledBack = player.disableMoveInput === before;

		const own = { ...player.animationSet };
		await play({ type: 'setPlayerMovementAnimationsAction', up: ' wave ' });
		await play({ type: 'setPlayerMovementAnimationsAction', down: 'wave' });
		const ownKept = JSON.stringify(player.animationSet) === JSON.stringify(own);

		const ended = [];
		runner.playActions([
			{ id: 'go', type: 'changeActiveMapAction', name: 'go', destination: { mapId: 'b', position: { x: 5, y: 6 } } },
			{ id: 'never', type: 'setPlayerDirectionAction', name: 'never', direction: 'up' }
		]).then(() => ended.push('list'));
		for (let i = 0; i < 60 && ended.length === 0; i++) {
			Engine.step(2);
			await settled();
			await new Promise((resolve) => setTimeout(resolve, 20));
		}
		const b = Engine.activeMap.scene();
		return { instant, endedAtOnce, walked, toggledBack, ownKept, ended, shown: b.map.id, arrived: { x: b.player.x, y: b.player.y }, stopped: runner.stoppingActions };
	});
	assert.deepEqual(result.instant, { x: 11, y: 3 });
	assert.equal(result.endedAtOnce, true, 'a walk that does not wait ends before arriving');
	assert.equal(result.walked, true);
	assert.equal(result.toggledBack, true);
	assert.equal(result.ownKept, true, "merged animations never become the player's own set");
	assert.deepEqual(result.ended, ['list']);
	assert.equal(result.shown, 'b');
	assert.deepEqual(result.arrived, { x: 5, y: 6 });
	assert.equal(result.stopped, true, '"Change active map" stops the list that ran it');
});

test('NPC actions: spawn once per id, visibility, a waited walk, a waited route, chase speeds, despawn', async (t) => {
	const { page, console: logs } = await openWorld(t);
	const result = await page.evaluate(async () => {
		const settled = () => new Promise((resolve) => setTimeout(resolve));
		const a = Engine.activeMap.scene();
		a.story.characters = [
			{ id: 'tobias', name: 'Tobias', key: 'tobias', description: '', animations: [], animationSet: { up: '', down: 'wave', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' } }
		];
		const runner = new Engine.StoryRunner(a, { game: () => window.game, onStop() {} });
		const track = (entry) => {
			const state = { done: false };
			state.promise = runner.playAction({ id: entry.type, name: entry.type, ...entry }).then(() => (state.done = true));
			return state;
		};
		await track({ type: 'spawnNPCAction', characterId: 'tobias', inGameCharacterId: 'tob', position: { x: 0, y: 50 } }).promise;
		await track({ type: 'spawnNPCAction', characterId: 'tobias', inGameCharacterId: 'tob', position: { x: 9, y: 9 } }).promise;
		await track({ type: 'spawnNPCAction', characterId: 'deleted', inGameCharacterId: 'ghost' }).promise;
		const npc = a.NPCs.find((n) => n.inGameCharacterId === 'tob');
		const spawned = { count: a.NPCs.length, x: npc.x, y: npc.y };

		await track({ type: 'setNpcVisibilityAction', inGameCharacterId: 'tob', mode: 'hide' }).promise;
		const hidden = npc.visible;
		await track({ type: 'setNpcVisibilityAction', inGameCharacterId: 'tob', mode: 'set-opacity', opacity: 0 }).promise;
		const zeroHides = npc.visible;
		await track({ type: 'setNpcVisibilityAction', inGameCharacterId: 'tob', mode: 'show' }).promise;
		const shown = { visible: npc.visible, alpha: npc.alpha };

		// 70 px at 70 px/s takes one second; the action ends 100 ms after arriving.
		const walk = track({ type: 'moveNpcAction', inGameCharacterId: 'tob', position: { x: 70, y: 50 } });
		Engine.step(62);
		await settled();
		const arrivedNotEnded = { x: Math.round(npc.x), done: walk.done };
		Engine.step(8);
		await settled();
		await settled();
		const walkDone = walk.done;

		const route = track({ type: 'setNpcMovementRouteAction', inGameCharacterId: 'tob', path: [{ x: 70, y: 70 }], repeat: false, waitForCompletion: true, speedMultiplier: 2 });
		await settled();
		const routeSpeed = npc.speed;
		for (let i = 0; i < 30 && !route.done; i++) {
			Engine.step(2);
			await settled();
		}
		const routeDone = { done: route.done, speed: npc.speed };

		await track({ type: 'setNpcChasePlayerAction', inGameCharacterId: 'tob', speedMultiplier: 2 }).promise;
		await track({ type: 'setNpcChasePlayerAction', inGameCharacterId: 'tob', speedMultiplier: 2 }).promise;
		const chasing = { chasing: npc.isChasing, speed: npc.speed };
		await track({ type: 'setNpcChasePlayerAction', inGameCharacterId: 'tob', mode: 'stop' }).promise;
		await track({ type: 'setNpcChasePlayerAction', inGameCharacterId: 'tob', speedMultiplier: 1 }).promise;
		const again = npc.speed;
		await track({ type: 'despawnNpcAction', inGameCharacterId: 'tob' }).promise;
		await track({ type: 'despawnNpcAction', inGameCharacterId: 'nobody' }).promise;
		return { spawned, hidden, zeroHides, shown, arrivedNotEnded, walkDone, routeSpeed, routeDone, chasing, again, left: a.NPCs.length };
	});
	assert.deepEqual(result.spawned, { count: 1, x: 0, y: 50 });
	assert.equal(result.hidden, false);
	assert.equal(result.zeroHides, false);
	assert.deepEqual(result.shown, { visible: true, alpha: 1 });
	assert.deepEqual(result.arrivedNotEnded, { x: 70, done: false });
	assert.equal(result.walkDone, true);
	assert.equal(result.routeSpeed, 140);
	assert.deepEqual(result.routeDone, { done: true, speed: 70 });
	assert.deepEqual(result.chasing, { chasing: true, speed: 140 });
	assert.equal(result.again, 70);
	assert.equal(result.left, 0);
	assert.ok(logs.some((l) => l.text.includes('Actor already in game.')));
	assert.ok(logs.some((l) => l.text.includes('Cannot spawn actor, missing parameters')));
});
