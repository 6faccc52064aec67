// The yellow markers the position and area pickers show on the map.
import * as Phaser from 'phaser';
import { MARKER_DEPTH } from '../logic/depth';

const MARKER_COLOUR = 0xffff00;
const FAR_AWAY = 100000;
const CROSS_HALF = 10;

export class SquareIndicator extends Phaser.GameObjects.Rectangle {
	constructor(scene: Phaser.Scene, x = FAR_AWAY, y = FAR_AWAY, size = 16) {
		super(scene, x, y, size, size);
		this.setStrokeStyle(1, MARKER_COLOUR);
		this.isFilled = false;
		this.setDepth(MARKER_DEPTH);
		scene.add.existing(this);
	}
}

export class CrossMarker extends Phaser.GameObjects.Graphics {
	constructor(scene: Phaser.Scene, x = FAR_AWAY, y = FAR_AWAY) {
		super(scene, { x, y });
		this.lineStyle(1, MARKER_COLOUR, 1);
		this.lineBetween(-CROSS_HALF, -CROSS_HALF, CROSS_HALF, CROSS_HALF);
		this.lineBetween(CROSS_HALF, -CROSS_HALF, -CROSS_HALF, CROSS_HALF);
		this.setDepth(MARKER_DEPTH);
		scene.add.existing(this);
	}

	getCenter(): Phaser.Math.Vector2 {
		return new Phaser.Math.Vector2(this.x, this.y);
	}
}

export type Marker = SquareIndicator | CrossMarker;
