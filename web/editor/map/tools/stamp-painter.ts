// Puts the selected rectangle of tileset tiles down free-hand, or repeats it over a dragged area.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import type { Point, TerrainGrid } from '../../../story/types';
import { parseTilesetTileId } from '../../../engine/logic/terrain-grid';
import { AreaStampCommand, areaCells } from '../commands/area-stamp';
import { StampCommand } from '../commands/stamp';
import { findLayer, strokePort, type MapEditPort } from '../edit-port';
import { mapEditorState } from '../editor-state.svelte';
import { activeTerrainLayer } from '../editor-stores';
import { sceneTile, setCursor, type MapTool, type ToolContext } from '../map-tool';
import { tileChanged } from '../snap';
import { areaStamp, stampTopLeft, type Stamp, type StampArea } from '../stamp-area';
import { copyGrid, editedCells, reshape } from '../terrain-edit';
import { StampPreview } from './stamp-preview';
import { Stroke } from './stroke';

const samePoint = (a: Point | null, b: Point) => a !== null && a.x === b.x && a.y === b.y;

export class StampPainter implements MapTool {
	private stroke: Stroke | null = null;
	private layerId = '';
	private startTile: Point | null = null;
	private startGrid: TerrainGrid | null = null;
	/** The area drag's port, which writes the map back once, at the release. */
	private areaWrites: { port: MapEditPort; end(): void } | null = null;
	/** The cells the area shown now covers. */
	private covered: (readonly [number, number])[] = [];
	private lastArea: StampArea | null = null;
	private previousAreaTile: Point | null = null;
	readonly preview: StampPreview;

	constructor(private readonly context: ToolContext) {
		this.preview = new StampPreview(context.scene);
	}

	/** The stamp, when it is not empty and its tilesets are drawn at the map's tile size. */
	private stamp(): Stamp | null {
		const stamp = mapEditorState.selectedStampTiles;
		if (!stamp.length || !stamp[0]?.length) return null;
		const { scene } = this.context;
		const tilesets = scene.story.terrainTilesets ?? [];
		for (const row of stamp)
			for (const cell of row) {
				const tileset = tilesets.find((candidate) => candidate.id === parseTilesetTileId(cell).tilesetId);
				if (tileset && tileset.tileSize !== scene.map.tileSize) return null;
			}
		return stamp;
	}

	activate(): void {
		setCursor(this.context.scene, 'crosshair');
	}

	deactivate(): void {
		setCursor(this.context.scene, 'default');
		this.preview.hide();
		this.stroke?.drop();
		this.stroke = null;
		this.areaWrites?.end();
		this.areaWrites = null;
	}

	onGameOut(): void {
		this.preview.hide();
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		const stamp = this.stamp();
		if (!stamp) return;
		const { scene, port } = this.context;
		this.layerId = get(activeTerrainLayer);
		if (mapEditorState.drawMode === 'point') {
			this.stroke = new Stroke(this.context);
			this.stampAt(p, stamp);
			return;
		}
		this.startTile = sceneTile(p, scene);
		const grid = findLayer(scene.map, this.layerId)?.terrainGrid;
		this.startGrid = grid ? copyGrid(grid) : null;
		this.areaWrites?.end();
		this.areaWrites = strokePort(port);
		this.covered = [];
		this.lastArea = null;
		this.previousAreaTile = null;
		this.preview.hide();
		this.updateArea(this.startTile, stamp);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		const stamp = this.stamp();
		if (!stamp) return;
		const tile = sceneTile(p, this.context.scene);
		if (mapEditorState.drawMode !== 'point' && p.isDown) {
			if (this.startTile && this.startGrid) this.updateArea(tile, stamp);
			return;
		}
		const topLeft = stampTopLeft(tile, stamp);
		if (!tileChanged(topLeft)) return;
		this.preview.show(topLeft.x, topLeft.y, stamp);
		if (mapEditorState.drawMode === 'point' && p.isDown && this.stroke) this.stampAt(p, stamp);
	}

	onPointerUp(): void {
		this.stroke?.commit();
		this.stroke = null;
		if (this.startGrid && this.lastArea)
			this.context.commands.commit(new AreaStampCommand(this.context.port, this.layerId, this.lastArea, this.startGrid));
		this.areaWrites?.end();
		this.areaWrites = null;
		this.startTile = null;
		this.startGrid = null;
		this.covered = [];
		this.lastArea = null;
		this.previousAreaTile = null;
		this.preview.hide();
	}

	private stampAt(p: Phaser.Input.Pointer, stamp: Stamp): void {
		const topLeft = stampTopLeft(sceneTile(p, this.context.scene), stamp);
		this.preview.show(topLeft.x, topLeft.y, stamp);
		this.stroke?.run(new StampCommand(this.stroke.port, this.layerId, topLeft, stamp));
	}

	private updateArea(tile: Point, stamp: Stamp): void {
		if (!this.startTile || !this.startGrid || samePoint(this.previousAreaTile, tile)) return;
		this.previousAreaTile = tile;
		const port = this.areaWrites?.port ?? this.context.port;
		const layer = findLayer(this.context.scene.map, this.layerId);
		if (!layer) return;
		const shape = mapEditorState.drawMode === 'ellipse' ? 'ellipse' : 'rectangle';
		const area = areaStamp(this.startTile, tile, stamp, shape);
		const cells = areaCells(area);
		const edits = reshape((layer.terrainGrid ??= {}), this.startGrid, this.covered, cells);
		this.covered = cells.map(([x, y]) => [x, y] as const);
		port.refreshCells(layer, editedCells(edits));
		port.writeBack();
		this.lastArea = area;
	}
}
