// One Phaser tilemap per terrain layer: a tilemap layer per tileset for stamped tiles and one per
// terrain for blob tiles, each cut from the extruded copy of its sheet, shown through cached chunk
// textures. What goes where is decided by the pure layer plan; this module only turns it into
// tilemaps.
import type * as Phaser from 'phaser';
import type { MapRecord, StoryDocument, TerrainLayer } from '../../story/types';
import {
	FALLBACK_TERRAIN,
	FALLBACK_TILESET,
	boxOf,
	cellGroups,
	cellsNeedFullRebuild,
	planTerrainLayer,
	retileArea,
	stampArea,
	terrainLayerDepth,
	windowLeaves,
	type GridBounds,
	type RetilePatch
} from '../logic/terrain-grid';
import { CHUNK_TILES } from '../logic/terrain-chunks';
import { extrudeTileset } from './extrude-tileset';
import { TerrainChunks } from './terrain-chunks';

/** The part of a map scene the terrain code works on. */
export interface TerrainScene extends Phaser.Scene {
	map: MapRecord;
	tilemapLayers: Record<string, Phaser.Tilemaps.Tilemap>;
	story: StoryDocument;
}

const DEFAULT_TILE_SIZE = 16;
const tileSizeOf = (scene: TerrainScene) => scene.map.tileSize || DEFAULT_TILE_SIZE;

/** The sheet a tileset or terrain draws from: its own texture, or the fallback when it did not load. */
function sheetTexture(scene: Phaser.Scene, key: string, fallback: string): string {
	return key !== fallback && scene.textures.exists(key) ? key : fallback;
}

function sheetColumns(scene: Phaser.Scene, textureKey: string, tileSize: number): number {
	if (!scene.textures.exists(textureKey)) return NaN;
	return Math.floor((scene.textures.get(textureKey).getSourceImage() as { width: number }).width / tileSize);
}

function putIndex(layer: Phaser.Tilemaps.TilemapLayer, tileset: Phaser.Tilemaps.Tileset, index: number, x: number, y: number) {
	// An index past the sheet (a reference to a tile the image lacks) draws nothing.
	const valid = Number.isInteger(index) && index >= 0 && index < tileset.total;
	layer.putTileAt(valid ? index : -1, x, y, false);
}

function addSheetLayer(
	scene: TerrainScene,
	tilemap: Phaser.Tilemaps.Tilemap,
	layerId: string,
	gridKey: string,
	textureKey: string,
	indices: number[][],
	origin: { x: number; y: number }
): void {
	const tileSize = tileSizeOf(scene);
	const cut = extrudeTileset(scene, textureKey, tileSize, tileSize);
	const tileset = tilemap.addTilesetImage(textureKey + layerId, cut.key, tileSize, tileSize, cut.margin, cut.spacing);
	if (!tileset) return;
	const layer = tilemap.createBlankLayer(gridKey + layerId, tileset, origin.x, origin.y);
	if (!layer) return;
	indices.forEach((row, y) =>
		row.forEach((index, x) => {
			if (index >= 0) putIndex(layer, tileset, index, x, y);
		})
	);
}

export function buildTerrainLayer(scene: TerrainScene, layer: TerrainLayer): Phaser.Tilemaps.Tilemap {
	const tileSize = tileSizeOf(scene);
	const plan = planTerrainLayer(layer, scene.story, (tilesetId) =>
		sheetColumns(scene, sheetTexture(scene, tilesetId, FALLBACK_TILESET), tileSize)
	);
	const bounds = plan.bounds;
	const tilemap = scene.make.tilemap({
		tileWidth: tileSize,
		tileHeight: tileSize,
		width: bounds?.mapWidth ?? 0,
		height: bounds?.mapHeight ?? 0
	});
	if (!bounds) return tilemap;
	const origin = { x: -bounds.shiftOriginX * tileSize, y: -bounds.shiftOriginY * tileSize };
	for (const grid of plan.tilesets)
		addSheetLayer(scene, tilemap, layer.id, grid.key, sheetTexture(scene, grid.key, FALLBACK_TILESET), grid.indices, origin);
	for (const grid of plan.terrains)
		addSheetLayer(scene, tilemap, layer.id, grid.key, sheetTexture(scene, grid.key, FALLBACK_TERRAIN), grid.indices, origin);
	TerrainChunks.of(scene).adopt(tilemap);
	return tilemap;
}

