import { env } from '$env/dynamic/public';
import posthog from 'posthog-js';

/** Labels the build in analytics; set at build time. */
const BUILD_TYPE = import.meta.env.PROD ? 'release' : 'development';

/**
 * Starts product analytics with the deployment's public settings. A build without a project token
 * (every development and test build) sends nothing.
 */
export function initAnalytics(appVersion: string | null): void {
	const token = env.PUBLIC_POSTHOG_PROJECT_TOKEN ?? '';
	const host = env.PUBLIC_POSTHOG_HOST ?? '';
	if (token === '' || host === '') return;
	posthog.init(token, {
		api_host: host,
		ui_host: host.replace('.i.posthog.com', '.posthog.com'),
		defaults: '2026-01-30',
		capture_exceptions: true
	});
	posthog.register({ build_type: BUILD_TYPE, app_version: appVersion });
}
