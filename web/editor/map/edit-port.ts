// The little a command needs of the scene that shows the map: its record, the redraws and the
// game objects to add, move or drop. The Phaser scene and the Node tests each give one.
import type { MapCollisionRecord, MapObjectPlacement, MapRecord, Point, TerrainLayer } from '../../story/types';

export interface MapEditPort {
	/** The scene's map record as it is now; commands change it in place. */
	readonly map: MapRecord;
	/** These cells of the layer changed: re-tile around them. */
	refreshCells(layer: TerrainLayer, cells: readonly Point[]): void;
	/** The layer's grid changed anywhere: redraw all of it. */
	rebuildLayer(layer: TerrainLayer): void;
	/** Hands the map record to the story (`syncSceneMap`). */
	writeBack(): void;
	addCollisionRect(record: MapCollisionRecord): void;
	updateCollisionRect(record: MapCollisionRecord): void;
	removeCollisionRect(inGameId: string): void;
	addMapObjectSprite(placement: MapObjectPlacement): void;
	moveMapObjectSprite(placementId: string, position: Point): void;
	removeMapObjectSprite(placementId: string): void;
	/**
	 * Runs `work` with redraws and write-backs held back, then redraws each touched layer once and
	 * writes the map once.
	 */
	batch(work: () => void): void;
}

export const findLayer = (map: MapRecord, layerId: string): TerrainLayer | undefined =>
	(map.terrainLayers ?? []).find((layer) => layer.id === layerId);

export interface Command {
	execute(): void;
	undo(): void;
}

/**
 * Wraps a port so that, inside `batch`, redraws are collected per layer and the write-back is
 * done once. Scene ports and test ports share it.
 */
export function batchingPort(inner: Omit<MapEditPort, 'batch'>): MapEditPort {
	let depth = 0;
	let dirtyLayers = new Set<string>();
	let pendingWrite = false;
	return {
		get map() {
			return inner.map;
		},
		refreshCells(layer, cells) {
			if (depth > 0) dirtyLayers.add(layer.id);
			else inner.refreshCells(layer, cells);
		},
		rebuildLayer(layer) {
			if (depth > 0) dirtyLayers.add(layer.id);
			else inner.rebuildLayer(layer);
		},
		writeBack() {
			if (depth > 0) pendingWrite = true;
			else inner.writeBack();
		},
		addCollisionRect: (record) => inner.addCollisionRect(record),
		updateCollisionRect: (record) => inner.updateCollisionRect(record),
		removeCollisionRect: (id) => inner.removeCollisionRect(id),
		addMapObjectSprite: (placement) => inner.addMapObjectSprite(placement),
		moveMapObjectSprite: (id, position) => inner.moveMapObjectSprite(id, position),
		removeMapObjectSprite: (id) => inner.removeMapObjectSprite(id),
		batch(work) {
			depth++;
			try {
				work();
			} finally {
				depth--;
				if (depth === 0) {
					const layers = dirtyLayers;
					const write = pendingWrite;
					dirtyLayers = new Set();
					pendingWrite = false;
					for (const id of layers) {
						const layer = findLayer(inner.map, id);
						if (layer) inner.rebuildLayer(layer);
					}
					if (write) inner.writeBack();
				}
			}
		}
	};
}
