import { redirect } from '@sveltejs/kit';
import { wrapLoad } from '$lib/telemetry/crash-reports';
import type { LayoutLoad } from './$types';

// The player page is the player build's "/"; this address only leads back to the start.
export const load: LayoutLoad = wrapLoad(({ url }) => {
	if (url.pathname.includes('standalone-game-container')) redirect(302, '/');
});
