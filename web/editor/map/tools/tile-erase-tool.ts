// "tileErase": clears cells of the active layer under the pointer, always free-hand.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { TerrainPaintCommand } from '../commands/terrain-paint';
import { activeTerrainLayer } from '../editor-stores';
import { sceneTile, setCursor, type MapTool, type ToolContext } from '../map-tool';
import { Stroke } from './stroke';

export class TileEraseTool implements MapTool {
	private stroke: Stroke | null = null;
	private layerId = '';

	constructor(private readonly context: ToolContext) {}

	activate(): void {
		setCursor(this.context.scene, 'crosshair');
	}

	deactivate(): void {
		setCursor(this.context.scene, 'default');
		this.stroke?.drop();
		this.stroke = null;
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		this.layerId = get(activeTerrainLayer);
		this.stroke = new Stroke(this.context);
		this.erase(p);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		if (p.isDown && this.stroke) this.erase(p);
	}

	onPointerUp(): void {
		this.stroke?.commit();
		this.stroke = null;
	}

	private erase(p: Phaser.Input.Pointer): void {
		if (!this.stroke) return;
		this.stroke.run(new TerrainPaintCommand(this.stroke.port, this.layerId, sceneTile(p, this.context.scene), null, 'point', null));
	}
}
