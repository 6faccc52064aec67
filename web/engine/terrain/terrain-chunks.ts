// Shows a map scene's terrain through cached chunk textures: the tilemap layers stay the data and
// are hidden from the scene's camera, and the chunks around the view are rendered from all terrain
// layers at once (bottom layer first), then redrawn only when their tiles change. A view needing
// too many chunks (a far zoom-out) shows the tilemap layers directly, which keeps memory bounded.
import * as Phaser from 'phaser';
import {
	CHUNK_TILES,
	chunkKey,
	chunksForView,
	chunksOfRect,
	maxChunks,
	parseChunkKey,
	rangeHolds,
	rangeSize,
	unionRect,
	type WorldRect
} from '../logic/terrain-chunks';
import { terrainLayerDepth } from '../logic/terrain-grid';
import type { TerrainScene } from './terrain-layers';

const Events = Phaser.Scenes.Events;
const DEFAULT_TILE_SIZE = 16;

/** Where the camera will look this frame, also when it follows a target that moved or jumped. */
function upcomingView(camera: Phaser.Cameras.Scene2D.Camera): WorldRect {
	const width = camera.width / camera.zoom;
	const height = camera.height / camera.zoom;
	const rects: WorldRect[] = [
		camera.worldView,
		{ x: camera.scrollX + (camera.width - width) / 2, y: camera.scrollY + (camera.height - height) / 2, width, height }
	];
	const target = (camera as unknown as { _follow: { x: number; y: number } | null })._follow;
	if (target) rects.push({ x: target.x - width / 2, y: target.y - height / 2, width, height });
	return unionRect(rects)!;
}

const tilemapLayersOf = (tilemap: Phaser.Tilemaps.Tilemap) =>
	tilemap.layers.flatMap((data) => (data.tilemapLayer ? [data.tilemapLayer] : []));

const caches = new WeakMap<TerrainScene, TerrainChunks>();

export class TerrainChunks {
	private readonly chunks = new Map<string, Phaser.GameObjects.RenderTexture>();
	/** Chunk textures out of use, kept because making one is far dearer than redrawing it. */
	private readonly spare: Phaser.GameObjects.RenderTexture[] = [];
	private direct = false;

	/** The scene's cache, made on first use and gone with the scene's run. */
	static of(scene: TerrainScene): TerrainChunks {
		let cache = caches.get(scene);
		if (!cache) {
			cache = new TerrainChunks(scene);
			caches.set(scene, cache);
		}
		return cache;
	}

	private constructor(private readonly scene: TerrainScene) {
		scene.events.on(Events.PRE_RENDER, this.refresh, this);
		scene.events.on(Events.SLEEP, this.release, this);
		scene.events.once(Events.SHUTDOWN, this.destroy, this);
		scene.events.once(Events.DESTROY, this.destroy, this);
	}

	private get camera() {
		return this.scene.cameras.main;
	}

	private get side() {
		return CHUNK_TILES * (this.scene.map.tileSize || DEFAULT_TILE_SIZE);
	}

	/** The terrain layers' tilemaps from the bottom one up; tilemaps of no listed layer lie on top. */
	private tilemapsBottomUp(): Phaser.Tilemaps.Tilemap[] {
		const order = (this.scene.map.terrainLayers ?? []).map((layer) => layer.id);
		const ids = Object.keys(this.scene.tilemapLayers);
		const listed = order.filter((id) => ids.includes(id)).reverse();
		return [...listed, ...ids.filter((id) => !order.includes(id))].map((id) => this.scene.tilemapLayers[id]);
	}

	private terrainRect(): WorldRect | null {
		const rects = this.tilemapsBottomUp().flatMap((tilemap) => {
			const [first] = tilemapLayersOf(tilemap);
			return first ? [{ x: first.x, y: first.y, width: tilemap.widthInPixels, height: tilemap.heightInPixels }] : [];
		});
		return unionRect(rects);
	}

	/** A new tilemap of the scene is shown through the chunks from now on. */
	adopt(tilemap: Phaser.Tilemaps.Tilemap): void {
		if (!this.direct) this.camera.ignore(tilemapLayersOf(tilemap));
	}

	/** Redraws every chunk: layers were added, rebuilt, reordered, shown or hidden. */
	redrawAll(): void {
		for (const chunk of this.chunks.values()) this.draw(chunk);
	}

	/** Redraws the chunks that hold any point of the rectangle. */
	redrawRect(rect: WorldRect): void {
		const range = chunksOfRect(rect, this.side);
		for (const [key, chunk] of this.chunks) if (rangeHolds(range, ...parseChunkKey(key))) this.draw(chunk);
	}

	/** Makes the chunks the coming frame shows and drops those well out of view. */
	private refresh(): void {
		const side = this.side;
		const range = chunksForView(this.terrainRect(), upcomingView(this.camera), side);
		if (range && rangeSize(range) > maxChunks(side)) return this.drawDirectly(true);
		this.drawDirectly(false);
		if (!range) return this.release();
		const keep = { left: range.left - 1, top: range.top - 1, right: range.right + 1, bottom: range.bottom + 1 };
		for (const [key, chunk] of this.chunks) {
			if (rangeHolds(keep, ...parseChunkKey(key))) continue;
			this.chunks.delete(key);
			this.spare.push(chunk.setVisible(false));
		}
		for (let cy = range.top; cy <= range.bottom; cy++)
			for (let cx = range.left; cx <= range.right; cx++) if (!this.chunks.has(chunkKey(cx, cy))) this.place(cx, cy, side);
	}

	private place(cx: number, cy: number, side: number): void {
		const reused = this.spare.pop();
		const chunk =
			reused?.width === side ? reused.setVisible(true) : (reused?.destroy(), this.scene.add.renderTexture(0, 0, side, side).setOrigin(0, 0));
		// Below every actor and object, like the terrain layers it stands for.
		chunk.setPosition(cx * side, cy * side).setDepth(terrainLayerDepth(Math.max(0, Object.keys(this.scene.tilemapLayers).length - 1)));
		this.chunks.set(chunkKey(cx, cy), chunk);
		this.draw(chunk);
	}

	private draw(chunk: Phaser.GameObjects.RenderTexture): void {
		chunk.clear();
		chunk.beginDraw();
		for (const tilemap of this.tilemapsBottomUp()) {
			// Each layer is drawn shifted so the chunk's corner lands on the texture's origin; the
			// texture's own camera then culls the layer to the chunk's tiles.
			for (const layer of tilemapLayersOf(tilemap))
				if (layer.visible) chunk.batchDraw(layer, layer.x - chunk.x, layer.y - chunk.y);
		}
		chunk.endDraw();
	}

	private drawDirectly(direct: boolean): void {
		if (direct === this.direct) return;
		this.direct = direct;
		const layers = this.tilemapsBottomUp().flatMap(tilemapLayersOf);
		if (direct) {
			this.release();
			for (const layer of layers) layer.cameraFilter &= ~this.camera.id;
		} else {
			this.camera.ignore(layers);
		}
	}

	/** Frees the chunk textures; they are made again when next needed. */
	private release(): void {
		for (const chunk of [...this.chunks.values(), ...this.spare]) chunk.destroy();
		this.chunks.clear();
		this.spare.length = 0;
	}

	private destroy(): void {
		const events = this.scene.events;
		events.off(Events.PRE_RENDER, this.refresh, this);
		events.off(Events.SLEEP, this.release, this);
		events.off(Events.SHUTDOWN, this.destroy, this);
		events.off(Events.DESTROY, this.destroy, this);
		this.release();
		caches.delete(this.scene);
	}
}
