// Wheel scroll, Ctrl+wheel and pinch zoom of the editor camera; inert outside the editor.
import * as Phaser from 'phaser';
import { appMode } from '../../engine/app-mode';
import type { EditorScene } from '../../engine/game-services';
import { pinchZoom, wheelAction } from './camera-math';
import { mapZoom } from './editor-stores';
import { redrawGridOverlay, setCameraZoom } from './grid-overlay';

export class CameraController {
	private readonly ctrl: Phaser.Input.Keyboard.Key | null;
	private readonly shift: Phaser.Input.Keyboard.Key | null;

	constructor(private readonly scene: EditorScene) {
		const keyboard = scene.input.keyboard;
		this.ctrl = keyboard?.addKey(Phaser.Input.Keyboard.KeyCodes.CTRL, false) ?? null;
		this.shift = keyboard?.addKey(Phaser.Input.Keyboard.KeyCodes.SHIFT, false) ?? null;
	}

	private get active(): boolean {
		return appMode.mode === 'editor';
	}

	onWheel(pointer: Phaser.Input.Pointer, deltaX: number, deltaY: number): void {
		if (!this.active) return;
		const event = pointer.event as WheelEvent | undefined;
		const action = wheelAction(
			{
				deltaX,
				deltaY,
				ctrl: !!this.ctrl?.isDown || !!event?.ctrlKey || !!event?.metaKey,
				shift: !!this.shift?.isDown || !!event?.shiftKey,
				userAgent: navigator.userAgent
			},
			this.scene.cameras.main.zoom
		);
		if (action.kind === 'zoom') this.zoomTo(action.zoom);
		else this.scrollBy(action.dx, action.dy);
	}

	pinch(factor: number): void {
		if (!this.active) return;
		const zoom = pinchZoom(this.scene.cameras.main.zoom, factor);
		if (zoom !== null) this.zoomTo(zoom);
	}

	scrollBy(dx: number, dy: number): void {
		if (!this.active) return;
		const camera = this.scene.cameras.main;
		camera.scrollX -= dx / camera.zoom;
		camera.scrollY -= dy / camera.zoom;
		redrawGridOverlay(this.scene);
	}

	private zoomTo(zoom: number): void {
		setCameraZoom(this.scene, zoom);
		mapZoom.set(this.scene.cameras.main.zoom / this.scene.CAMERA_ZOOM);
	}

	destroy(): void {
		for (const key of [this.ctrl, this.shift]) if (key) this.scene.input.keyboard?.removeKey(key);
	}
}
