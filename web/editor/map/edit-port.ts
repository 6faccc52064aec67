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
 * Wraps a port so that, inside `batch`, the changed cells are gathered per layer and re-tiled
 * once, a layer asked to redraw whole is rebuilt once, and the write-back is done once. Scene
 * ports and test ports share it.
 */
export function batchingPort(inner: Omit<MapEditPort, 'batch'>): MapEditPort {
	let depth = 0;
	let changed = new Map<string, Map<string, Point>>();
	let rebuilt = new Set<string>();
	let pendingWrite = false;
	const flush = () => {
		const cellsByLayer = changed;
		const layers = rebuilt;
		const write = pendingWrite;
		changed = new Map();
		rebuilt = new Set();
		pendingWrite = false;
		for (const id of new Set([...layers, ...cellsByLayer.keys()])) {
			const layer = findLayer(inner.map, id);
			if (!layer) continue;
			if (layers.has(id)) inner.rebuildLayer(layer);
			else inner.refreshCells(layer, [...cellsByLayer.get(id)!.values()]);
		}
		if (write) inner.writeBack();
	};
	return {
		get map() {
			return inner.map;
		},
		refreshCells(layer, cells) {
			if (depth === 0) return inner.refreshCells(layer, cells);
			let gathered = changed.get(layer.id);
			if (!gathered) changed.set(layer.id, (gathered = new Map()));
			for (const cell of cells) gathered.set(`${cell.x},${cell.y}`, cell);
		},
		rebuildLayer(layer) {
			if (depth > 0) rebuilt.add(layer.id);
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
				if (depth === 0) flush();
			}
		}
	};
}

/**
 * A port for the commands of one stroke while it is drawn: they redraw as they run, and the map
 * is written back once, when `end` is called. After `end` it is the port itself again, for undo
 * and redo.
 */
export function strokePort(port: MapEditPort): { port: MapEditPort; end(): void } {
	let drawing = true;
	let pendingWrite = false;
	return {
		port: Object.create(port, {
			writeBack: {
				value: () => {
					if (drawing) pendingWrite = true;
					else port.writeBack();
				}
			}
		}) as MapEditPort,
		end() {
			drawing = false;
			if (pendingWrite) port.writeBack();
			pendingWrite = false;
		}
	};
}