export function applyTerrainLayerDepths(scene: TerrainScene): void {
	const order = (scene.map.terrainLayers ?? []).map((layer) => layer.id);
	for (const [id, tilemap] of Object.entries(scene.tilemapLayers)) {
		const depth = terrainLayerDepth(order.indexOf(id));
		for (const data of tilemap.layers) data.tilemapLayer?.setDepth(depth);
	}
	TerrainChunks.of(scene).redrawAll();
}

export function addTerrainLayer(scene: TerrainScene, layer: TerrainLayer): Phaser.Tilemaps.Tilemap {
	const tilemap = buildTerrainLayer(scene, layer);
	scene.tilemapLayers[layer.id] = tilemap;
	applyTerrainLayerDepths(scene);
	return tilemap;
}

/** Visible when one of its tilemap layers is (they always agree); an unbuilt layer counts as visible. */
export function terrainLayerVisible(scene: TerrainScene, layerId: string): boolean {
	const first = scene.tilemapLayers[layerId]?.layers.find((data) => data.tilemapLayer)?.tilemapLayer;
	return first ? first.visible : true;
}

export function setTerrainLayerVisible(scene: TerrainScene, layerId: string, visible: boolean): void {
	if (terrainLayerVisible(scene, layerId) === visible) return;
	for (const data of scene.tilemapLayers[layerId]?.layers ?? []) data.tilemapLayer?.setVisible(visible);
	TerrainChunks.of(scene).redrawAll();
}

export function rebuildTerrainLayer(scene: TerrainScene, layer: TerrainLayer): Phaser.Tilemaps.Tilemap {
	const visible = terrainLayerVisible(scene, layer.id);
	scene.tilemapLayers[layer.id]?.destroy();
	const tilemap = addTerrainLayer(scene, layer);
	setTerrainLayerVisible(scene, layer.id, visible);
	return tilemap;
}

/** Grid cell (0, 0) as a tile of the tilemap as built, read from where its layers were placed. */
function builtShift(scene: TerrainScene, tilemap: Phaser.Tilemaps.Tilemap): { x: number; y: number } | null {
	const placed = tilemap.layers.find((data) => data.tilemapLayer)?.tilemapLayer;
	if (!placed) return null;
	const tileSize = tileSizeOf(scene);
	return { x: -placed.x / tileSize, y: -placed.y / tileSize };
}

/**
 * Whether the tilemap still draws a stamped tile at a grid cell: the grid already holds the new
 * value, so the drawn tile is all that is left of the old one.
 */
function stampedAt(tilemap: Phaser.Tilemaps.Tilemap, shift: { x: number; y: number }, layerId: string, story: StoryDocument) {
	const layers = [FALLBACK_TILESET, ...(story.terrainTilesets ?? []).map((t) => t.id)]
		.map((key) => tilemap.getLayer(key + layerId)?.tilemapLayer)
		.filter((layer) => layer !== undefined && layer !== null);
	return (x: number, y: number) => layers.some((layer) => (layer.getTileAt(x + shift.x, y + shift.y)?.index ?? -1) >= 0);
}

/** The built tilemap's size and where grid cell (0, 0) lies in it, or null when the layer has none. */
function builtBounds(scene: TerrainScene, layer: TerrainLayer): { tilemap: Phaser.Tilemaps.Tilemap; bounds: GridBounds } | null {
	const tilemap = scene.tilemapLayers[layer.id];
	const shift = tilemap ? builtShift(scene, tilemap) : null;
	if (!tilemap || !shift) return null;
	return { tilemap, bounds: { mapWidth: tilemap.width, mapHeight: tilemap.height, shiftOriginX: shift.x, shiftOriginY: shift.y } };
}

function rebuildNoted(scene: TerrainScene, layer: TerrainLayer): void {
	console.log('Rebuilding the terrain');
	rebuildTerrainLayer(scene, layer);
}

