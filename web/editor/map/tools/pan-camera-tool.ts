// Grabs the map and scrolls the camera; also serves the middle button under any other tool.
import type { MapTool, PanGesture, ToolContext } from '../map-tool';
import { setCursor } from '../map-tool';
import type { CameraController } from '../camera-controller';

export class PanCameraTool implements MapTool {
	active = false;
	private cursorBefore = 'default';

	constructor(
		private readonly context: ToolContext,
		private readonly camera: () => CameraController | null
	) {}

	activate(): void {
		this.active = true;
		setCursor(this.context.scene, 'grab');
	}

	deactivate(): void {
		this.active = false;
		setCursor(this.context.scene, 'default');
	}

	onPointerDown(): void {
		const scene = this.context.scene;
		this.cursorBefore = scene.input.manager.defaultCursor || 'default';
		setCursor(scene, 'grabbing');
	}

	onPan(gesture: PanGesture): void {
		this.camera()?.scrollBy(gesture.dx, gesture.dy);
	}

	onPointerUp(): void {
		setCursor(this.context.scene, this.active ? 'grab' : this.cursorBefore);
	}
}
