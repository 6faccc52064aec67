// The scene side of the commands: redraws, sprites and collision rectangles of one map scene,
// and the write-back of its map record to the story.
import type { EditorScene } from '../../engine/game-services';
import { CollisionRect } from '../../engine/map/collision-rects';
import { addMapObjectSprite } from '../../engine/map/map-objects';
import { rebuildTerrainLayer, retileTerrainCells } from '../../engine/terrain/terrain-layers';
import { storyMaps } from '../../story/store';
import { batchingPort, type MapEditPort } from './edit-port';

/** Hands a shallow copy of the scene's map to the story; the game then gives the scene that copy. */
export const syncSceneMap = (scene: EditorScene) => storyMaps.updateMap({ ...scene.map });

const spriteOf = (scene: EditorScene, placementId: string) => scene.inGameMapObjects.find((sprite) => sprite.inGameMapObjectId === placementId);

export function scenePort(scene: EditorScene): MapEditPort {
	// A placement undone before its picture loaded must not get its sprite afterwards.
	const generation = new Map<string, number>();
	const bump = (id: string) => {
		const next = (generation.get(id) ?? 0) + 1;
		generation.set(id, next);
		return next;
	};
	return batchingPort({
		get map() {
			return scene.map;
		},
		refreshCells: (layer, cells) => retileTerrainCells(scene, layer, cells),
		rebuildLayer: (layer) => void rebuildTerrainLayer(scene, layer),
		writeBack: () => syncSceneMap(scene),
		addCollisionRect: (record) => void new CollisionRect(scene, record),
		updateCollisionRect: (record) =>
			scene.collisions.find((rect) => rect.inGameId === record.inGameId)?.setBounds(record.x, record.y, record.width, record.height),
		removeCollisionRect: (id) => {
			for (const rect of scene.collisions.filter((candidate) => candidate.inGameId === id)) rect.destroy();
		},
		addMapObjectSprite: (placement) => {
			const mine = bump(placement.id);
			addMapObjectSprite(scene, placement).then(
				(sprite) => {
					if (sprite && generation.get(placement.id) !== mine) sprite.destroy();
				},
				(error: unknown) => console.error(error)
			);
		},
		moveMapObjectSprite: (id, position) => spriteOf(scene, id)?.setPosition(position.x, position.y),
		removeMapObjectSprite: (id) => {
			bump(id);
			spriteOf(scene, id)?.destroy();
		}
	});
}
