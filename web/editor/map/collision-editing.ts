// Moving, resizing and erasing a collision rectangle in the editor: each rectangle handles its
// own presses and follows the pointer until the next release anywhere in the scene.
import * as Phaser from 'phaser';
import { appMode } from '../../engine/app-mode';
import type { EditorScene } from '../../engine/game-services';
import type { CollisionRectShape } from '../../engine/scene-shapes';
import { applyResize, boundsHoldPoint, handleAt, handleCursor, type Bounds, type Handle } from './collision-handles';
import { EraseCollisionCommand } from './commands/erase-collision';
import { MoveCollisionCommand } from './commands/move-collision';
import { collisionsVisible, mapEditorState } from './editor-state.svelte';
import { giveCursorBack, holdsCursor, setHeldCursor, takeCursor } from './hover-cursor';
import { scenePoint } from './map-tool';
import type { MapToolsController } from './tools-controller';

const EDGE_THRESHOLD = 2;
const MIN_SIDE = 2;
const LEFT = 0;

type DragMode = null | 'move' | 'resize';

export function attachCollisionEditing(rect: CollisionRectShape, controllerOf: (scene: EditorScene) => MapToolsController | null): void {
	const scene = rect.scene as EditorScene;
	let dragMode: DragMode = null;
	let resizeStart: { handle: Handle; bounds: Bounds } | null = null;
	let moveOffset = { x: 0, y: 0 };
	let pointerInside = false;
	let dirty = false;
	let lastVisibility: boolean | null = null;

	const visibleNow = () => collisionsVisible(appMode.mode);
	const toolIs = (tool: string) => rect.visible && visibleNow() && mapEditorState.mapTool === tool && mapEditorState.mapEditorTab === 'map';
	const canMove = () => toolIs('moveCollision');
	const canErase = () => toolIs('eraseCollision');
	const bounds = (): Bounds => ({ x: rect.x, y: rect.y, width: rect.width, height: rect.height });

	const syncOutline = () => {
		const show = rect.visible && visibleNow() && (canMove() || canErase()) && (pointerInside || dragMode !== null);
		rect.outline.setVisible(show);
	};
	const cancelDrag = () => {
		dragMode = null;
		resizeStart = null;
		dirty = false;
	};
	const updateCursor = (p: Phaser.Input.Pointer) => {
		if (canErase()) return takeCursor(scene, rect, 'default');
		if (!canMove()) return giveCursorBack(scene, rect);
		if (dragMode === 'move') return takeCursor(scene, rect, 'grabbing');
		if (dragMode === 'resize' && resizeStart) return takeCursor(scene, rect, handleCursor(resizeStart.handle));
		const q = scenePoint(p, scene);
		const handle = handleAt(q, bounds(), EDGE_THRESHOLD);
		if (handle) takeCursor(scene, rect, handleCursor(handle));
		else if (boundsHoldPoint(bounds(), q)) takeCursor(scene, rect, 'move');
		else giveCursorBack(scene, rect);
	};
	const syncVisibility = (force = false) => {
		const visible = visibleNow();
		if (!force && visible === lastVisibility) return;
		lastVisibility = visible;
		rect.setVisible(visible);
		if (!visible) {
			cancelDrag();
			syncOutline();
			giveCursorBack(scene, rect);
		} else if (pointerInside) {
			syncOutline();
			updateCursor(scene.input.activePointer);
		}
	};

	const onFrame = () => {
		syncVisibility();
		syncOutline();
		if (holdsCursor(scene, rect) && !canMove() && !canErase()) {
			cancelDrag();
			giveCursorBack(scene, rect);
		}
	};
	const onSceneMove = (p: Phaser.Input.Pointer) => {
		if (dragMode === null) {
			if (pointerInside) {
				syncOutline();
				updateCursor(p);
			}
			return;
		}
		if (!p.isDown) return;
		if (!canMove()) {
			cancelDrag();
			syncOutline();
			giveCursorBack(scene, rect);
			return;
		}
		const q = scenePoint(p, scene);
		const next =
			dragMode === 'move'
				? { x: q.x - moveOffset.x, y: q.y - moveOffset.y, width: rect.width, height: rect.height }
				: applyResize(resizeStart!.handle, resizeStart!.bounds, q, MIN_SIDE);
		rect.setBounds(next.x, next.y, next.width, next.height);
		dirty = true;
		syncOutline();
		setHeldCursor(scene, dragMode === 'move' ? 'grabbing' : handleCursor(resizeStart!.handle));
	};
	const onSceneUp = (p: Phaser.Input.Pointer) => {
		if (dragMode === null) return;
		const changed = dirty && canMove();
		cancelDrag();
		const controller = controllerOf(scene);
		if (changed && controller)
			controller.commandManager.commitAndExecute(new MoveCollisionCommand(controller.port, rect.inGameId, bounds()));
		syncOutline();
		if (pointerInside) updateCursor(p);
		else giveCursorBack(scene, rect);
	};

	rect.setInteractive();
	rect.on(Phaser.Input.Events.GAMEOBJECT_POINTER_OVER, (p: Phaser.Input.Pointer) => {
		pointerInside = true;
		syncOutline();
		updateCursor(p);
	});
	rect.on(Phaser.Input.Events.GAMEOBJECT_POINTER_MOVE, (p: Phaser.Input.Pointer) => updateCursor(p));
	rect.on(Phaser.Input.Events.GAMEOBJECT_POINTER_OUT, () => {
		pointerInside = false;
		syncOutline();
		if (dragMode === null) giveCursorBack(scene, rect);
	});
	rect.on(
		Phaser.Input.Events.GAMEOBJECT_POINTER_DOWN,
		(p: Phaser.Input.Pointer, _x: number, _y: number, event: Phaser.Types.Input.EventData) => {
			if (!canMove() || p.button !== LEFT) return;
			const q = scenePoint(p, scene);
			const handle = handleAt(q, bounds(), EDGE_THRESHOLD);
			dirty = false;
			if (handle) {
				dragMode = 'resize';
				resizeStart = { handle, bounds: bounds() };
				takeCursor(scene, rect, handleCursor(handle));
				event.stopPropagation();
			} else if (boundsHoldPoint(bounds(), q)) {
				dragMode = 'move';
				moveOffset = { x: q.x - rect.x, y: q.y - rect.y };
				takeCursor(scene, rect, 'grabbing');
				event.stopPropagation();
			}
		}
	);
	rect.on(Phaser.Input.Events.GAMEOBJECT_POINTER_UP, (p: Phaser.Input.Pointer) => {
		if (p.button !== LEFT || mapEditorState.mapTool !== 'eraseCollision' || mapEditorState.mapEditorTab !== 'map') return;
		if (!canErase()) return;
		const controller = controllerOf(scene);
		controller?.commandManager.commitAndExecute(new EraseCollisionCommand(controller.port, rect.inGameId));
	});
	scene.input.on(Phaser.Input.Events.POINTER_MOVE, onSceneMove);
	scene.input.on(Phaser.Input.Events.POINTER_UP, onSceneUp);
	scene.input.on(Phaser.Input.Events.POINTER_UP_OUTSIDE, onSceneUp);
	scene.events.on(Phaser.Scenes.Events.UPDATE, onFrame);
	syncVisibility(true);
	rect.once(Phaser.GameObjects.Events.DESTROY, () => {
		cancelDrag();
		rect.outline.setVisible(false);
		giveCursorBack(scene, rect);
		scene.input.off(Phaser.Input.Events.POINTER_MOVE, onSceneMove);
		scene.input.off(Phaser.Input.Events.POINTER_UP, onSceneUp);
		scene.input.off(Phaser.Input.Events.POINTER_UP_OUTSIDE, onSceneUp);
		scene.events.off(Phaser.Scenes.Events.UPDATE, onFrame);
	});
}
