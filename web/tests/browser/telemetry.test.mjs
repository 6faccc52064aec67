// Analytics and crash reports against local stand-ins: the deployment's settings are served in
// "_app/env.js" and point both clients at the page's own origin, where the requests are caught.
import assert from 'node:assert/strict';
import { gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { openEditorPage, startEditorSite } from './editor-site.mjs';

let site;
before(async () => {
	site = await startEditorSite();
});
after(async () => {
	await site?.close();
});

const DESKTOP_BROWSER = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36';

function settingsModule(origin) {
	const { host } = new URL(origin);
	const env = {
		PUBLIC_STANDALONE_GAME_CONTAINER: 'FALSE',
		PUBLIC_POSTHOG_HOST: `${origin}/ingest`,
		PUBLIC_POSTHOG_PROJECT_TOKEN: 'phc_standInTokenStandInTokenStandInTokenStandIn1',
		PUBLIC_ANALYTICS_UI_HOST: '',
		PUBLIC_CRASH_REPORT_DSN: `http://0123456789abcdef0123456789abcdef@${host}/42`,
		PUBLIC_BUILD_TYPE: 'test',
		PUBLIC_MAKER_SITE_ORIGIN: '',
		PUBLIC_COMMUNITY_URL: '',
		PUBLIC_SUPPORT_URL: '',
		PUBLIC_ISSUE_REPORT_URL: ''
	};
	return `export const env=${JSON.stringify(env)}`;
}

/** Analytics batches arrive plain, gzipped or as base64 form data. */
function analyticsEvents(body) {
	let text = body[0] === 0x1f && body[1] === 0x8b ? gunzipSync(body).toString() : body.toString();
	if (text.startsWith('data=')) text = Buffer.from(decodeURIComponent(text.slice(5)), 'base64').toString();
	const parsed = JSON.parse(text);
	return Array.isArray(parsed) ? parsed : parsed.batch ?? [parsed];
}

const envelopeEvents = (body) =>
	body
		.toString()
		.split('\n')
		.filter((line) => line.trim() !== '')
		.map((line) => JSON.parse(line))
		.filter((item) => item.exception !== undefined);

/** A page with the stand-in settings; `analytics` and `reports` collect what the clients send. */
async function configuredPage(t) {
	// The analytics client drops the events of a browser that calls itself headless or automated.
	const opened = await openEditorPage(site, t, { userAgent: DESKTOP_BROWSER });
	await opened.context.addInitScript(() => {
		Object.defineProperty(Navigator.prototype, 'webdriver', { get: () => false });
		Object.defineProperty(Navigator.prototype, 'userAgentData', { get: () => undefined });
	});
	const analytics = [];
	const reports = [];
	await opened.context.route(`${site.origin}/_app/env.js`, (route) =>
		route.fulfill({ contentType: 'text/javascript', body: settingsModule(site.origin) })
	);
	await opened.context.route(`${site.origin}/ingest/**`, async (route) => {
		const body = route.request().postDataBuffer();
		if (body && body.length > 0) {
			try {
				analytics.push(...analyticsEvents(body));
			} catch {
				// configuration requests carry no events
			}
		}
		await route.fulfill({ contentType: 'application/json', body: '{}' });
	});
	await opened.context.route(`${site.origin}/api/42/envelope/**`, async (route) => {
		reports.push(...envelopeEvents(route.request().postDataBuffer() ?? Buffer.alloc(0)));
		await route.fulfill({ status: 200, body: '{}' });
	});
	return { ...opened, analytics, reports };
}

const waitFor = async (check, what) => {
	for (let i = 0; i < 100 && !check(); i++) await new Promise((r) => setTimeout(r, 100));
	assert.ok(check(), what);
};

test('creating a project sends one "project-created" with its name and no app version outside the host', async (t) => {
	const { page, analytics } = await configuredPage(t);
	await page.goto(`${site.origin}/editor`);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.getByRole('button', { name: '+ New project' }).click();
	await page.getByRole('button', { name: 'Create Project' }).click();
	await page.waitForURL(/\/maps\/[^/]+$/);
	const created = () => analytics.filter((event) => event.event === 'project-created');
	await waitFor(() => created().length > 0, 'the event reaches the analytics stand-in');
	await page.waitForTimeout(1000);
	assert.equal(created().length, 1);
	assert.equal(created()[0].properties.name, 'A New Beginning');
	assert.equal(created()[0].properties.app_version, null);
	assert.equal(created()[0].properties.build_type, 'test');
});

test('a navigation failing with status 500 is reported once; a missing route is not', async (t) => {
	const { page, context, reports } = await configuredPage(t);
	await page.goto(`${site.origin}/editor/x/nonsense`);
	await page.getByRole('heading', { name: 'Sorry! There was an error' }).waitFor();
	await page.waitForTimeout(1500);
	assert.deepEqual(reports, [], 'a 404 is not reported');

	await page.getByRole('button', { name: 'Go back home' }).click();
	await page.getByRole('heading', { name: 'All projects' }).waitFor();
	// The next page's code cannot be loaded: the navigation ends on a 500.
	await context.route(`${site.origin}/_app/immutable/nodes/**`, (route) => route.fulfill({ status: 500, body: 'broken' }));
	await page.evaluate(() => {
		const link = document.createElement('a');
		link.href = '/editor/qm_1234abcd_any/settings';
		document.body.append(link);
		link.click();
	});
	await page.getByRole('heading', { name: 'Sorry! There was an error' }).waitFor();
	await waitFor(() => reports.length > 0, 'the failure reaches the crash-report stand-in');
	await page.waitForTimeout(1000);
	assert.equal(reports.length, 1);
	const [exception] = reports[0].exception.values;
	assert.equal(exception.mechanism.type, 'auto.function.sveltekit.handle_error');
	assert.equal(exception.mechanism.handled, false);
});
