import { redirect } from '@sveltejs/kit';
import { wrapLoad } from '$lib/telemetry/crash-reports';
import type { PageLoad } from './$types';

// The editor starts at the project list.
export const load: PageLoad = wrapLoad(() => {
	redirect(303, '/editor');
});
