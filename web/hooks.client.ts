import type { ClientInit, HandleClientError } from '@sveltejs/kit';
import { hostAppVersion } from '$lib/host/app-version';
import { startAnalytics } from '$lib/telemetry/analytics';
import { initQmpackOpenListener } from '$packs/desktop-open';
import { initCrashReports, reportError } from '$lib/telemetry/crash-reports';

// Before the router starts, so errors of the first navigation are reported too.
initCrashReports();

export const handleError: HandleClientError = reportError;

export const init: ClientInit = async () => {
	// Packs may arrive at any time; start-up never waits for them.
	void initQmpackOpenListener();
	startAnalytics(await hostAppVersion());
};
