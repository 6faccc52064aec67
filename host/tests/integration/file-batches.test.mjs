// Many files written in one call: each replaced in one step, every path checked before the first
// is written, and a list that does not match the body refused whole.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();
const assetsDir = (name) => join(suite.home, '.local/share/app.quillmere.qmmaker/projects', name, 'assets');

/** Sends one batch from the page: `files` are [path, text] pairs, `list` overrides the header's list. */
function writeFiles(files, list) {
	return suite.host.evaluate(`
		const files = ${JSON.stringify(files)}.map(([path, text]) => [path, new TextEncoder().encode(text)]);
		const body = new Uint8Array(files.reduce((sum, [, bytes]) => sum + bytes.length, 0));
		let offset = 0;
		for (const [, bytes] of files) { body.set(bytes, offset); offset += bytes.length; }
		const list = ${JSON.stringify(list ?? null)} ?? files.map(([path, bytes]) => ({ path, size: bytes.length }));
		try {
			await window.__QM_BRIDGE__.invoke('plugin:fs|write_files', body, { headers: { files: encodeURIComponent(JSON.stringify(list)) } });
			return { ok: true };
		} catch (e) { return { ok: false, error: String(e) }; }
	`);
}

test('writes every file of the batch, replacing one that was there', async () => {
	const dir = assetsDir('qm_0a1b2c3d_one');
	mkdirSync(dir, { recursive: true });
	writeFileSync(join(dir, 'b.png'), 'old');
	const result = await writeFiles([[join(dir, 'a-é.png'), 'first'], [join(dir, 'empty.txt'), ''], [join(dir, 'b.png'), 'second ✓']]);
	assert.deepEqual(result, { ok: true });
	assert.deepEqual(readdirSync(dir).sort(), ['a-é.png', 'b.png', 'empty.txt']);
	assert.equal(readFileSync(join(dir, 'a-é.png'), 'utf8'), 'first');
	assert.equal(readFileSync(join(dir, 'b.png'), 'utf8'), 'second ✓');
	assert.equal(readFileSync(join(dir, 'empty.txt'), 'utf8'), '');
});

test('a forbidden path or a list that does not match the body writes nothing', async () => {
	const dir = assetsDir('qm_0a1b2c3d_two');
	mkdirSync(dir, { recursive: true });
	const forbidden = await writeFiles([[join(dir, 'a.png'), 'a'], ['/etc/qm-batch-test', 'b']]);
	assert.deepEqual(forbidden, { ok: false, error: 'forbidden path: /etc/qm-batch-test' });
	const short = await writeFiles([[join(dir, 'a.png'), 'abc']], [{ path: join(dir, 'a.png'), size: 2 }]);
	assert.deepEqual(short, { ok: false, error: 'plugin:fs|write_files: the sizes add up to less than the body' });
	const notAList = await writeFiles([[join(dir, 'a.png'), 'abc']], { path: join(dir, 'a.png'), size: 3 });
	assert.deepEqual(notAList, { ok: false, error: 'plugin:fs|write_files: the file list must be a JSON list' });
	assert.deepEqual(readdirSync(dir), []);
});

test('a file that cannot be written ends the batch, keeping the ones before it', async () => {
	const dir = assetsDir('qm_0a1b2c3d_three');
	mkdirSync(dir, { recursive: true });
	const missing = join(dir, 'missing', 'b.png');
	const result = await writeFiles([[join(dir, 'a.png'), 'a'], [missing, 'b'], [join(dir, 'c.png'), 'c']]);
	assert.equal(result.ok, false);
	assert.match(result.error, /^failed to write .*missing\/b\.png: No such file or directory$/);
	assert.deepEqual(readdirSync(dir).sort(), ['a.png']);
});
