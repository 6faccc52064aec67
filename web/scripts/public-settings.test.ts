import { describe, expect, it } from 'vitest';
import { allowedBuildEnv, unexpectedSettings } from './public-settings.mjs';

describe('public settings allow-list', () => {
	it('passes the listed settings and every other variable, and drops other public ones', () => {
		const env = { PATH: '/bin', PUBLIC_SUPPORT_URL: 'https://s', PUBLIC_SECRET_KEY: 'x', PUBLIC_ASSET_PACK_STARTER_BASE_URL: 'y' };
		expect(allowedBuildEnv(env)).toEqual({ PATH: '/bin', PUBLIC_SUPPORT_URL: 'https://s', PUBLIC_ASSET_PACK_STARTER_BASE_URL: 'y' });
	});

	it('names the keys of an emitted module that are not listed', () => {
		expect(unexpectedSettings({ PUBLIC_BUILD_TYPE: '', PUBLIC_EXTRA: '' })).toEqual(['PUBLIC_EXTRA']);
	});
});
