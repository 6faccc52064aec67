// Large files the page writes in pieces: the file changes only when the last piece is in, a write
// dropped half-way leaves it as it was, and every failure reaches the page.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();
const projectDir = (name) => join(suite.home, '.local/share/app.quillmere.qmmaker/projects', name);

/** Runs the steps in the page; each step is [command, args, body?] and the results come back in order. */
function run(steps) {
	return suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const out = [];
		let write = null;
		for (const [cmd, args, body] of ${JSON.stringify(steps)}) {
			try {
				const value = body === undefined
					? await b.invoke(cmd, args === 'WRITE' ? { write } : args)
					: await b.invoke(cmd, body, { headers: { write: args === 'WRITE' ? write : args }, text: true });
				if (cmd === 'plugin:fs|begin_write') write = value;
				out.push({ ok: true });
			} catch (e) { out.push({ ok: false, error: String(e) }); }
		}
		return out;
	`);
}

test('pieces replace the file in one step, only once the write is finished', async () => {
	mkdirSync(projectDir('qm_0a1b2c3d_one'), { recursive: true });
	const story = join(projectDir('qm_0a1b2c3d_one'), 'story.json');
	writeFileSync(story, 'old');
	const begin = ['plugin:fs|begin_write', { path: story }];
	const results = await run([begin, ['plugin:fs|append_write', 'WRITE', '{"é":'], ['plugin:fs|append_write', 'WRITE', '"✓"}']]);
	assert.ok(results.every((r) => r.ok), JSON.stringify(results));
	assert.equal(readFileSync(story, 'utf8'), 'old');
	assert.equal(readdirSync(projectDir('qm_0a1b2c3d_one')).length, 2, 'the pieces wait in a temporary file');

	const finished = await run([begin, ['plugin:fs|append_write', 'WRITE', '{"é":"✓"}'], ['plugin:fs|finish_write', 'WRITE']]);
	assert.ok(finished.every((r) => r.ok), JSON.stringify(finished));
	assert.equal(readFileSync(story, 'utf8'), '{"é":"✓"}');
});

test('an aborted write leaves the file and no temporary; unknown or finished writes and forbidden paths fail', async () => {
	mkdirSync(projectDir('qm_0a1b2c3d_two'), { recursive: true });
	const story = join(projectDir('qm_0a1b2c3d_two'), 'story.json');
	writeFileSync(story, 'kept');
	const results = await run([
		['plugin:fs|begin_write', { path: story }],
		['plugin:fs|append_write', 'WRITE', 'half'],
		['plugin:fs|abort_write', 'WRITE'],
		['plugin:fs|append_write', 'WRITE', 'more'],
		['plugin:fs|finish_write', 'WRITE'],
		['plugin:fs|append_write', '12345', 'x'],
		['plugin:fs|finish_write', { write: 'nope' }],
		['plugin:fs|begin_write', { path: '/etc/passwd' }],
		['plugin:fs|begin_write', { path: join(projectDir('qm_0a1b2c3d_two'), 'missing', 'story.json') }]
	]);
	assert.deepEqual(results.slice(0, 3).map((r) => r.ok), [true, true, true]);
	for (const r of results.slice(3)) assert.equal(r.ok, false, JSON.stringify(results));
	assert.match(results[3].error, /no write ".*" is under way/);
	assert.match(results[7].error, /forbidden path/);
	assert.match(results[8].error, /failed to write .*No such file or directory/);
	assert.equal(readFileSync(story, 'utf8'), 'kept');
	assert.deepEqual(readdirSync(projectDir('qm_0a1b2c3d_two')), ['story.json']);
});
