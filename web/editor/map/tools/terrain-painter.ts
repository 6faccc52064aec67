// Paints one autotile terrain free-hand or as a dragged shape; one stroke is one undo step.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { TerrainPaintCommand, type ShapeStart } from '../commands/terrain-paint';
import { findLayer } from '../edit-port';
import { mapEditorState } from '../editor-state.svelte';
import { activeTerrainLayer } from '../editor-stores';
import { sceneTile, setCursor, type MapTool, type ToolContext } from '../map-tool';
import { copyGrid } from '../terrain-edit';
import { Stroke } from './stroke';

export class TerrainPainter implements MapTool {
	private stroke: Stroke | null = null;
	private layerId = '';
	private start: ShapeStart | null = null;

	constructor(private readonly context: ToolContext) {}

	activate(): void {
		setCursor(this.context.scene, 'crosshair');
		const scene = this.context.scene;
		// Only terrains drawn at the map's tile size fit its cells.
		if (!mapEditorState.selectedTerrain)
			mapEditorState.selectedTerrain = (scene.story.terrains ?? []).find((terrain) => terrain.tileSize === scene.map.tileSize)?.id ?? null;
	}

	deactivate(): void {
		setCursor(this.context.scene, 'default');
		this.stroke?.drop();
		this.stroke = null;
		this.start = null;
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		const { scene } = this.context;
		this.layerId = get(activeTerrainLayer);
		const grid = findLayer(scene.map, this.layerId)?.terrainGrid;
		this.start = mapEditorState.drawMode === 'point' || !grid ? null : { startGrid: copyGrid(grid), startTile: sceneTile(p, scene) };
		this.stroke = new Stroke(this.context);
		this.paint(p);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		if (p.isDown && this.stroke) this.paint(p);
	}

	onPointerUp(): void {
		if (!this.stroke) return;
		this.stroke.commit();
		this.stroke = null;
		this.start = null;
	}

	private paint(p: Phaser.Input.Pointer): void {
		const terrainId = mapEditorState.selectedTerrain;
		const { scene } = this.context;
		if (!terrainId || !this.stroke) return;
		const terrain = (scene.story.terrains ?? []).find((candidate) => candidate.id === terrainId);
		if (terrain && terrain.tileSize !== scene.map.tileSize) return;
		this.stroke.run(new TerrainPaintCommand(this.stroke.port, this.layerId, sceneTile(p, scene), terrainId, mapEditorState.drawMode, this.start));
	}
}
