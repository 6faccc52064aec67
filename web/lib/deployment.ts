// Settings of a deployment, read at run time from "_app/env.js"; all empty in a default build.
import { env } from '$env/dynamic/public';
import { httpUrlOrNull, siteOriginOrNull } from './links';

type DeploymentSetting =
	| 'PUBLIC_POSTHOG_HOST'
	| 'PUBLIC_POSTHOG_PROJECT_TOKEN'
	| 'PUBLIC_ANALYTICS_UI_HOST'
	| 'PUBLIC_CRASH_REPORT_DSN'
	| 'PUBLIC_BUILD_TYPE'
	| 'PUBLIC_MAKER_SITE_ORIGIN'
	| 'PUBLIC_COMMUNITY_URL'
	| 'PUBLIC_SUPPORT_URL'
	| 'PUBLIC_ISSUE_REPORT_URL'
	| 'PUBLIC_ASSET_PACK_STARTER_BASE_URL';

/** The setting's value; empty when the deployment leaves it unset. */
export function deploymentSetting(name: DeploymentSetting): string {
	const value: unknown = env[name];
	return typeof value === 'string' ? value.trim() : '';
}

/** The maker's web site (news, help, blog); null when the deployment has none. */
export const makerSiteOrigin = () => siteOriginOrNull(deploymentSetting('PUBLIC_MAKER_SITE_ORIGIN'));

/** Outside links of the deployment; null when unset, so the link is not rendered. */
export const communityUrl = () => httpUrlOrNull(deploymentSetting('PUBLIC_COMMUNITY_URL'));
export const supportUrl = () => httpUrlOrNull(deploymentSetting('PUBLIC_SUPPORT_URL'));
export const issueReportUrl = () => httpUrlOrNull(deploymentSetting('PUBLIC_ISSUE_REPORT_URL'));
