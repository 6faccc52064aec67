// Product analytics, only where a deployment configures a token and a host. The client is the
// bundle that never loads outside scripts, and it is fetched lazily so start-up never waits on it.
import type posthogClient from 'posthog-js/no-external';
import { deploymentSetting } from '$lib/deployment';
import { isStandaloneGameContainer } from '$lib/settings';

type PostHog = typeof posthogClient;

let client: Promise<PostHog | null> = Promise.resolve(null);

export function startAnalytics(appVersion: string | null): void {
	if (isStandaloneGameContainer) return;
	const token = deploymentSetting('PUBLIC_POSTHOG_PROJECT_TOKEN');
	const host = deploymentSetting('PUBLIC_POSTHOG_HOST');
	if (token === '' || host === '') return;
	client = import('posthog-js/no-external')
		.then(({ default: posthog }) => {
			posthog.init(token, {
				api_host: host,
				ui_host: deploymentSetting('PUBLIC_ANALYTICS_UI_HOST') || null,
				defaults: '2026-01-30',
				capture_exceptions: true,
				disable_external_dependency_loading: true
			});
			posthog.register({ build_type: deploymentSetting('PUBLIC_BUILD_TYPE') || null, app_version: appVersion });
			return posthog;
		})
		.catch((error: unknown) => {
			console.error('Could not start analytics:', error);
			return null;
		});
}

/** The one event the editor sends; nothing without a configured client. */
export function captureProjectCreated(name: string): void {
	void client.then((posthog) => posthog?.capture('project-created', { name }));
}
