// What an enclosing list source or action page tells the rows inside it, and where opening an action goes.
import { getContext, setContext } from 'svelte';
import { encodeBreadcrumbPath, type BreadcrumbPath, type BreadcrumbSource } from './breadcrumb';

const SOURCE = 'sidebar_breadcrumb_source';
const PATH = 'breadcrumb_path';

export const setBreadcrumbSource = (source: BreadcrumbSource) => setContext(SOURCE, source);
export const setBreadcrumbPath = (path: BreadcrumbPath | null) => setContext(PATH, path);

/** The `bc` of actions opened here: the enclosing action page's path, else the list source with no segments. */
export function breadcrumbHere(): BreadcrumbPath | null {
	const path = getContext<BreadcrumbPath | null | undefined>(PATH);
	if (path) return path;
	const source = getContext<BreadcrumbSource | undefined>(SOURCE);
	return source ? { source, segments: [] } : null;
}

/** The route of an action page, with its breadcrumb when there is one. */
export function actionRoute(folder: string, mapId: string, actionId: string, path: BreadcrumbPath | null): string {
	const route = `/editor/${encodeURIComponent(folder)}/maps/${encodeURIComponent(mapId)}/${encodeURIComponent(actionId)}`;
	return path ? `${route}?bc=${encodeBreadcrumbPath(path)}` : route;
}

export const mapRoute = (folder: string, mapId: string) => `/editor/${encodeURIComponent(folder)}/maps/${encodeURIComponent(mapId)}`;
