// Where the map editor panel sends the user; every id in a path is URI-encoded.
import { projectBasePath } from '../../frame/frame-routes';

/** The query without the breadcrumb key "bc", with its "?" when anything is left. */
export function queryWithoutBreadcrumb(search: string): string {
	const query = new URLSearchParams(search);
	query.delete('bc');
	const rest = query.toString();
	return rest === '' ? '' : `?${rest}`;
}

export const mapPath = (storyId: string, mapId: string, search = '') =>
	`${projectBasePath(storyId)}/maps/${encodeURIComponent(mapId)}${search}`;

export type AssetPageSlug = 'tilesets' | 'autotiles' | 'map-objects';

export const assetPagePath = (storyId: string, slug: AssetPageSlug) => `${projectBasePath(storyId)}/project-assets/${slug}`;