/**
 * Puts the patches into the tilemap's layers and redraws the chunks under them. False, with
 * nothing drawn, when a patch that draws tiles has no layer to go to (a tileset added since the build).
 */
function putPatches(scene: TerrainScene, layer: TerrainLayer, tilemap: Phaser.Tilemaps.Tilemap, bounds: GridBounds, patches: RetilePatch[], strict: ReadonlySet<string>): boolean {
	const targets = patches.map((patch) => tilemap.getLayer(patch.key + layer.id)?.tilemapLayer);
	if (patches.some((patch, i) => !targets[i] && strict.has(patch.key) && patch.indices.some((row) => row.some((index) => index >= 0)))) return false;
	patches.forEach((patch, i) => {
		const target = targets[i];
		const tileset = target?.tileset[0];
		if (!target || !tileset) return;
		patch.indices.forEach((row, r) => row.forEach((index, c) => putIndex(target, tileset, index, patch.tileX + c, patch.tileY + r)));
	});
	const tileSize = tileSizeOf(scene);
	const x0 = Math.min(...patches.map((patch) => patch.tileX));
	const y0 = Math.min(...patches.map((patch) => patch.tileY));
	const x1 = Math.max(...patches.map((patch) => patch.tileX + (patch.indices[0]?.length ?? 0)));
	const y1 = Math.max(...patches.map((patch) => patch.tileY + patch.indices.length));
	TerrainChunks.of(scene).redrawRect({
		x: (x0 - bounds.shiftOriginX) * tileSize,
		y: (y0 - bounds.shiftOriginY) * tileSize,
		width: (x1 - x0) * tileSize,
		height: (y1 - y0) * tileSize
	});
	return true;
}

/**
 * After cells of the layer's grid changed: re-tile the box around them, or rebuild the layer when
 * a local re-tile cannot be right.
 */
export function refreshTerrainCells(scene: TerrainScene, layer: TerrainLayer, cells: readonly { x: number; y: number }[]): void {
	const box = boxOf(cells);
	if (!box) return;
	const built = builtBounds(scene, layer);
	// Every edit since the build went through here, so the built tilemap spans the grid as it is,
	// unless a cell lies outside it (then the re-tile window leaves the grid and the layer is rebuilt).
	if (!built || cellsNeedFullRebuild(layer, cells, stampedAt(built.tilemap, { x: built.bounds.shiftOriginX, y: built.bounds.shiftOriginY }, layer.id, scene.story), built.bounds))
		return rebuildNoted(scene, layer);
	putPatches(scene, layer, built.tilemap, built.bounds, retileArea(layer, scene.story, box, built.bounds), new Set());
}

/**
 * The map editor's redraw after cells changed, stamped tiles included: for each cluster of nearby
 * cells, the stamped tiles of its box and the blob tiles around it are put in place; the layer is
 * rebuilt only when the grid has outgrown the built tilemap.
 */
export function retileTerrainCells(scene: TerrainScene, layer: TerrainLayer, cells: readonly { x: number; y: number }[]): void {
	const built = builtBounds(scene, layer);
	const boxes = cellGroups(cells, CHUNK_TILES).map((group) => boxOf(group)!);
	if (boxes.length === 0) return;
	if (!built || boxes.some((box) => windowLeaves(built.bounds, box))) return rebuildNoted(scene, layer);
	const tileSize = tileSizeOf(scene);
	const columns = (tilesetId: string) => sheetColumns(scene, sheetTexture(scene, tilesetId, FALLBACK_TILESET), tileSize);
	for (const box of boxes) {
		const stamps = stampArea(layer, scene.story, box, built.bounds, columns);
		const patches = [...stamps, ...retileArea(layer, scene.story, box, built.bounds)];
		if (!putPatches(scene, layer, built.tilemap, built.bounds, patches, new Set(stamps.map((patch) => patch.key)))) return rebuildNoted(scene, layer);
	}
}

/** After one cell of the layer's grid was set: re-tile the 3 × 3 blob tiles around it, or rebuild the layer. */
export const refreshTerrainAround = (scene: TerrainScene, layer: TerrainLayer, x: number, y: number): void =>
	refreshTerrainCells(scene, layer, [{ x, y }]);

