import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

test('a home folder whose name holds glob characters grants only itself', async (t) => {
	const base = tempHome();
	t.after(base.cleanup);
	const globHome = join(base.home, 'h*me');
	mkdirSync(globHome);
	mkdirSync(join(base.home, 'hOTHERme'));
	const secret = join(base.home, 'hOTHERme', 'secret');
	writeFileSync(secret, 'not yours');
	writeFileSync(join(globHome, 'mine.txt'), 'yours');
	const host = startTestHost({ env: homeEnv(globHome) });
	t.after(() => host.close());
	await host.next('page');
	assert.deepEqual(await host.call('plugin:fs|exists', { path: join(globHome, 'mine.txt') }), { ok: true, value: true });
	assert.deepEqual(await host.call('plugin:fs|read_text_file', { path: secret }), { ok: false, error: `forbidden path: ${secret}` });
	assert.deepEqual(await host.call('plugin:fs|exists', { path: join(base.home, 'hOTHERme') }), {
		ok: false,
		error: `forbidden path: ${join(base.home, 'hOTHERme')}`
	});
});
