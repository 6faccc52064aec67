import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { buildDir, homeEnv, startShippedHost, startTestHost, tempHome, x11Window } from './host-process.mjs';

test('window "main" opens centred at its configured size and serves the editor under the policy', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.kill());

	assert.equal((await host.next('window')).title, 'QM Maker');
	const page = await host.next('page');
	assert.equal(page.mounted, 'editor-home', 'the hashed boot script started the router');
	assert.equal(page.url, 'qm://localhost/editor', '"index.html" is routed as "/", which leads to the editor');
	assert.equal(page.hostFlag, true);
	assert.equal(page.storageApi, true);
	assert.equal(page.unhashedInlineRan, false, 'an inline script without a listed hash must not run');
	assert.ok(
		page.violations.some((v) => v.directive.startsWith('script-src')),
		`a script-src violation is reported: ${JSON.stringify(page.violations)}`
	);

	const win = x11Window('QM Maker');
	assert.deepEqual([win.width, win.height], [1280, 800]);
	assert.deepEqual([win.minWidth, win.minHeight], [1024, 611]);
	assert.equal(win.role, 'main');
	assert.equal(win.x, Math.floor((win.screenWidth - 1280) / 2));
	assert.equal(win.y, Math.floor((win.screenHeight - 800) / 2));

	host.send('close');
	assert.deepEqual(await host.exited, { code: 0, signal: null });
});

test('the page, painted on the processor, still draws WebGL, as the game needs', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const drawn = await host.evaluate(`
		const gl = document.createElement('canvas').getContext('webgl2');
		if (!gl) return null;
		gl.clearColor(0.2, 0.4, 0.6, 1);
		gl.clear(gl.COLOR_BUFFER_BIT);
		const pixel = new Uint8Array(4);
		gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
		return [...pixel];`);
	assert.deepEqual(drawn, [51, 102, 153, 255]);

	host.send('close');
	assert.equal((await host.exited).code, 0);
});

test('the shipped program, given the test hooks as a GTK module only, is driven like the test host', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startShippedHost({ env: homeEnv(home) });
	t.after(() => host.kill());
	assert.equal((await host.next('window')).title, 'QM Maker');
	assert.equal((await host.next('page')).mounted, 'editor-home');
	assert.deepEqual(await host.evaluate('return [location.pathname, window.__QM_HOST__];'), ['/editor', true]);
	// The program measured is the shipped one, which holds no hooks of its own.
	assert.equal(readFileSync(`/proc/${host.child.pid}/cmdline`, 'utf8').split('\0')[0], join(buildDir, 'quillmere'));
	assert.equal(readFileSync(join(buildDir, 'quillmere')).includes('qmTest'), false);
	host.send('close');
	assert.equal((await host.exited).code, 0);
});

test('local storage and IndexedDB persist across runs', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	for (const expected of [1, 2]) {
		const host = startTestHost({ env: homeEnv(home) });
		t.after(() => host.kill());
		const page = await host.next('page');
		assert.deepEqual(page.runs, { local: expected, indexed: expected });
		host.send('close');
		assert.equal((await host.exited).code, 0);
	}
});

test('a start without a display fails with status 101 and one line', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const env = homeEnv(home);
	delete env.DISPLAY;
	delete env.WAYLAND_DISPLAY;
	const result = spawnSync(join(buildDir, 'quillmere'), [], { env, encoding: 'utf8', timeout: 30000 });
	assert.equal(result.status, 101);
	const lines = result.stderr.split('\n').filter((l) => l !== '');
	assert.equal(lines.length, 1, `stderr was:\n${result.stderr}`);
	assert.match(lines[0], /display/);
	assert.equal(result.stdout, '');
});

test('the page can restart the process and end it with a code of its choice', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startTestHost({ env: homeEnv(home), args: ['/tmp/kept.qmpack'] });
	t.after(() => host.kill());
	await host.next('page');
	// The page takes the start-up packs itself; what the restart keeps is the process's arguments.
	const args = () => readFileSync(`/proc/${host.child.pid}/cmdline`, 'utf8').split('\0').filter(Boolean).slice(1);
	assert.deepEqual(args(), ['/tmp/kept.qmpack']);

	host.call('plugin:process|restart').catch(() => {});
	const again = await host.next('page');
	assert.equal(again.mounted, 'editor-home');
	assert.equal(again.runs.local, 2, 'the same user data after the restart');
	assert.deepEqual(args(), ['/tmp/kept.qmpack'], 'the restarted process got the same arguments');

	host.call('plugin:process|exit', { code: 3 }).catch(() => {});
	assert.deepEqual(await host.exited, { code: 3, signal: null });
});
