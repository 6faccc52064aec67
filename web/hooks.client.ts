import type { ClientInit } from '@sveltejs/kit';
import { isDesktopHost } from '$lib/host/bridge';
import { appVersion } from '$lib/host/services';
import { initAnalytics } from '$lib/telemetry';

export const init: ClientInit = async () => {
	let version: string | null = null;
	if (isDesktopHost()) version = await appVersion().catch(() => null);
	initAnalytics(version);
};
