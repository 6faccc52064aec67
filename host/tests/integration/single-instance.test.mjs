import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { buildDir, homeEnv, startTestHost, tempHome } from './host-process.mjs';

function windowsTitled(title) {
	const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
	return tree.split('\n').filter((line) => line.includes(`"${title}"`)).length;
}

const listenForPacks = `
	const b = window.__QM_BRIDGE__;
	const handler = b.transformCallback((message) =>
		window.webkit.messageHandlers.qmTest.postMessage(JSON.stringify({ kind: 'pack-event', message })));
	return await b.invoke('plugin:event|listen', { event: 'qmpack-open-request', target: { kind: 'Any' }, handler });
`;

test('start-up pack paths are taken once, by the page as it starts', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startTestHost({ env: homeEnv(home), args: ['/tmp/qm-absent-first.qmpack', 'notes.txt'] });
	t.after(() => host.close());
	await host.next('page');
	// Their order and reading are shown by the packs tests, where they reach a project.
	assert.deepEqual(await host.call('take_pending_qmpack_paths'), { ok: true, value: [] });
});

test('a second launch hands its pack paths to the running page and opens no window', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const env = homeEnv(home);
	const host = startTestHost({ env });
	t.after(() => host.close());
	await host.next('page');
	assert.equal(typeof (await host.evaluate(listenForPacks)), 'number');
	assert.equal(windowsTitled('QM Maker'), 1);

	// A pack outside the granted folders becomes readable once it is handed over.
	const outside = `/tmp/qm-handed-${process.pid}.qmpack`;
	writeFileSync(outside, 'PK');
	t.after(() => rmSync(outside, { force: true }));
	assert.equal((await host.call('plugin:fs|exists', { path: outside })).ok, false);
	const packs = [outside, 'relative/two.QMPACK'];
	const second = spawnSync(join(buildDir, 'quillmere'), ['notes.txt', ...packs], { env, encoding: 'utf8', timeout: 30000 });
	assert.equal(second.status, 0, second.stderr);
	const event = await host.next('pack-event');
	assert.deepEqual(event.message.payload, packs);
	assert.equal(event.message.event, 'qmpack-open-request');
	assert.equal(typeof event.message.id, 'number');
	assert.equal(windowsTitled('QM Maker'), 1, 'the later launch created no window');
	assert.deepEqual(await host.call('take_pending_qmpack_paths'), { ok: true, value: [] }, 'nothing is queued');
	assert.deepEqual(await host.call('plugin:fs|exists', { path: outside }), { ok: true, value: true });

	const plain = spawnSync(join(buildDir, 'quillmere'), ['notes.txt'], { env, encoding: 'utf8', timeout: 30000 });
	assert.equal(plain.status, 0, plain.stderr);
	await sleep(1000);
	assert.equal(host.reports.filter((r) => r.kind === 'pack-event').length, 0, 'no event for a launch without packs');
});
