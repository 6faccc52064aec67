// "tileErase": clears cells of the active layer under the pointer, always free-hand.
import type * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { CompositeCommand } from '../commands/composite';
import { TerrainPaintCommand } from '../commands/terrain-paint';
import { activeTerrainLayer } from '../editor-stores';
import { sceneTile, setCursor, type MapTool, type ToolContext } from '../map-tool';

export class TileEraseTool implements MapTool {
	private stroke: CompositeCommand | null = null;
	private layerId = '';

	constructor(private readonly context: ToolContext) {}

	activate(): void {
		setCursor(this.context.scene, 'crosshair');
	}

	deactivate(): void {
		setCursor(this.context.scene, 'default');
	}

	onPointerDown(p: Phaser.Input.Pointer): void {
		this.layerId = get(activeTerrainLayer);
		this.stroke = new CompositeCommand(this.context.port);
		this.erase(p);
	}

	onPointerMove(p: Phaser.Input.Pointer): void {
		if (p.isDown && this.stroke) this.erase(p);
	}

	onPointerUp(): void {
		if (!this.stroke) return;
		this.context.commands.commit(this.stroke);
		this.stroke = null;
	}

	private erase(p: Phaser.Input.Pointer): void {
		const command = new TerrainPaintCommand(this.context.port, this.layerId, sceneTile(p, this.context.scene), null, 'point', null);
		command.execute();
		this.stroke?.add(command);
	}
}
