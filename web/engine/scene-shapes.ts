// A map scene and its placed objects as services and game objects see them. Kept apart from the
// scene modules, so the services record can name them without importing a scene.
import type * as Phaser from 'phaser';
import type { MapObjectPlacement, MapObjectRecord, StoryDocument } from '../story/types';

/** A placed map object's sprite. */
export interface MapObjectSpriteShape extends Phaser.Physics.Arcade.Sprite {
	mapObject: MapObjectRecord;
	mapObjectId: string;
	inGameMapObjectId: string;
	outline: Phaser.GameObjects.Rectangle;
}

/** One of the map's collision rectangles. */
export interface CollisionRectShape extends Phaser.GameObjects.Rectangle {
	inGameId: string;
	readonly outline: Phaser.GameObjects.Rectangle;
	/** Moves and sizes the rectangle, its body and its outline together. */
	setBounds(x: number, y: number, width: number, height: number): this;
}

/** What the player needs of its map scene. */
export interface PlayerScene extends Phaser.Scene {
	playingDialogue: boolean;
}

/** What a collision rectangle needs of its map scene. */
export interface CollisionScene extends Phaser.Scene {
	player: Phaser.GameObjects.GameObject;
	collisions: CollisionRectShape[];
}

/** What a map object needs of its map scene. */
export interface MapObjectScene extends Phaser.Scene {
	player: Phaser.GameObjects.GameObject;
	inGameMapObjects: MapObjectSpriteShape[];
	map: { mapObjects?: MapObjectPlacement[] };
	story: StoryDocument;
}
