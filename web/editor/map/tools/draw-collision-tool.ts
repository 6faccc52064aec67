// Draws a collision rectangle by dragging; a drag that leaves the map or spans no area adds nothing.
import type * as Phaser from 'phaser';
import type { Point } from '../../../story/types';
import { dragBounds } from '../collision-handles';
import { AddCollisionCommand } from '../commands/add-collision';
import { scenePoint, setCursor, type MapTool, type ToolContext } from '../map-tool';

const COLOUR = 0xff0000;
const RUBBER_BAND_DEPTH = 999_999;

export class DrawCollisionTool implements MapTool {
	private start: Point | null = null;
	private rubberBand: Phaser.GameObjects.Rectangle | null = null;

	constructor(private readonly context: ToolContext) {}

	activate(): void {
		setCursor(this.context.scene, 'crosshair');
	}

	deactivate(): void {
		this.clear();
		setCursor(this.context.scene, 'default');
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		const scene = this.context.scene;
		this.start = scenePoint(p, scene);
		this.rubberBand ??= scene.add
			.rectangle(0, 0, 0, 0, COLOUR, 0.25)
			.setStrokeStyle(1, COLOUR, 0.8)
			.setOrigin(0, 0)
			.setDepth(RUBBER_BAND_DEPTH);
		this.fit(this.start);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		if (p.isDown && this.start && this.rubberBand) this.fit(scenePoint(p, this.context.scene));
	}

	onPointerUp(p: Phaser.Input.Pointer): void {
		if (!this.start) return;
		const bounds = dragBounds(this.start, scenePoint(p, this.context.scene));
		this.clear();
		if (bounds.width > 0 && bounds.height > 0) this.context.commands.commitAndExecute(new AddCollisionCommand(this.context.port, bounds));
	}

	onGameOut(): void {
		this.clear();
	}

	private fit(q: Point): void {
		if (!this.start || !this.rubberBand) return;
		const b = dragBounds(this.start, q);
		this.rubberBand.setPosition(b.x, b.y).setSize(b.width, b.height);
	}

	private clear(): void {
		this.start = null;
		this.rubberBand?.destroy();
		this.rubberBand = null;
	}
}
