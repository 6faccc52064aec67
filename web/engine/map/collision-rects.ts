// The map's collision rectangles: static bodies the player cannot pass, shown only while the
// editor asks for collisions. The editor's tools attach their moving, resizing and erasing.
import * as Phaser from 'phaser';
import type { MapCollisionRecord } from '../../story/types';
import { MARKER_DEPTH } from '../logic/depth';
import { servicesOf } from '../game-services';
import type { CollisionRectShape, CollisionScene } from '../scene-shapes';

const COLOUR = 0xff0000;

export class CollisionRect extends Phaser.GameObjects.Rectangle implements CollisionRectShape {
	inGameId: string;
	/** The hover outline the editor shows over a rectangle it can move or erase. */
	readonly outline: Phaser.GameObjects.Rectangle;

	constructor(scene: CollisionScene, record: MapCollisionRecord) {
		super(scene, record.x, record.y, record.width, record.height, COLOUR, 0.5);
		this.inGameId = record.inGameId;
		this.setOrigin(0, 0).setDepth(MARKER_DEPTH);
		scene.collisions.push(this);
		scene.add.existing(this);
		scene.physics.add.existing(this, true);
		scene.physics.add.collider(scene.player, this);
		this.outline = scene.add
			.rectangle(record.x, record.y, record.width, record.height)
			.setOrigin(0, 0)
			.setStrokeStyle(1, COLOUR)
			.setDepth(MARKER_DEPTH + 1)
			.setVisible(false);
		this.syncVisibility();
		scene.events.on(Phaser.Scenes.Events.UPDATE, this.syncVisibility, this);
		this.once(Phaser.GameObjects.Events.DESTROY, () => {
			scene.events.off(Phaser.Scenes.Events.UPDATE, this.syncVisibility, this);
			scene.collisions = scene.collisions.filter((rect) => rect !== this);
			this.outline.destroy();
		});
		servicesOf(scene).mapTools?.attachToCollisionRect(this);
	}

	syncVisibility(): void {
		this.setVisible(servicesOf(this.scene).editorView?.collisionsVisible() ?? false);
	}

	/** Moves and sizes the rectangle, its body and its outline together. */
	setBounds(x: number, y: number, width: number, height: number): this {
		this.setPosition(x, y).setSize(width, height);
		this.outline.setPosition(x, y).setSize(width, height);
		const body = this.body as Phaser.Physics.Arcade.StaticBody | null;
		body?.setSize(width, height, false).setOffset(0, 0);
		body?.updateFromGameObject();
		return this;
	}
}
