// The preview ghosts of a map scene in the editor. They are drawn apart from the scene's NPCs, so
// nothing that runs or saves the game ever sees them.
import { derived } from 'svelte/store';
import { NpcActor } from '../../../engine/actors/npc-actor';
import type { EditorScene } from '../../../engine/game-services';
import type { MapScene } from '../../../engine/scenes/map-scene';
import { storyStore } from '../../../story/store';
import { ghostPlan, type GhostPlan } from './ghost-plan';
import { editorPreviewPositions, previewActionContext } from './preview-stores';

/** Shows a facing the way an actor takes it: one update to start it, one to settle on its idle. */
function face(actor: { setDirection(direction: string): void; update(): void }, direction: string | undefined): void {
	if (direction) {
		actor.setDirection(direction);
		actor.update();
	}
	actor.update();
}

/** Starts the ghosts of a map scene; returns the function that ends them. */
export function drawNpcPreviews(editorScene: EditorScene): () => void {
	const scene = editorScene as unknown as MapScene;
	let ghosts: NpcActor[] = [];
	let shown = '';
	const clear = () => {
		for (const ghost of ghosts) ghost.destroy();
		ghosts = [];
	};
	const draw = (plan: GhostPlan) => {
		// Every painted tile changes the story; the ghosts change only when what they show does.
		const key = JSON.stringify(plan);
		if (key === shown) return;
		shown = key;
		clear();
		for (const g of plan.ghosts) {
			const ghost = new NpcActor(scene, g.x, g.y, g.id, g.animationSet);
			ghost.setAlpha(g.alpha);
			face(ghost, g.faceDirection);
			ghosts.push(ghost);
		}
		const player = scene.player;
		player.getBody().reset(plan.player.x, plan.player.y);
		face(player, plan.player.faceDirection);
	};
	// What a plan is made from; a story change elsewhere (every painted tile is one) leaves these as they were.
	let inputs: unknown[] = [];
	const unsubscribe = derived([editorPreviewPositions, previewActionContext, storyStore], (values) => values).subscribe(
		([positions, context, story]) => {
			const map = story.maps?.find((m) => m.id === scene.map.id) ?? scene.map;
			const next = [positions, context, map.initialActions, map.storyEvents, story.characters];
			if (next.every((value, i) => value === inputs[i])) return;
			inputs = next;
			draw(ghostPlan(story, scene.map, positions, context));
		}
	);
	return () => {
		unsubscribe();
		clear();
	};
}
