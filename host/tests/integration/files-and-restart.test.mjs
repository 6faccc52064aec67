import assert from 'node:assert/strict';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, readlinkSync, renameSync, rmSync, unlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { appVersion, buildDir, homeEnv, startTestHost, tempHome } from './host-process.mjs';

test('writes killed half-way leave temporaries that the next write to the same file removes', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const dir = join(home, '.local/share/app.quillmere.qmmaker/projects/p1');
	mkdirSync(dir, { recursive: true });
	const story = join(dir, 'story.json');
	const leftovers = () => readdirSync(dir).filter((name) => name !== 'story.json');
	const write = (text) => `await window.__QM_BRIDGE__.invoke('plugin:fs|write_text_file', ${text},
		{ headers: { path: encodeURIComponent(${JSON.stringify(story)}), options: '{}' } });`;

	for (let kill = 0; kill < 3; kill++) {
		const host = startTestHost({ env: homeEnv(home) });
		await host.next('page');
		const seen = new Set(leftovers());
		const fresh = () => leftovers().some((name) => !seen.has(name));
		// Writes of 32 MB, one after another, until the process is killed during one of them.
		host.send(JSON.stringify({ eval: 1, js: `const big = new Uint8Array(32 * 1024 * 1024).fill(120); for (;;) { ${write('big')} }` }));
		for (let i = 0; i < 2000 && !fresh(); i++) await sleep(5);
		host.kill();
		await host.exited;
	}
	assert.ok(leftovers().length > 0, 'the killed writes left temporary files');

	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.close());
	await host.next('page');
	await host.evaluate(`${write("new TextEncoder().encode('{}')")} return true;`);
	assert.deepEqual(leftovers(), []);
	assert.equal(readFileSync(story, 'utf8'), '{}');
});

test('restart after the program file was replaced starts the new file; with the file gone it is refused', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const dir = mkdtempSync(join(tmpdir(), 'qm-program-'));
	t.after(() => rmSync(dir, { recursive: true, force: true }));
	const program = join(dir, 'quillmere-test-host');
	const install = () => {
		// As a package update does: a new file renamed over the old one.
		copyFileSync(join(buildDir, 'quillmere-test-host'), `${program}.new`);
		chmodSync(`${program}.new`, 0o755);
		renameSync(`${program}.new`, program);
	};
	install();
	const host = startTestHost({ env: homeEnv(home), program });
	t.after(() => host.kill());
	await host.next('page');

	install();
	assert.match(readlinkSync(`/proc/${host.child.pid}/exe`), / \(deleted\)$/);
	host.call('plugin:process|restart').catch(() => {});
	const again = await host.next('page');
	assert.equal(again.mounted, 'editor-home');
	assert.equal(readlinkSync(`/proc/${host.child.pid}/exe`), program, 'the new program file runs');

	unlinkSync(program);
	assert.deepEqual(await host.call('plugin:process|restart'), {
		ok: false,
		error: `cannot restart: the program file ${program} cannot be started`
	});
	assert.deepEqual(await host.call('plugin:app|version'), { ok: true, value: appVersion });
	host.send('close');
	assert.deepEqual(await host.exited, { code: 0, signal: null });
});
