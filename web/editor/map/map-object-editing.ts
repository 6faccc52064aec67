// Dragging and erasing placed map objects in the editor: each sprite acts for the move and erase
// tools itself.
import * as Phaser from 'phaser';
import { appMode } from '../../engine/app-mode';
import type { EditorScene } from '../../engine/game-services';
import type { MapObjectSpriteShape } from '../../engine/scene-shapes';
import { EraseMapObjectCommand } from './commands/erase-map-object';
import { MoveMapObjectCommand } from './commands/move-map-object';
import { editingObjects, mapEditorState } from './editor-state.svelte';
import { giveCursorBack, takeCursor } from './hover-cursor';
import { scenePlacement } from './map-tool';
import type { MapToolsController } from './tools-controller';

const OUTLINE_EVERY_MS = 500;
const LEFT = 0;

export function attachMapObjectEditing(sprite: MapObjectSpriteShape, controllerOf: (scene: EditorScene) => MapToolsController | null): void {
	const scene = sprite.scene as EditorScene;
	let offset: { x: number; y: number } | null = null;
	let lastOutline = -Infinity;
	const editing = () => editingObjects(appMode.mode);
	const toolIs = (tool: string) => editing() && mapEditorState.mapTool === tool;

	sprite.on(Phaser.Input.Events.GAMEOBJECT_DRAG_START, (p: Phaser.Input.Pointer) => {
		if (!toolIs('moveMapObject')) return;
		const at = scenePlacement(p, scene);
		offset = { x: at.x - sprite.x, y: at.y - sprite.y };
	});
	sprite.on(Phaser.Input.Events.GAMEOBJECT_DRAG, (p: Phaser.Input.Pointer) => {
		if (!offset || !toolIs('moveMapObject')) return;
		const at = scenePlacement(p, scene);
		sprite.setPosition(at.x - offset.x, at.y - offset.y);
	});
	sprite.on(Phaser.Input.Events.GAMEOBJECT_DRAG_END, () => {
		if (!offset) return;
		offset = null;
		const controller = controllerOf(scene);
		if (!controller || !toolIs('moveMapObject')) return;
		controller.commandManager.commitAndExecute(
			new MoveMapObjectCommand(controller.port, { x: sprite.x, y: sprite.y }, sprite.inGameMapObjectId)
		);
	});
	sprite.on(Phaser.Input.Events.GAMEOBJECT_POINTER_MOVE, () => {
		if (toolIs('eraseMapObject')) takeCursor(scene, sprite, 'default');
		else giveCursorBack(scene, sprite);
		const now = scene.time.now;
		if (now - lastOutline < OUTLINE_EVERY_MS) return;
		lastOutline = now;
		if (toolIs('moveMapObject') || toolIs('eraseMapObject')) sprite.outline.setVisible(true);
	});
	sprite.on(Phaser.Input.Events.GAMEOBJECT_POINTER_OUT, () => {
		sprite.outline.setVisible(false);
		giveCursorBack(scene, sprite);
	});
	sprite.on(Phaser.Input.Events.GAMEOBJECT_POINTER_UP, (p: Phaser.Input.Pointer) => {
		if (p.button !== LEFT || !toolIs('eraseMapObject')) return;
		const controller = controllerOf(scene);
		controller?.commandManager.commitAndExecute(new EraseMapObjectCommand(controller.port, sprite.inGameMapObjectId));
	});
	sprite.once(Phaser.GameObjects.Events.DESTROY, () => giveCursorBack(scene, sprite));
}
