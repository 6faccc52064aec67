import { error as httpError, redirect } from '@sveltejs/kit';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const settings = vi.hoisted(() => ({ env: {} as Record<string, string> }));
vi.mock('$env/dynamic/public', () => settings);

// The SDK stand-in counts its loads and arrives only when the test lets it.
const sdk = vi.hoisted(() => ({
	loads: 0,
	gate: Promise.resolve(),
	arrive: () => {},
	init: vi.fn(),
	captureException: vi.fn(),
	handleErrorWithSentry: vi.fn()
}));
vi.mock('@sentry/sveltekit', async () => {
	sdk.loads++;
	await sdk.gate;
	return { init: sdk.init, captureException: sdk.captureException, handleErrorWithSentry: sdk.handleErrorWithSentry };
});

const DSN = 'https://0123456789abcdef@reports.example/42';
const page = new EventTarget();
const sdkErrorHook = vi.fn();

beforeEach(() => {
	vi.resetModules();
	vi.stubEnv('DEV', false);
	vi.stubGlobal('addEventListener', page.addEventListener.bind(page));
	vi.stubGlobal('removeEventListener', page.removeEventListener.bind(page));
	vi.spyOn(console, 'error').mockImplementation(() => {});
	sdk.handleErrorWithSentry.mockReturnValue(sdkErrorHook);
	sdk.gate = new Promise((resolve) => (sdk.arrive = resolve));
});
afterEach(() => {
	settings.env = {};
	vi.unstubAllEnvs();
	vi.unstubAllGlobals();
	vi.clearAllMocks();
	sdk.loads = 0;
});

const loadFailing = (thrown: unknown) => () => {
	throw thrown;
};
const errorInput = (error: unknown) => ({ error, event: {} as never, status: 500, message: 'Internal Error' });
function caught(run: () => unknown): unknown {
	try {
		run();
	} catch (error) {
		return error;
	}
	throw new Error('nothing was thrown');
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('crash reports without a DSN', () => {
	it('never load the SDK; errors are only logged and loads behave as unwrapped', async () => {
		const { initCrashReports, reportError, wrapLoad } = await import('./crash-reports');
		initCrashReports();
		const failure = new Error('load broke');
		expect(() => wrapLoad(loadFailing(failure))()).toThrow(failure);
		expect(wrapLoad((n: number) => n * 2)(21)).toBe(42);
		await reportError(errorInput(failure));
		sdk.arrive();
		await settle();
		expect(sdk.loads).toBe(0);
		expect(console.error).toHaveBeenCalledWith(failure);
		expect(sdk.captureException).not.toHaveBeenCalled();
	});
});

describe('crash reports with a DSN', () => {
	it('start the SDK and report errors met before it arrived once it has', async () => {
		settings.env = { PUBLIC_CRASH_REPORT_DSN: ` ${DSN} ` };
		const { initCrashReports, reportError, wrapLoad } = await import('./crash-reports');
		initCrashReports();

		const loadError = new Error('load broke');
		expect(() => wrapLoad(loadFailing(loadError))()).toThrow(loadError);
		const asyncError = new Error('async load broke');
		await expect(wrapLoad(async () => Promise.reject(asyncError))()).rejects.toBe(asyncError);
		const uncaught = new Error('uncaught');
		page.dispatchEvent(Object.assign(new Event('error'), { error: uncaught }));
		page.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: 'rejected' }));
		const hookInput = errorInput(new Error('navigation broke'));
		await reportError(hookInput);
		expect(sdk.init).not.toHaveBeenCalled();

		sdk.arrive();
		await settle();
		expect(sdk.loads).toBe(1);
		expect(sdk.init).toHaveBeenCalledExactlyOnceWith({ dsn: DSN, enabled: true });
		const captured = sdk.captureException.mock.calls.map(([error, hint]) => [error, hint.mechanism]);
		expect(captured).toEqual(
			expect.arrayContaining([
				[loadError, { type: 'auto.function.sveltekit.load', handled: false }],
				[asyncError, { type: 'auto.function.sveltekit.load', handled: false }],
				[uncaught, { type: 'auto.browser.global_handlers.onerror', handled: false }],
				['rejected', { type: 'auto.browser.global_handlers.onunhandledrejection', handled: false }]
			])
		);
		expect(captured).toHaveLength(4);
		expect(sdkErrorHook).toHaveBeenCalledExactlyOnceWith(hookInput);

		// Started, the SDK catches uncaught errors itself: none is reported twice.
		page.dispatchEvent(Object.assign(new Event('error'), { error: new Error('later') }));
		await settle();
		expect(sdk.captureException).toHaveBeenCalledTimes(4);
	});

	it.each([
		['a redirect', 0, () => redirect(303, '/editor')],
		['a 404', 0, () => httpError(404, 'Not found')],
		['a 503', 1, () => httpError(503, 'Unavailable')],
		[
			'a plain error',
			1,
			() => {
				throw new Error('broke');
			}
		]
	])('%s thrown by a load is rethrown unchanged and reported %i times', async (_, reports, fail) => {
		settings.env = { PUBLIC_CRASH_REPORT_DSN: DSN };
		sdk.arrive();
		const { initCrashReports, wrapLoad } = await import('./crash-reports');
		initCrashReports();
		const thrown = caught(fail);
		expect(caught(wrapLoad(loadFailing(thrown)))).toBe(thrown);
		await settle();
		expect(sdk.captureException).toHaveBeenCalledTimes(reports);
	});

	it('a DSN the SDK refuses leaves errors logged and the editor running', async () => {
		settings.env = { PUBLIC_CRASH_REPORT_DSN: 'not a dsn' };
		sdk.arrive();
		sdk.init.mockImplementationOnce(() => {
			throw new Error('Invalid Sentry Dsn');
		});
		const { initCrashReports, reportError } = await import('./crash-reports');
		initCrashReports();
		const failure = new Error('navigation broke');
		await reportError(errorInput(failure));
		await settle();
		expect(console.error).toHaveBeenCalledWith('Could not start crash reports:', expect.any(Error));
		expect(console.error).toHaveBeenCalledWith(failure);
		expect(sdkErrorHook).not.toHaveBeenCalled();
	});
});
