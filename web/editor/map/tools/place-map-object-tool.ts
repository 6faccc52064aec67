// Places the selected map object on the snapped grid, with a ghost of it following the pointer.
import type * as Phaser from 'phaser';
import { mapObjectTextureKey } from '../../../engine/logic/map-object-animation';
import { PlaceMapObjectCommand } from '../commands/place-map-object';
import { mapEditorState } from '../editor-state.svelte';
import { scenePlacement, type MapTool, type ToolContext } from '../map-tool';
import { tileChanged } from '../snap';

const FAR_AWAY = 10000;

export class PlaceMapObjectTool implements MapTool {
	private ghost: Phaser.GameObjects.Image | null = null;
	private ghostId = '';

	constructor(private readonly context: ToolContext) {}

	deactivate(): void {
		this.ghost?.destroy();
		this.ghost = null;
		this.ghostId = '';
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		const selected = mapEditorState.selectedMapObject;
		if (selected && selected !== this.ghostId) {
			this.deactivate();
			this.makeGhost(selected);
		}
		if (!this.ghost) return;
		const at = scenePlacement(p, this.context.scene);
		this.ghost.setPosition(at.x, at.y).setVisible(true);
	}

	onGameOut(): void {
		this.ghost?.setVisible(false);
	}

	onPointerUp(p: Phaser.Input.Pointer): void {
		const selected = mapEditorState.selectedMapObject;
		if (!selected) return;
		const { scene, commands, port } = this.context;
		// A definition deleted since it was picked places nothing.
		if (!(scene.story.mapObjects ?? []).some((record) => record.id === selected)) return;
		const at = scenePlacement(p, scene);
		if (!tileChanged(at)) return;
		commands.commitAndExecute(new PlaceMapObjectCommand(port, at, selected));
	}

	private makeGhost(id: string): void {
		const scene = this.context.scene;
		this.ghostId = id;
		const record = (scene.story.mapObjects ?? []).find((candidate) => candidate.id === id);
		if (!record) return;
		this.ghost = scene.add.image(FAR_AWAY, FAR_AWAY, mapObjectTextureKey(record)).setAlpha(0.5);
	}
}
