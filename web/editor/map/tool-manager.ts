// The scene's ten tools and the one that is active.
import { mapEditorState, setMapTool, type MapToolId } from './editor-state.svelte';
import type { MapTool } from './map-tool';

export class MapToolManager {
	activeTool: MapTool;

	constructor(readonly tools: Record<MapToolId, MapTool>) {
		this.activeTool = tools[mapEditorState.mapTool] ?? tools.panCamera;
		this.activeTool.activate?.();
	}

	/** An unknown id changes nothing; the active tool's id deactivates and activates it again. */
	setActiveTool(id: string): void {
		if (!Object.hasOwn(this.tools, id)) return;
		const tool = this.tools[id as MapToolId];
		this.activeTool.deactivate?.();
		setMapTool(id as MapToolId);
		this.activeTool = tool;
		tool.activate?.();
	}

	/** The host's answer to a `mapTool` write: switches only when the tool is not active yet. */
	follow(id: string): void {
		if (Object.hasOwn(this.tools, id) && this.tools[id as MapToolId] !== this.activeTool) this.setActiveTool(id);
	}
}
