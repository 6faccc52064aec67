// What the map editor's pages, overlays and tools share: one reactive record per page, never
// persisted, surviving game restarts and map switches.
import type { AppMode } from '../../engine/logic/app-mode';

export const MAP_TOOL_IDS = [
	'panCamera',
	'tileDraw',
	'tileErase',
	'placeMapObject',
	'moveMapObject',
	'eraseMapObject',
	'drawCollision',
	'moveCollision',
	'eraseCollision',
	'pickArea'
] as const;

export type MapToolId = (typeof MAP_TOOL_IDS)[number];
export type EditorMode = null | 'tile' | 'mapObject';
export type DrawMode = 'point' | 'rectangle' | 'ellipse';

const EDITOR_MODES: Record<MapToolId, EditorMode> = {
	panCamera: null,
	tileDraw: 'tile',
	tileErase: 'tile',
	placeMapObject: 'mapObject',
	moveMapObject: 'mapObject',
	eraseMapObject: 'mapObject',
	drawCollision: null,
	moveCollision: null,
	eraseCollision: null,
	pickArea: null
};

export const isMapToolId = (id: unknown): id is MapToolId => typeof id === 'string' && Object.hasOwn(EDITOR_MODES, id);

export interface MapEditorState {
	editorMode: EditorMode;
	drawMode: DrawMode;
	mapTool: MapToolId;
	mapEditorTab: 'map' | 'events';
	tileSource: 'tileset' | 'autotile';
	selectedTerrain: string | null;
	selectedMapObject: string;
	selectedStampTiles: string[][];
	showCollisions: boolean;
}

export const initialMapEditorState = (): MapEditorState => ({
	editorMode: null,
	drawMode: 'point',
	mapTool: 'panCamera',
	mapEditorTab: 'map',
	tileSource: 'tileset',
	selectedTerrain: null,
	selectedMapObject: '',
	selectedStampTiles: [],
	showCollisions: true
});

export const mapEditorState: MapEditorState = $state(initialMapEditorState());

export function setMapTool(
	tool: MapToolId,
	options: { preferredEditorMode?: EditorMode } = {},
	state: MapEditorState = mapEditorState
): void {
	const mode = options.preferredEditorMode ?? EDITOR_MODES[tool];
	if (state.mapTool !== tool) state.mapTool = tool;
	if (state.editorMode !== mode) state.editorMode = mode;
}

export const collisionToolActive = (state: MapEditorState = mapEditorState): boolean =>
	state.mapEditorTab === 'map' && (state.mapTool === 'drawCollision' || state.mapTool === 'eraseCollision' || state.mapTool === 'moveCollision');

export const collisionsVisible = (mode: AppMode, state: MapEditorState = mapEditorState): boolean =>
	mode === 'editor' && (state.showCollisions || collisionToolActive(state));

/** Map objects and collision rectangles take edits only on the map tab of the editor. */
export const editingObjects = (mode: AppMode, state: MapEditorState = mapEditorState): boolean =>
	mode === 'editor' && state.mapEditorTab === 'map';
