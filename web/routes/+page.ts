import { redirect } from '@sveltejs/kit';
import { isStandaloneGameContainer } from '$lib/settings';

// The player build is opened from whatever folder a game was unpacked to, so its one page is
// prerendered with relative paths; the editor is a client-only app that starts at the project list.
export const prerender = isStandaloneGameContainer;

export function load() {
	if (!isStandaloneGameContainer) redirect(307, '/editor');
}
