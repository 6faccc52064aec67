// Routes a map scene's pointer, wheel, gesture and key input to the active tool, the camera or an
// event editor picker that borrowed the map.
import '../../engine/phaser-global';
import * as Phaser from 'phaser';
import { Pan, Pinch } from 'phaser3-rex-plugins/plugins/gestures.js';
import { get } from 'svelte/store';
import { appMode } from '../../engine/app-mode';
import type { EditorScene } from '../../engine/game-services';
import { isAimedAtPageControl } from '../../engine/keyboard-focus';
import { CrossMarker } from '../../engine/map/markers';
import { CameraController } from './camera-controller';
import type { CommandManager } from './command-manager.svelte';
import { mapEditorState, type MapToolId } from './editor-state.svelte';
import { getPositionCallback, mapPointerCallbacks, type MapPointerCallbacks } from './editor-stores';
import { scenePlacement, scenePoint } from './map-tool';
import type { MapToolManager } from './tool-manager';
import type { PanCameraTool } from './tools/pan-camera-tool';

const ERASE_TWIN: Partial<Record<MapToolId, MapToolId>> = {
	tileDraw: 'tileErase',
	placeMapObject: 'eraseMapObject',
	drawCollision: 'eraseCollision'
};

const MIDDLE = 1;
const RIGHT = 2;

interface WebKitGestureEvent extends Event {
	scale?: number;
}

export class EditorInputController {
	readonly camera: CameraController;
	private readonly panTool: PanCameraTool;
	private returnTool: MapToolId | null = null;
	private gestureScale = 1;
	/** Buttons whose press reached a tool. */
	private readonly routedPress = new Set<number>();
	private readonly pinch: Pinch;
	private readonly pan: Pan;
	private readonly canvas: HTMLCanvasElement;

	constructor(
		private readonly scene: EditorScene,
		private readonly toolManager: MapToolManager,
		readonly commandManager: CommandManager
	) {
		this.panTool = toolManager.tools.panCamera as PanCameraTool;
		this.camera = new CameraController(scene);
		this.canvas = scene.game.canvas;
		scene.input.mouse?.disableContextMenu();

		const input = scene.input;
		input.on(Phaser.Input.Events.POINTER_DOWN, this.onDown, this);
		input.on(Phaser.Input.Events.POINTER_MOVE, this.onMove, this);
		input.on(Phaser.Input.Events.POINTER_UP, this.onUp, this);
		input.on(Phaser.Input.Events.POINTER_UP_OUTSIDE, this.onUp, this);
		input.on(Phaser.Input.Events.GAME_OUT, this.onGameOut, this);
		input.on(Phaser.Input.Events.POINTER_WHEEL, this.onWheel, this);

		this.pinch = new Pinch(scene);
		this.pinch.on('pinch', (pinch: Pinch) => this.camera.pinch(pinch.scaleFactor));
		this.pan = new Pan(scene);
		this.pan.on('pan', (pan: Pan) => this.onPan({ dx: pan.dx, dy: pan.dy }));

		this.canvas.addEventListener('gesturestart', this.onGestureStart, { passive: false });
		this.canvas.addEventListener('gesturechange', this.onGestureChange, { passive: false });
		this.canvas.addEventListener('gestureend', this.onGestureEnd, { passive: false });
		input.keyboard?.on('keydown-ESC', this.onEscape, this);
		scene.events.once(Phaser.Scenes.Events.SHUTDOWN, this.destroy, this);
	}

	/** Pointer input reaches the tools only while the map is being edited. */
	private get editing(): boolean {
		return appMode.mode === 'editor';
	}

	private callbacks(): MapPointerCallbacks | null {
		return mapEditorState.mapTool === 'pickArea' ? get(mapPointerCallbacks) : null;
	}

	private get activeTool() {
		return this.toolManager.activeTool;
	}

	private onDown(p: Phaser.Input.Pointer): void {
		if (!this.editing) return;
		const callbacks = this.callbacks();
		if (callbacks) {
			if (p.button === MIDDLE || p.button === RIGHT) return;
			if (callbacks.onPointerDown?.(scenePoint(p, this.scene))) return;
		}
		this.routedPress.add(p.button);
		if (p.button === MIDDLE) {
			this.panTool.onPointerDown();
			return;
		}
		if (p.button === RIGHT) {
			this.returnTool = mapEditorState.mapTool;
			const twin = ERASE_TWIN[mapEditorState.mapTool];
			if (twin) this.toolManager.setActiveTool(twin);
			this.activeTool.onPointerDown?.(p);
			return;
		}
		(document.activeElement as HTMLElement | null)?.blur?.();
		this.activeTool.onPointerDown?.(p);
	}

