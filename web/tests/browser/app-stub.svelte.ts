// Test pages only: the router's page state and `goto`, following the address bar through the
// history API. Paths under "/editor/<story>/maps/<map>[/<action>]" fill the route parameters.
const ROUTE = /^\/editor\/([^/]+)(?:\/maps\/([^/]+)(?:\/([^/]+))?)?\/?$/;

function paramsOf(pathname: string): Record<string, string> {
	const match = ROUTE.exec(pathname);
	if (!match) return {};
	const [, storyId, mapId, actionId] = match.map((part) => (part === undefined ? undefined : decodeURIComponent(part)));
	return Object.fromEntries(Object.entries({ storyId, mapId, actionId }).filter(([, value]) => value !== undefined)) as Record<string, string>;
}

export const page = $state({ url: new URL(location.href), params: paramsOf(location.pathname) });

addEventListener('popstate', () => {
	page.url = new URL(location.href);
	page.params = paramsOf(location.pathname);
});

/** Every address `goto` was asked for, in order. */
export const navigations: string[] = [];

export async function goto(href: string, options: { replaceState?: boolean } = {}): Promise<void> {
	navigations.push(href);
	if (options.replaceState) history.replaceState({}, '', href);
	else history.pushState({}, '', href);
	page.url = new URL(location.href);
	page.params = paramsOf(location.pathname);
}
