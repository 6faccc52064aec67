// The terrain layers panel's edits as they reach the story and the shown map scene.
import { addTerrainLayer, applyTerrainLayerDepths, type TerrainScene } from '../../../engine/terrain/terrain-layers';
import { cloneDeep } from '../../../story/defaults';
import { storyMaps } from '../../../story/store';
import type { MapRecord, TerrainLayer } from '../../../story/types';

/** Writes the layers into the map record; the scene draws and saves from the record written. */
export function saveLayers(mapId: string, layers: readonly TerrainLayer[], scene: TerrainScene | null): void {
	const map = storyMaps.findMap(mapId);
	if (!map) return;
	const record: MapRecord = { ...map, terrainLayers: cloneDeep([...layers]) };
	storyMaps.updateMap(record);
	if (scene?.map.id === mapId) scene.map = record;
}

export function buildLayer(scene: TerrainScene | null, layer: TerrainLayer): void {
	if (scene) addTerrainLayer(scene, layer);
}

export function dropLayer(scene: TerrainScene | null, layerId: string): void {
	if (!scene) return;
	scene.tilemapLayers[layerId]?.destroy();
	delete scene.tilemapLayers[layerId];
	applyTerrainLayerDepths(scene);
}

export function reorderLayers(scene: TerrainScene | null): void {
	if (scene) applyTerrainLayerDepths(scene);
}