	private onMove(p: Phaser.Input.Pointer): void {
		if (!this.editing) return;
		if (this.callbacks()?.onPointerMove?.(scenePoint(p, this.scene))) return;
		this.activeTool.onPointerMove?.(p);
		const marker = this.scene.indicatorPreview;
		if (marker && marker.active) {
			const at = marker instanceof CrossMarker ? scenePoint(p, this.scene) : scenePlacement(p, this.scene);
			marker.setPosition(at.x, at.y);
		}
	}

	private onUp(p: Phaser.Input.Pointer): void {
		if (!this.editing) return;
		const button = p.button;
		const callbacks = this.callbacks();
		if (callbacks && button !== MIDDLE && button !== RIGHT && callbacks.onPointerUp?.(scenePoint(p, this.scene))) return;
		// A middle or right release whose press never reached a tool (a picker dropped it, or it
		// began off the map) must not end a pan or restore a tool.
		const routed = this.routedPress.delete(button);
		if ((button === MIDDLE || button === RIGHT) && !routed) return;
		if (button === MIDDLE) {
			this.panTool.onPointerUp();
			return;
		}
		if (button === RIGHT) {
			this.activeTool.onPointerUp?.(p);
			const back = this.returnTool;
			this.returnTool = null;
			if (back) this.toolManager.setActiveTool(back);
			return;
		}
		this.activeTool.onPointerUp?.(p);
		if (!p.middleButtonDown()) get(getPositionCallback)?.(scenePoint(p, this.scene));
	}

	private onGameOut(): void {
		if (this.editing) this.activeTool.onGameOut?.(this.scene.input.activePointer);
	}

	private onWheel(p: Phaser.Input.Pointer, _over: unknown, deltaX: number, deltaY: number): void {
		this.camera.onWheel(p, deltaX, deltaY);
	}

	private onPan(gesture: { dx: number; dy: number }): void {
		if (!this.editing) return;
		const pointer = this.scene.input.activePointer;
		if (pointer.rightButtonDown()) return;
		if (pointer.middleButtonDown()) this.panTool.onPan(gesture);
		else this.activeTool.onPan?.(gesture);
	}

	private readonly onGestureStart = (event: WebKitGestureEvent) => {
		event.preventDefault();
		this.gestureScale = event.scale ?? 1;
	};

	private readonly onGestureChange = (event: WebKitGestureEvent) => {
		event.preventDefault();
		const scale = event.scale;
		if (typeof scale !== 'number' || !Number.isFinite(scale) || scale <= 0) return;
		this.camera.pinch(scale / this.gestureScale);
		this.gestureScale = scale;
	};

	private readonly onGestureEnd = (event: WebKitGestureEvent) => {
		event.preventDefault();
		this.gestureScale = 1;
	};

	private onEscape(event: KeyboardEvent): void {
		if (isAimedAtPageControl(event)) return;
		this.toolManager.setActiveTool('panCamera');
	}

	private destroy(): void {
		const input = this.scene.input;
		input.off(Phaser.Input.Events.POINTER_DOWN, this.onDown, this);
		input.off(Phaser.Input.Events.POINTER_MOVE, this.onMove, this);
		input.off(Phaser.Input.Events.POINTER_UP, this.onUp, this);
		input.off(Phaser.Input.Events.POINTER_UP_OUTSIDE, this.onUp, this);
		input.off(Phaser.Input.Events.GAME_OUT, this.onGameOut, this);
		input.off(Phaser.Input.Events.POINTER_WHEEL, this.onWheel, this);
		input.keyboard?.off('keydown-ESC', this.onEscape, this);
		this.canvas.removeEventListener('gesturestart', this.onGestureStart);
		this.canvas.removeEventListener('gesturechange', this.onGestureChange);
		this.canvas.removeEventListener('gestureend', this.onGestureEnd);
		this.pinch.destroy();
		this.pan.destroy();
		this.camera.destroy();
	}
}
