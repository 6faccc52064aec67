// The game host's part of tool switching: whichever way `mapTool` changed, every running map
// scene with tools switches to it once.
import type * as Phaser from 'phaser';
import type { EditorScene } from '../../engine/game-services';
import { mapEditorState } from './editor-state.svelte';
import { toolsControllerOf } from './services';

/** Starts following `mapTool` for the game; returns the function that stops. */
export function watchMapTool(game: () => Phaser.Game | null): () => void {
	return $effect.root(() => {
		$effect(() => {
			const tool = mapEditorState.mapTool;
			for (const scene of game()?.scene.getScenes(true) ?? [])
				toolsControllerOf(scene as unknown as EditorScene)?.toolManager.follow(tool);
		});
	});
}
