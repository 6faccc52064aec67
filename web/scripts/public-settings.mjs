// The build-time public settings the front end reads; the build passes only these to the bundler,
// so no other "PUBLIC_" variable of the build environment reaches "_app/env.js".
export const PUBLIC_SETTINGS = Object.freeze([
	'PUBLIC_STANDALONE_GAME_CONTAINER',
	'PUBLIC_POSTHOG_HOST',
	'PUBLIC_POSTHOG_PROJECT_TOKEN',
	'PUBLIC_ANALYTICS_UI_HOST',
	'PUBLIC_CRASH_REPORT_DSN',
	'PUBLIC_BUILD_TYPE',
	'PUBLIC_MAKER_SITE_ORIGIN',
	'PUBLIC_COMMUNITY_URL',
	'PUBLIC_SUPPORT_URL',
	'PUBLIC_ISSUE_REPORT_URL',
	'PUBLIC_ASSET_PACK_STARTER_BASE_URL'
]);

/**
 * The build environment with every "PUBLIC_" variable outside the list removed.
 * @param {Record<string, string | undefined>} env
 */
export function allowedBuildEnv(env) {
	return Object.fromEntries(
		Object.entries(env).filter(([name]) => !name.startsWith('PUBLIC_') || PUBLIC_SETTINGS.includes(name))
	);
}

/**
 * The keys of an emitted settings object that are not on the list.
 * @param {Record<string, unknown>} settings
 */
export const unexpectedSettings = (settings) => Object.keys(settings).filter((name) => !PUBLIC_SETTINGS.includes(name));
