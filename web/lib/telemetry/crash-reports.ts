// Crash reports go to the deployment's crash-report service. Its SDK is large and most deployments
// configure none, so it is fetched only when a DSN is given, and start-up never waits for it: errors
// met while it loads are reported once it has. The player build carries none of it, which the
// constant build check below lets the bundler drop.
import { isHttpError, isRedirect, type HandleClientError } from '@sveltejs/kit';
import { deploymentSetting } from '$lib/deployment';
import { isStandaloneGameContainer } from '$lib/settings';

type Sdk = typeof import('@sentry/sveltekit');

interface Reporter {
	capture: Sdk['captureException'];
	handleError: HandleClientError;
}

type Mechanism =
	| 'auto.function.sveltekit.load'
	| 'auto.browser.global_handlers.onerror'
	| 'auto.browser.global_handlers.onunhandledrejection';

/** The started SDK once loaded (null if it could not start); null itself without a DSN. */
let reporter: Promise<Reporter | null> | null = null;

// A page stuck in an error loop while the SDK loads must not pile up reports.
const EARLY_ERRORS_KEPT = 20;

/** Starts the SDK when the deployment gives a DSN; a development build never reports. */
export function initCrashReports(): void {
	if (isStandaloneGameContainer || import.meta.env.DEV) return;
	const dsn = deploymentSetting('PUBLIC_CRASH_REPORT_DSN');
	if (dsn === '') return;
	// The SDK catches uncaught errors itself once started; until then they are kept for it.
	const early: [unknown, Mechanism][] = [];
	const keep = (error: unknown, mechanism: Mechanism) => {
		if (early.length < EARLY_ERRORS_KEPT) early.push([error, mechanism]);
	};
	const onError = (event: ErrorEvent) => keep(event.error ?? event.message, 'auto.browser.global_handlers.onerror');
	const onRejection = (event: PromiseRejectionEvent) => keep(event.reason, 'auto.browser.global_handlers.onunhandledrejection');
	addEventListener('error', onError);
	addEventListener('unhandledrejection', onRejection);
	reporter = import('@sentry/sveltekit')
		.then((sdk) => {
			// Within one turn, so no uncaught error is both kept and caught by the SDK.
			removeEventListener('error', onError);
			removeEventListener('unhandledrejection', onRejection);
			sdk.init({ dsn, enabled: true });
			const started: Reporter = { capture: sdk.captureException, handleError: sdk.handleErrorWithSentry() };
			for (const [error, mechanism] of early) capture(started, error, mechanism);
			return started;
		})
		.catch((error: unknown) => {
			removeEventListener('error', onError);
			removeEventListener('unhandledrejection', onRejection);
			// A malformed DSN or a failed fetch must not keep the editor from starting.
			console.error('Could not start crash reports:', error);
			return null;
		});
}

function capture(started: Reporter, error: unknown, type: Mechanism): void {
	started.capture(error, { mechanism: { type, handled: false } });
}

const logError: HandleClientError = ({ error }) => {
	console.error(error);
};

/** The router's error hook: 4xx errors are only logged, others are reported too once the SDK is there. */
export const reportError: HandleClientError = (input) => {
	if (reporter === null) return logError(input);
	void reporter.then((started) => (started ? started.handleError(input) : logError(input)));
};

/** Redirects and 4xx errors are how loads steer the router, not failures. */
const isFailure = (error: unknown) => !isRedirect(error) && !(isHttpError(error) && error.status < 500);

function reportLoadError(error: unknown): never {
	if (reporter !== null && isFailure(error)) {
		void reporter.then((started) => started && capture(started, error, 'auto.function.sveltekit.load'));
	}
	throw error;
}

type AnyLoad = (...args: never[]) => unknown;

/** Wraps a universal load so its failures are reported; redirects and 4xx errors pass unreported. */
export function wrapLoad<L extends AnyLoad>(load: L): L {
	if (isStandaloneGameContainer) return load;
	return ((...args: Parameters<L>) => {
		let result: unknown;
		try {
			result = load(...args);
		} catch (error) {
			reportLoadError(error);
		}
		return result instanceof Promise ? result.catch(reportLoadError) : result;
	}) as L;
}
