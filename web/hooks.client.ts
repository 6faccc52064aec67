import type { ClientInit, HandleClientError } from '@sveltejs/kit';
import { hostAppVersion } from '$lib/host/app-version';
import { startAnalytics } from '$lib/telemetry/analytics';
import { initCrashReports, reportError } from '$lib/telemetry/crash-reports';

// Before the router starts, so errors of the first navigation are reported too.
initCrashReports();

export const handleError: HandleClientError = reportError;

export const init: ClientInit = async () => {
	startAnalytics(await hostAppVersion());
};
