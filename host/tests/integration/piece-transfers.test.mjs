// Large files cross the bridge in pieces. Reads give the file as it was when they began; a write
// changes the file only when the last piece is in, a write dropped half-way leaves it as it was, and
// every failure reaches the page.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { bundleForPage } from './bundle.mjs';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();
const projectDir = (name) => join(suite.home, '.local/share/app.quillmere.qmmaker/projects', name);

/**
 * Runs the steps in the page; each step is [command, args, body?], with "WRITE" in args standing for
 * the id of the last write begun. A step with a body sends its args as headers. Results come back in order.
 */
function run(steps) {
	return suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const out = [];
		let write = null;
		const filled = (args) => Object.fromEntries(Object.entries(args).map(([k, v]) => [k, v === 'WRITE' ? write : v]));
		for (const [cmd, args, body] of ${JSON.stringify(steps)}) {
			try {
				const value = body === undefined
					? await b.invoke(cmd, filled(args))
					: await b.invoke(cmd, body, { headers: filled(args), text: true });
				if (cmd === 'plugin:fs|begin_write') write = value;
				out.push({ ok: true });
			} catch (e) { out.push({ ok: false, error: String(e) }); }
		}
		return out;
	`);
}

const piece = (index, body) => ['plugin:fs|append_write', { write: 'WRITE', piece: String(index) }, body];
const finish = (pieces) => ['plugin:fs|finish_write', { write: 'WRITE', pieces }];

test('numbered pieces replace the file in their order, in one step, only once the write is finished', async () => {
	mkdirSync(projectDir('qm_0a1b2c3d_one'), { recursive: true });
	const story = join(projectDir('qm_0a1b2c3d_one'), 'story.json');
	writeFileSync(story, 'old');
	const begin = ['plugin:fs|begin_write', { path: story }];
	const results = await run([begin, piece(1, '"✓"}'), piece(0, '{"é":')]);
	assert.ok(results.every((r) => r.ok), JSON.stringify(results));
	assert.equal(readFileSync(story, 'utf8'), 'old');
	assert.equal(readdirSync(projectDir('qm_0a1b2c3d_one')).length, 2, 'the pieces wait in a temporary file');

	const finished = await run([begin, piece(1, '"✓"}'), piece(0, '{"é":'), finish(2)]);
	assert.ok(finished.every((r) => r.ok), JSON.stringify(finished));
	assert.equal(readFileSync(story, 'utf8'), '{"é":"✓"}');
});

test('an aborted, short or broken write leaves the file and no temporary; unknown writes and forbidden paths fail', async () => {
	mkdirSync(projectDir('qm_0a1b2c3d_two'), { recursive: true });
	const story = join(projectDir('qm_0a1b2c3d_two'), 'story.json');
	writeFileSync(story, 'kept');
	const begin = ['plugin:fs|begin_write', { path: story }];
	const results = await run([
		begin,
		piece(0, 'half'),
		['plugin:fs|abort_write', { write: 'WRITE' }],
		piece(1, 'more'),
		finish(2),
		['plugin:fs|append_write', { write: '12345', piece: '0' }, 'x'],
		['plugin:fs|finish_write', { write: 'nope', pieces: 1 }],
		['plugin:fs|begin_write', { path: '/etc/passwd' }],
		['plugin:fs|begin_write', { path: join(projectDir('qm_0a1b2c3d_two'), 'missing', 'story.json') }],
		begin,
		piece(0, 'one'),
		piece(2, 'three'),
		finish(3),
		begin,
		piece(0, 'one'),
		piece(0, 'again'),
		['plugin:fs|abort_write', { write: 'WRITE' }],
		begin,
		['plugin:fs|append_write', { write: 'WRITE' }, 'numberless'],
		['plugin:fs|append_write', { write: 'WRITE', piece: '-1' }, 'negative'],
		['plugin:fs|abort_write', { write: 'WRITE' }]
	]);
	const failed = (i) => assert.equal(results[i].ok, false, `step ${i}: ${JSON.stringify(results[i])}`);
	assert.deepEqual(results.slice(0, 3).map((r) => r.ok), [true, true, true]);
	for (const i of [3, 4, 5, 6, 7, 8, 12, 15, 18, 19]) failed(i);
	assert.match(results[3].error, /no write ".*" is under way/);
	assert.match(results[7].error, /forbidden path/);
	assert.match(results[8].error, /failed to write .*No such file or directory/);
	assert.match(results[12].error, /3 pieces were announced, 2 came/);
	assert.match(results[15].error, /piece 0 of the write came twice/);
	assert.match(results[18].error, /header "piece" is missing/);
	assert.match(results[19].error, /header "piece" must be a piece number/);
	assert.equal(readFileSync(story, 'utf8'), 'kept');
	assert.deepEqual(readdirSync(projectDir('qm_0a1b2c3d_two')), ['story.json']);
});

test('the page reads files of any size whole, in pieces, as they are on disk', async () => {
	const code = await bundleForPage({ host: 'lib/host/services.ts' }, 'qmFiles');
	await suite.host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);
	mkdirSync(projectDir('reads'), { recursive: true });
	const MiB = 1024 * 1024;
	const sha = `const sha = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (v) => v.toString(16).padStart(2, '0')).join('');`;
	for (const size of [0, 1, 2 * MiB - 1, 2 * MiB, 2 * MiB + 1, 9 * MiB + 3]) {
		const path = join(projectDir('reads'), `file-${size}.bin`);
		const bytes = Buffer.alloc(size);
		for (let i = 0; i < size; i++) bytes[i] = (i * 31 + (i >>> 12)) & 255;
		writeFileSync(path, bytes);
		const digest = await suite.host.evaluate(`${sha} return sha(await window.qmFiles.host.readFile(${JSON.stringify(path)}));`);
		assert.equal(digest, createHash('sha256').update(bytes).digest('hex'), `${size} bytes`);
	}
	const text = join(projectDir('reads'), 'story.json');
	const story = '\ufeff' + '{"name":"Ünïcode ✓ 𝄞"}'.repeat(200000);
	writeFileSync(text, story);
	assert.equal(await suite.host.evaluate(`return window.qmFiles.host.readTextFile(${JSON.stringify(text)});`), story.slice(1));
	writeFileSync(text, Buffer.from([0xef, 0xbb, 0xbf, 0x41, 0xff, 0x42]));
	assert.equal(await suite.host.evaluate(`return window.qmFiles.host.readTextFile(${JSON.stringify(text)});`), 'A\ufffdB');
});

/** Files of 0 B to 5 MB, each with bytes of its own; their SHA-256 digests by path. */
function manyFiles(folder, count) {
	mkdirSync(folder, { recursive: true });
	const digests = {};
	for (let i = 0; i < count; i++) {
		const size = Math.round((i / (count - 1)) * 5 * 1024 * 1024) - (i % 3);
		const bytes = Buffer.alloc(Math.max(0, size));
		for (let at = 0; at < bytes.length; at += 4096) bytes.writeUInt32LE(i * 7919 + at, at);
		const path = join(folder, `file ${i}.bin`);
		writeFileSync(path, bytes);
		digests[path] = createHash('sha256').update(bytes).digest('hex');
	}
	return digests;
}

test('64 reads started at once through the page all give their exact bytes', async () => {
	const code = await bundleForPage({ host: 'lib/host/services.ts' }, 'qmFiles');
	await suite.host.evaluate(`(0, eval)(${JSON.stringify(code)}); return true;`);
	const digests = manyFiles(projectDir('many reads'), 64);
	const got = await suite.host.evaluate(`
		const sha = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (v) => v.toString(16).padStart(2, '0')).join('');
		const paths = ${JSON.stringify(Object.keys(digests))};
		const all = await Promise.all(paths.map(async (path) => [path, await sha(await window.qmFiles.host.readFile(path))]));
		return Object.fromEntries(all);
	`);
	assert.deepEqual(got, digests);
});

test('the host holds no read still being taken for another: past its bound it answers "busy:" and keeps every read it began', async () => {
	const digests = manyFiles(projectDir('raw reads'), 64);
	const outcome = await suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const sha = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (v) => v.toString(16).padStart(2, '0')).join('');
		const paths = ${JSON.stringify(Object.keys(digests))};
		const begun = await Promise.all(paths.map((path) => b.invoke('plugin:fs|begin_read', { path }).then((r) => ({ path, r }), (e) => ({ path, e: String(e) }))));
		const refusals = begun.filter((x) => x.e).map((x) => x.e);
		const digests = {};
		// The pieces are taken only after every read began, in the reverse order of their beginning.
		for (const { path, r } of begun.filter((x) => x.r).reverse()) {
			const bytes = new Uint8Array(r.size);
			for (let i = 0; i < r.pieces; i++) bytes.set(await b.invokeBytes('plugin:fs|read_piece', { read: r.read, index: i }), i * r.pieceSize);
			digests[path] = await sha(bytes);
		}
		return { refusals, digests };
	`);
	assert.ok(outcome.refusals.length > 0, 'more than the host holds was asked for at once');
	for (const refusal of outcome.refusals) assert.match(refusal, /^busy: /);
	assert.ok(Object.keys(outcome.digests).length > 8, JSON.stringify(Object.keys(outcome.digests)));
	for (const [path, digest] of Object.entries(outcome.digests)) assert.equal(digest, digests[path], path);
});
