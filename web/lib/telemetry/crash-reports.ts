// Crash reports go to the deployment's crash-report service; the player build carries none of it,
// which the constant build check below lets the bundler drop.
import { handleErrorWithSentry, init, wrapLoadWithSentry } from '@sentry/sveltekit';
import type { HandleClientError } from '@sveltejs/kit';
import { deploymentSetting } from '$lib/deployment';
import { isStandaloneGameContainer } from '$lib/settings';

/** Starts the SDK when the deployment gives a DSN; a development build never reports. */
export function initCrashReports(): void {
	if (isStandaloneGameContainer || import.meta.env.DEV) return;
	const dsn = deploymentSetting('PUBLIC_CRASH_REPORT_DSN');
	if (dsn === '') return;
	try {
		// This SDK version keeps its log records on by itself; it has no switch for them.
		init({ dsn, enabled: true });
	} catch (error) {
		// A malformed DSN must not keep the editor from starting.
		console.error('Could not start crash reports:', error);
	}
}

const logError: HandleClientError = ({ error }) => {
	console.error(error);
};

/** The router's error hook: 4xx errors are only logged, others are reported too (a no-op without a DSN). */
export const reportError: HandleClientError = isStandaloneGameContainer ? logError : handleErrorWithSentry();

type AnyLoad = (...args: never[]) => unknown;

/** Wraps a universal load so its failures are reported; redirects and 4xx errors pass unreported. */
export function wrapLoad<L extends AnyLoad>(load: L): L {
	return isStandaloneGameContainer ? load : wrapLoadWithSentry(load);
}
