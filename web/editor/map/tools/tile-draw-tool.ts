// "tileDraw": the stamp painter for tileset tiles, the terrain painter for autotiles. A stroke
// keeps its painter from press to release.
import type * as Phaser from 'phaser';
import { mapEditorState } from '../editor-state.svelte';
import type { MapTool, ToolContext } from '../map-tool';
import { StampPainter } from './stamp-painter';
import { TerrainPainter } from './terrain-painter';

export class TileDrawTool implements MapTool {
	readonly stampPainter: StampPainter;
	readonly terrainPainter: TerrainPainter;
	private activePainter: MapTool | null = null;

	constructor(context: ToolContext) {
		this.stampPainter = new StampPainter(context);
		this.terrainPainter = new TerrainPainter(context);
	}

	private current(): MapTool {
		return mapEditorState.tileSource === 'tileset' ? this.stampPainter : this.terrainPainter;
	}

	activate(): void {
		this.current().activate?.();
	}

	deactivate(): void {
		this.stampPainter.deactivate();
		this.terrainPainter.deactivate();
		this.activePainter = null;
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		this.activePainter = this.current();
		this.activePainter.onPointerDown?.(p);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		(p.isDown && this.activePainter ? this.activePainter : this.current()).onPointerMove?.(p);
	}

	onPointerUp(p: Phaser.Input.Pointer): void {
		(this.activePainter ?? this.current()).onPointerUp?.(p);
		this.activePainter = null;
	}

	/** Only the stamp painter shows anything while the pointer is over the map. */
	onGameOut(): void {
		this.stampPainter.onGameOut();
	}
}
