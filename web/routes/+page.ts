import { redirect } from '@sveltejs/kit';
import { isStandaloneGameContainer } from '$lib/settings';
import { wrapLoad } from '$lib/telemetry/crash-reports';
import type { PageLoad } from './$types';

// The player build is opened from whatever folder a game was unpacked to, so its one page is
// prerendered with relative paths; the editor is a client-only app that starts at the project list.
export const prerender = isStandaloneGameContainer;

export const load: PageLoad = wrapLoad(() => {
	if (!isStandaloneGameContainer) redirect(303, '/editor');
});
