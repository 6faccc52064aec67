// The project side panel's rules: which section and category are active, which plugin stays selected.
import { writable } from 'svelte/store';
import type { PluginDefinition } from '$engine/actions/plugins';
import { categoryOfSlug, type AssetCategory } from '$story/assets';

export const selectedPlugin = writable<PluginDefinition | null>(null);
export { selectedAsset, selectedCategory } from '$editor/assets/library-state';

export const ASSET_CATEGORIES: readonly { category: AssetCategory; label: string; icon: string }[] = [
	{ category: 'Tileset', label: 'Tilesets', icon: 'image' },
	{ category: 'Autotile', label: 'Autotiles', icon: 'image' },
	{ category: 'Map object', label: 'Map objects', icon: 'image' },
	{ category: 'Image', label: 'Images', icon: 'image' },
	{ category: 'Animation', label: 'Animations', icon: 'image' },
	{ category: 'Audio', label: 'Audio', icon: 'headphones' },
	{ category: 'Player', label: 'Player', icon: 'deployed_code' },
	{ category: 'NPC', label: 'NPCs', icon: 'deployed_code' },
	{ category: 'Dialogue layout', label: 'Dialogue layouts', icon: 'web' },
	{ category: 'Choices layout', label: 'Choices layouts', icon: 'list_alt' }
];

export interface PanelPaths {
	settings: string;
	assets: string;
	variables: string;
	plugins: string;
}

export function panelPaths(storyId: string): PanelPaths {
	const base = `/editor/${encodeURIComponent(storyId)}`;
	return { settings: `${base}/settings`, assets: `${base}/project-assets`, variables: `${base}/project-assets/variables`, plugins: `${base}/plugins` };
}

export type PanelSection = 'settings' | 'plugins' | 'assets';

export function panelSection(pathname: string, paths: PanelPaths): PanelSection {
	if (pathname.startsWith(paths.settings)) return 'settings';
	if (pathname.startsWith(paths.plugins)) return 'plugins';
	return 'assets';
}

/** The category the assets path names; "variables" names none; another segment keeps the selection. */
export function activeCategory(pathname: string, paths: PanelPaths, selected: AssetCategory | null): AssetCategory | null {
	if (!pathname.startsWith(`${paths.assets}/`)) return selected;
	const segment = decodeURIComponent(pathname.slice(paths.assets.length + 1).split('/')[0] ?? '');
	if (segment === 'variables') return null;
	return categoryOfSlug(segment) ?? selected;
}

/** The plugin to show after the list changed: the same name, else the first, else none. */
export function keptPlugin(plugins: readonly PluginDefinition[], current: PluginDefinition | null): PluginDefinition | null {
	return plugins.find((plugin) => plugin.name === current?.name) ?? plugins[0] ?? null;
}

const PARAMETER_TYPE_LABELS: Readonly<Record<string, string>> = {
	string: 'String',
	number: 'Number',
	boolean: 'Boolean',
	'string-enum': 'Enum',
	position: 'Position',
	'map-position': 'Map position',
	'map-rectangle-area': 'Map rectangle area',
	'map-circle-area': 'Map circle area',
	path: 'Path',
	image: 'Image',
	animation: 'Animation',
	'npc-animation-picker': 'NPC animation',
	'npc-animation-set-picker': 'NPC animation set',
	'player-animation-picker': 'Player animation',
	npc: 'NPC',
	'in-map-npc': 'In-map NPC',
	'in-map-image': 'In-map image',
	'in-map-npc-area': 'In-map NPC area',
	'story-event-id': 'Story event',
	'in-map-story-event': 'In-map story event',
	choices: 'Choices',
	'dialogue-source': 'Dialogue source',
	'map-and-position': 'Map and position',
	'set-image-properties': 'Set image properties',
	variable: 'Variable',
	'variable-value': 'Variable value',
	audio: 'Audio'
};

export const parameterTypeLabel = (type: unknown) =>
	typeof type === 'string' && Object.hasOwn(PARAMETER_TYPE_LABELS, type) ? PARAMETER_TYPE_LABELS[type] : '';

export const OPEN_STARTER_ASSETS = 'openStarterAssets';

/** The same path and search without one parameter, for a navigation that replaces the history entry. */
export function withoutSearchParam(url: URL, name: string): string {
	const search = new URL(url).searchParams;
	search.delete(name);
	const rest = search.toString();
	return `${url.pathname}${rest ? `?${rest}` : ''}`;
}
