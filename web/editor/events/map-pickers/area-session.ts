// The map side of an area picker while it is shown: the tool "pickArea", its pointer handlers,
// the canvas cursor and the filled shape.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import type { Point } from '../../../story/types';
import { mapPointerCallbacks, type MapPointerCallbacks } from '../../map/editor-stores';
import { AreaDrag, circleRadius, circleShape, rectShape, type AreaStep, type CircleArea, type RectArea } from './area-geometry';
import { holdCursor, holdPickArea, shownScene } from './picker-map';

const FILL_COLOUR = 0xfacc15;
const FILL_ALPHA = 0.35;
const FILL_DEPTH = 10000;

export interface AreaKind<A> {
	drag: () => AreaDrag<A & { x: number; y: number }>;
	fill(graphics: Phaser.GameObjects.Graphics, area: A): void;
}

export const rectangleKind: AreaKind<RectArea> = {
	drag: () => new AreaDrag(rectShape),
	fill: (g, a) => g.fillRect(a.x - a.width / 2, a.y - a.height / 2, a.width, a.height)
};

export const circleKind: AreaKind<CircleArea> = {
	drag: () => new AreaDrag(circleShape),
	fill: (g, a) => g.fillCircle(a.x, a.y, circleRadius(a.radius))
};

export class AreaSession<A extends { x: number; y: number }> {
	private readonly drag: AreaDrag<A>;
	private graphics: Phaser.GameObjects.Graphics | null = null;
	private readonly callbacks: MapPointerCallbacks;
	private readonly releaseTool: () => void;
	private readonly cursor = holdCursor();

	constructor(
		private readonly kind: AreaKind<A>,
		private readonly read: () => A | null,
		private readonly write: (area: A) => void,
		private readonly showPreview: boolean,
		private readonly onModeChange: () => void = () => {}
	) {
		this.drag = kind.drag() as AreaDrag<A>;
		this.releaseTool = holdPickArea();
		this.callbacks = {
			onPointerDown: (p) => this.apply(this.drag.down(this.read(), p), p),
			onPointerMove: (p) => this.apply(this.drag.move(this.read(), p), p),
			onPointerUp: (p) => this.apply(this.drag.up(this.read(), p), p)
		};
		mapPointerCallbacks.set(this.callbacks);
		this.redraw();
	}

	get drawing(): boolean {
		return this.drag.drawing;
	}

	startDrawing(): void {
		this.drag.drawing = true;
		mapPointerCallbacks.set(this.callbacks);
		this.cursor.set('crosshair');
		this.onModeChange();
	}

	cancelDrawing(): void {
		this.drag.drawing = false;
		this.cursor.set('default');
		this.onModeChange();
	}

	private apply(step: AreaStep<A>, p: Point): boolean {
		if (step.area) this.write(step.area);
		this.cursor.set(this.drag.cursor(step.area ?? this.read(), p));
		this.onModeChange();
		return step.consumed;
	}

	/** Draws the area on the shown scene, making the graphics again when that scene is another one. */
	redraw(): void {
		if (!this.showPreview) return;
		const scene = shownScene();
		if (this.graphics && (!this.graphics.scene || this.graphics.scene !== scene)) {
			this.graphics.destroy();
			this.graphics = null;
		}
		if (!scene) return;
		this.graphics ??= scene.add.graphics().setDepth(FILL_DEPTH);
		this.graphics.clear();
		const area = this.read();
		if (!area) return;
		this.graphics.fillStyle(FILL_COLOUR, FILL_ALPHA);
		this.kind.fill(this.graphics, area);
	}

	end(): void {
		this.releaseTool();
		if (get(mapPointerCallbacks) === this.callbacks) mapPointerCallbacks.set(null);
		this.cursor.release();
		this.graphics?.destroy();
		this.graphics = null;
	}
}
