// Where the project frame is and where it sends the user, from the pathname alone.
import type { StoryDocument } from '$story/types';

/** "/editor/" and the URI-encoded project folder name. */
export const projectBasePath = (folderName: string) => `/editor/${encodeURIComponent(folderName)}`;

export interface RouteFlags {
	variables: boolean;
	assets: boolean;
	plugins: boolean;
	settings: boolean;
	projectRoot: boolean;
	mapRoutes: boolean;
	/** Any of variables, assets, plugins, settings. */
	projectPages: boolean;
}

const withoutTrailingSlash = (path: string) => (path.length > 1 && path.endsWith('/') ? path.slice(0, -1) : path);

export function routeFlags(pathname: string, basePath: string): RouteFlags {
	const variables = pathname.includes('/project-assets/variables');
	const assets = pathname.includes('/project-assets') && !variables;
	const plugins = pathname.includes('/plugins');
	const settings = pathname.includes('/settings');
	return {
		variables,
		assets,
		plugins,
		settings,
		projectRoot: withoutTrailingSlash(pathname) === basePath,
		mapRoutes: pathname.startsWith(`${basePath}/maps`),
		projectPages: variables || assets || plugins || settings
	};
}

/** The map a project opens on: the last one shown (even when gone), the starting map, the first map. */
export function targetMapId(story: StoryDocument, lastActiveMapId: string | null): string | null {
	return lastActiveMapId || story.player?.startingMap || story.maps?.[0]?.id || null;
}

/**
 * Where the project root and the bare maps path lead once the story is loaded, with the search
 * kept; null on any other path, or for a story without maps.
 */
export function mapRedirect(pathname: string, search: string, basePath: string, mapId: string | null): string | null {
	const path = withoutTrailingSlash(pathname);
	if (mapId === null || (path !== basePath && path !== `${basePath}/maps`)) return null;
	return `${basePath}/maps/${encodeURIComponent(mapId)}${search}`;
}

export type EditorTab = 'map-editor' | 'project' | 'play';

const isUnder = (pathname: string, prefix: string) => pathname === prefix || pathname.startsWith(`${prefix}/`);

export function activeTab(pathname: string, basePath: string): EditorTab | null {
	if (pathname.startsWith(`${basePath}/maps`)) return 'map-editor';
	if (['/project-assets', '/plugins', '/settings'].some((page) => isUnder(pathname, basePath + page))) return 'project';
	if (isUnder(pathname, `${basePath}/play`)) return 'play';
	return null;
}

/** The last map-editor URL (pathname and search) per project, for this page's life. */
export const lastMapUrls = new Map<string, string>();
