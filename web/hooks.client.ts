import type { ClientInit } from '@sveltejs/kit';
import { initAnalytics } from '$lib/telemetry';

export const init: ClientInit = () => {
	initAnalytics(null);
};
