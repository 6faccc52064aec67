// What the map editor panel remembers while it lives, and its switch between the "Map" and
// "Events" tabs. The router and the editor state are handed in, so the rules run in Node.
import { setMapTool, type MapEditorState, type MapToolId } from '../editor-state.svelte';
import { mapPath, queryWithoutBreadcrumb } from './panel-routes';

export type PanelTab = MapEditorState['mapEditorTab'];

/** Where the page is, as the panel reads it from the route. */
export interface PanelRoute {
	storyId: string | null;
	mapId: string | null;
	actionId: string | null;
	pathname: string;
	search: string;
}

export interface PanelHost {
	state: MapEditorState;
	route(): PanelRoute;
	activeMapId(): string | null;
	navigate(url: string): Promise<unknown>;
}

const EVENTS_TAB_TOOLS: readonly MapToolId[] = ['panCamera'];
const MAP_TILE_TOOLS: readonly MapToolId[] = ['tileDraw', 'tileErase'];
const MAP_OBJECT_TOOLS: readonly MapToolId[] = ['placeMapObject', 'eraseMapObject', 'moveMapObject'];

export const isTileTool = (tool: MapToolId) => MAP_TILE_TOOLS.includes(tool);
export const isMapObjectTool = (tool: MapToolId) => MAP_OBJECT_TOOLS.includes(tool);

/** Whether the panel shows its card under the tab buttons. */
export const cardShown = (state: MapEditorState, hasActiveMap: boolean) =>
	state.mapEditorTab === 'map' ? isTileTool(state.mapTool) || isMapObjectTool(state.mapTool) : hasActiveMap;

export class PanelMemory {
	lastMapTool: MapToolId = 'tileDraw';
	lastEventsTool: MapToolId = 'panCamera';
	/** Per map id, the path and query last seen on the "Events" tab. */
	readonly eventsUrls = new Map<string, string>();
	/** Per map id, the scroll offset of the "Events" card. */
	readonly eventsScroll = new Map<string, number>();
	navigating = false;

	constructor(private readonly host: PanelHost) {}

	async switchTab(tab: PanelTab): Promise<void> {
		const { state } = this.host;
		const route = this.host.route();
		if (tab === 'map' && route.actionId) {
			const mapId = route.mapId || this.host.activeMapId();
			if (route.storyId && mapId) {
				this.navigating = true;
				try {
					await this.host.navigate(mapPath(route.storyId, mapId, queryWithoutBreadcrumb(route.search)));
				} catch (error) {
					console.error('Failed to leave the action page:', error);
				} finally {
					this.navigating = false;
				}
			}
		}
		if (state.mapEditorTab !== tab) state.mapEditorTab = tab;
		if (tab === 'map') {
			setMapTool(this.lastMapTool, {}, state);
			return;
		}
		const tool = EVENTS_TAB_TOOLS.includes(this.lastEventsTool) ? this.lastEventsTool : 'panCamera';
		setMapTool(tool, { preferredEditorMode: null }, state);
		const now = this.host.route();
		const mapId = this.host.activeMapId();
		if (now.actionId || !mapId) return;
		const remembered = this.eventsUrls.get(mapId);
		if (remembered && remembered !== now.pathname + now.search) await this.host.navigate(remembered);
	}

	/** `mapTool` changed. */
	noteTool(tool: MapToolId): void {
		const tab = this.host.state.mapEditorTab;
		if (tab === 'map') this.lastMapTool = tool;
		else if (EVENTS_TAB_TOOLS.includes(tool)) this.lastEventsTool = tool;
	}

	/** The route changed: an open action belongs to the "Events" tab, whose URL is remembered per map. */
	async noteRoute(): Promise<void> {
		if (this.navigating) return;
		const route = this.host.route();
		if (route.actionId && this.host.state.mapEditorTab !== 'events') await this.switchTab('events');
		const mapId = this.host.activeMapId();
		if (this.host.state.mapEditorTab === 'events' && mapId) this.eventsUrls.set(mapId, route.pathname + route.search);
	}
}
