// Placed map objects: sprites sorted by their feet, with a static body that only blocks the player
// when the object has a collision box.
import * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { assetUrlMap } from '../../story/assets';
import type { MapObjectPlacement, MapObjectRecord, StoryDocument } from '../../story/types';
import { queueEntries, warnSkipped } from '../asset-loading';
import { builtinImages } from '../builtin-images';
import { MARKER_DEPTH, mapObjectDepth } from '../logic/depth';
import { loaderPlan } from '../logic/loader-plan';
import { mapObjectFrameRate, mapObjectTextureKey } from '../logic/map-object-animation';
import { servicesOf } from '../game-services';
import type { MapObjectScene, MapObjectSpriteShape } from '../scene-shapes';

const OUTLINE_COLOUR = 0xffff00;

/**
 * The looping animation of an animated map object, made once its strip is loaded. A frame size
 * that does not fit the strip cuts no frames; the object then shows its whole picture, still.
 */
export function ensureMapObjectAnimation(scene: Phaser.Scene, record: MapObjectRecord): void {
	if (record.type !== 'animated' || scene.anims.exists(record.id)) return;
	const texture = mapObjectTextureKey(record);
	if (!scene.textures.exists(texture)) return;
	const frames = scene.anims.generateFrameNumbers(texture, { start: 0 });
	if (frames.length === 0) {
		console.warn(`The map object "${record.name ?? record.id}" has no frames of its frame size; it is shown still.`);
		return;
	}
	scene.anims.create({ key: record.id, frames, frameRate: mapObjectFrameRate(record), repeat: -1 });
}

export class MapObjectSprite extends Phaser.Physics.Arcade.Sprite implements MapObjectSpriteShape {
	mapObject: MapObjectRecord;
	mapObjectId: string;
	inGameMapObjectId: string;
	outline: Phaser.GameObjects.Rectangle;
	collisionBoxVisual: Phaser.GameObjects.Rectangle | null = null;

	constructor(scene: MapObjectScene, placement: MapObjectPlacement, record: MapObjectRecord) {
		super(scene, placement.position.x, placement.position.y, mapObjectTextureKey(record));
		this.mapObject = record;
		this.mapObjectId = record.id;
		this.inGameMapObjectId = placement.id;
		scene.add.existing(this);
		if (record.type === 'animated' && scene.anims.exists(record.id)) this.play(record.id);
		this.setDepth(mapObjectDepth(this.y, this.displayHeight, record.depthOrigin));

		this.outline = scene.add
			.rectangle(this.x, this.y, this.displayWidth + 2, this.displayHeight + 2)
			.setStrokeStyle(1, OUTLINE_COLOUR)
			.setDepth(MARKER_DEPTH)
			.setVisible(false);

		scene.physics.add.existing(this, true);
		const box = record.collisionBox;
		if (box) {
			this.collisionBoxVisual = scene.add
				.rectangle(0, 0, box.width, box.height, 0xff0000, 0.5)
				.setOrigin(0, 0)
				.setDepth(MARKER_DEPTH);
			scene.physics.add.collider(scene.player, this);
		}
		this.syncBody();

		this.setInteractive({ draggable: true });
		servicesOf(scene).mapTools?.attachToMapObject(this);
		scene.inGameMapObjects.push(this);
		this.syncVisuals();
		scene.events.on(Phaser.Scenes.Events.UPDATE, this.syncVisuals, this);
	}

	/** The body covers the collision box, measured from the sprite's top-left corner. */
	private syncBody(): void {
		const body = this.body as Phaser.Physics.Arcade.StaticBody | null;
		if (!body) return;
		// Phaser re-reads the sprite without the offset but keeps it; clear it first.
		body.setOffset(0, 0);
		body.updateFromGameObject();
		const box = this.mapObject.collisionBox;
		if (box) body.setSize(box.width, box.height, false).setOffset(box.x, box.y);
		this.collisionBoxVisual?.setPosition(body.x, body.y);
	}

	private syncVisuals(): void {
		this.collisionBoxVisual?.setVisible(servicesOf(this.scene).editorView?.collisionsVisible() ?? false);
	}

	override setPosition(x?: number, y?: number, z?: number, w?: number): this {
		super.setPosition(x, y, z, w);
		// Phaser positions the sprite while constructing it, before the outline exists.
		if (this.outline) {
			this.outline.setPosition(this.x, this.y);
			this.syncBody();
		}
		return this;
	}

	override destroy(fromScene?: boolean): void {
		const scene = this.scene as MapObjectScene | undefined;
		if (scene) {
			scene.events.off(Phaser.Scenes.Events.UPDATE, this.syncVisuals, this);
			scene.inGameMapObjects = scene.inGameMapObjects.filter((sprite) => sprite !== this);
		}
		this.outline?.destroy();
		this.collisionBoxVisual?.destroy();
		super.destroy(fromScene);
	}
}

function findMapObject(story: StoryDocument, id: string): MapObjectRecord | undefined {
	return (story.mapObjects ?? []).find((record) => record.id === id);
}

/** The sprites of every placement of the scene's map that has a position and a known object. */
export function createMapObjectSprites(scene: MapObjectScene, story: StoryDocument): MapObjectSprite[] {
	const placements = scene.map.mapObjects ?? [];
	const used = new Set(placements.map((placement) => placement.mapObjectId));
	for (const record of story.mapObjects ?? []) if (used.has(record.id)) ensureMapObjectAnimation(scene, record);
	const sprites: MapObjectSprite[] = [];
	for (const placement of placements) {
		const record = findMapObject(story, placement.mapObjectId);
		if (placement.position && record) sprites.push(new MapObjectSprite(scene, placement, record));
	}
	return sprites;
}

/** Loads one file into a running scene; rejects with "Failed to load <key>". */
function loadLate(scene: Phaser.Scene, record: MapObjectRecord): Promise<void> {
	const key = mapObjectTextureKey(record);
	const plan = loaderPlan({ mapObjects: [record] } as StoryDocument, get(assetUrlMap), isStandaloneGameContainer, builtinImages);
	const entry = plan.entries.find((candidate) => candidate.key === key);
	warnSkipped(plan.skipped);
	if (!entry) return Promise.reject(new Error(`Failed to load ${key}`));
	return new Promise((resolve, reject) => {
		const load = scene.load;
		const onError = (file: Phaser.Loader.File) => {
			if (file.key !== key) return;
			load.off(Phaser.Loader.Events.FILE_LOAD_ERROR, onError);
			reject(new Error(`Failed to load ${key}`));
		};
		load.on(Phaser.Loader.Events.FILE_LOAD_ERROR, onError);
		load.once(Phaser.Loader.Events.COMPLETE, () => {
			load.off(Phaser.Loader.Events.FILE_LOAD_ERROR, onError);
			if (scene.textures.exists(key)) resolve();
			else reject(new Error(`Failed to load ${key}`));
		});
		queueEntries(load, [entry]);
		load.start();
	});
}

/** Places a map object the editor added while the game runs, loading its picture when needed. */
export async function addMapObjectSprite(scene: MapObjectScene, placement: MapObjectPlacement): Promise<MapObjectSprite | null> {
	if (!placement.position) return null;
	const record = findMapObject(scene.story, placement.mapObjectId);
	if (!record) return null;
	if (!scene.textures.exists(mapObjectTextureKey(record))) await loadLate(scene, record);
	ensureMapObjectAnimation(scene, record);
	return new MapObjectSprite(scene, placement, record);
}
