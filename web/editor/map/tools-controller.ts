// One run of a map scene's editing: its history, its ten tools and its input routing. A restart
// of the scene or the game builds a new one, so the history ends with the run.
import type { EditorScene } from '../../engine/game-services';
import { CommandManager } from './command-manager.svelte';
import type { MapEditPort } from './edit-port';
import type { MapToolId } from './editor-state.svelte';
import { EditorInputController } from './input-controller';
import type { MapTool, ToolContext } from './map-tool';
import { scenePort } from './scene-port';
import { MapToolManager } from './tool-manager';
import { DrawCollisionTool } from './tools/draw-collision-tool';
import { PanCameraTool } from './tools/pan-camera-tool';
import { PlaceMapObjectTool } from './tools/place-map-object-tool';
import { TileDrawTool } from './tools/tile-draw-tool';
import { TileEraseTool } from './tools/tile-erase-tool';

export class MapToolsController {
	readonly commandManager = new CommandManager();
	readonly port: MapEditPort;
	readonly toolManager: MapToolManager;
	readonly inputCtrl: EditorInputController;

	constructor(scene: EditorScene) {
		this.port = scenePort(scene);
		const context: ToolContext = { scene, commands: this.commandManager, port: this.port };
		let inputCtrl: EditorInputController | null = null;
		const tools: Record<MapToolId, MapTool> = {
			panCamera: new PanCameraTool(context, () => inputCtrl?.camera ?? null),
			tileDraw: new TileDrawTool(context),
			tileErase: new TileEraseTool(context),
			placeMapObject: new PlaceMapObjectTool(context),
			moveMapObject: {},
			eraseMapObject: {},
			drawCollision: new DrawCollisionTool(context),
			moveCollision: {},
			eraseCollision: {},
			pickArea: {}
		};
		this.toolManager = new MapToolManager(tools);
		this.inputCtrl = inputCtrl = new EditorInputController(scene, this.toolManager, this.commandManager);
	}
}
