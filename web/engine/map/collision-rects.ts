// The map's collision rectangles: static bodies the player cannot pass, shown only while the
// editor asks for collisions.
import * as Phaser from 'phaser';
import type { MapCollisionRecord } from '../../story/types';
import { MARKER_DEPTH } from '../logic/depth';
import { servicesOf } from '../game-services';

/** What a collision rectangle needs of its map scene. */
export interface CollisionScene extends Phaser.Scene {
	player: Phaser.GameObjects.GameObject;
	collisions: CollisionRect[];
}

export class CollisionRect extends Phaser.GameObjects.Rectangle {
	inGameId: string;

	constructor(scene: CollisionScene, record: MapCollisionRecord) {
		super(scene, record.x, record.y, record.width, record.height, 0xff0000, 0.5);
		this.inGameId = record.inGameId;
		this.setOrigin(0, 0).setDepth(MARKER_DEPTH);
		scene.add.existing(this);
		scene.physics.add.existing(this, true);
		scene.physics.add.collider(scene.player, this);
		scene.collisions.push(this);
		this.syncVisibility();
		scene.events.on(Phaser.Scenes.Events.UPDATE, this.syncVisibility, this);
		this.once(Phaser.GameObjects.Events.DESTROY, () => {
			scene.events.off(Phaser.Scenes.Events.UPDATE, this.syncVisibility, this);
			scene.collisions = scene.collisions.filter((rect) => rect !== this);
		});
	}

	syncVisibility(): void {
		this.setVisible(servicesOf(this.scene).editorView?.collisionsVisible() ?? false);
	}
}
