// Test pages only: the router's page state and `goto`, following the address bar through the
// history API. Paths under "/editor/<story>/maps/<map>[/<action>]" fill the route parameters.
import { createSubscriber } from 'svelte/reactivity';

const ROUTE = /^\/editor\/([^/]+)(?:\/maps\/([^/]+)(?:\/([^/]+))?)?\/?$/;

function paramsOf(pathname: string): Record<string, string> {
	const match = ROUTE.exec(pathname);
	if (!match) return {};
	const [, storyId, mapId, actionId] = match.map((part) => (part === undefined ? undefined : decodeURIComponent(part)));
	return Object.fromEntries(Object.entries({ storyId, mapId, actionId }).filter(([, value]) => value !== undefined)) as Record<string, string>;
}

let current = { url: new URL(location.href), params: paramsOf(location.pathname) };
let changed = () => {};
const track = createSubscriber((update) => {
	changed = update;
	return () => (changed = () => {});
});

export const page = {
	get url() {
		track();
		return current.url;
	},
	get params() {
		track();
		return current.params;
	}
};

addEventListener('popstate', () => {
	current = { url: new URL(location.href), params: paramsOf(location.pathname) };
	changed();
});

export async function goto(href: string, options: { replaceState?: boolean } = {}): Promise<void> {
	if (options.replaceState) history.replaceState({}, '', href);
	else history.pushState({}, '', href);
	current = { url: new URL(location.href), params: paramsOf(location.pathname) };
	changed();
}
