// The map view in the editor shows where the actors stand at the open action: ghosts drawn apart
// from the game's NPCs, rebuilt only when what they show changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useEnginePages } from './engine-page.mjs';

const { openPage } = useEnginePages({ mode: 'editor' });

test('an opaque ghost stands where the open move takes the NPC and a half-transparent one where it stood', async (t) => {
	const { page } = await openPage(t);
	const seen = await page.evaluate(async () => {
		const story = Engine.savesStory();
		const spawn = { id: 'spawn-fox', type: 'spawnNPCAction', name: 'Spawn', characterId: 'c-guard', inGameCharacterId: 'fox', position: { x: 10, y: 10 }, faceDirection: 'left' };
		const move = { id: 'move-fox', type: 'moveNpcAction', name: 'Move', inGameCharacterId: 'fox', position: { x: 50, y: 10 } };
		const turn = { id: 'turn-player', type: 'movePlayerAction', name: 'Move player', position: { x: 30, y: 40 }, faceDirection: 'up' };
		story.maps[0].initialActions = [spawn, turn, move];
		const scene = await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
		Engine.pauseLoop();
		const ghosts = () =>
			scene.children.list
				.filter((o) => o instanceof Engine.NpcActor)
				.map((o) => ({ id: o.inGameCharacterId, x: o.x, y: o.y, alpha: o.alpha, visible: o.visible }));
		const out = { afterList: ghosts(), player: [scene.player.x, scene.player.y] };

		Engine.editorPreviewPositions.set(Engine.positionsAtAction(null, story.maps[0].initialActions, [], 'move-fox', null));
		Engine.previewActionContext.set({ action: move, breadcrumbPath: null, conditionalId: null });
		Engine.step(2);
		out.atMove = ghosts();
		const before = scene.children.list.filter((o) => o instanceof Engine.NpcActor);

		// A painted tile changes the story but not what the ghosts show: the same ghosts stay.
		Engine.storyStore.update((s) => ({ ...s, maps: s.maps.map((m, i) => (i === 0 ? { ...m, terrainLayers: [...m.terrainLayers] } : m)) }));
		out.keptOnStoryChange = scene.children.list.filter((o) => o instanceof Engine.NpcActor).every((o, i) => o === before[i]);
		// A changed character is drawn anew.
		Engine.storyStore.update((s) => ({ ...s, characters: s.characters.map((c) => ({ ...c, animationSet: { ...c.animationSet } })) }));
		out.keptOnSameCharacter = scene.children.list.filter((o) => o instanceof Engine.NpcActor).every((o, i) => o === before[i]);
		Engine.storyStore.update((s) => ({ ...s, characters: s.characters.map((c) => ({ ...c, animationSet: { ...c.animationSet, idleDown: 'other' } })) }));
		out.redrawnOnCharacterChange = scene.children.list.filter((o) => o instanceof Engine.NpcActor).every((o) => !before.includes(o));
		out.npcs = scene.NPCs.length;
		out.inGame = Engine.get(Engine.inGameCharacters).length;

		Engine.previewActionContext.set(null);
		Engine.editorPreviewPositions.set(null);
		out.closed = ghosts();
		return out;
	});
	assert.deepEqual(seen.afterList, [{ id: 'fox', x: 50, y: 10, alpha: 1, visible: true }]);
	assert.deepEqual(seen.player, [30, 40]);
	assert.deepEqual(
		[...seen.atMove].sort((a, b) => b.alpha - a.alpha),
		[
			{ id: 'fox', x: 50, y: 10, alpha: 1, visible: true },
			{ id: 'fox', x: 10, y: 10, alpha: 0.5, visible: true }
		]
	);
	assert.equal(seen.keptOnStoryChange, true);
	assert.equal(seen.keptOnSameCharacter, true);
	assert.equal(seen.redrawnOnCharacterChange, true);
	assert.equal(seen.npcs, 0);
	assert.equal(seen.inGame, 0);
	assert.deepEqual(seen.closed, [{ id: 'fox', x: 50, y: 10, alpha: 1, visible: true }]);
});
