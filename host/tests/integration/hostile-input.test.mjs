import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { appVersion } from './host-process.mjs';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();

async function assertStillAnswers(why) {
	assert.deepEqual(await suite.host.call('plugin:app|version'), { ok: true, value: appVersion }, why);
}

/** Sends `bytes` to a raw-body command with the given headers; resolves with the outcome text. */
function writeRaw(command, headers, body = 'new Uint8Array([1, 2, 3])') {
	return suite.host.evaluate(`
		try {
			await window.__QM_BRIDGE__.invoke(${JSON.stringify(command)}, ${body}, { headers: ${JSON.stringify(headers)} });
			return 'written';
		} catch (e) { return String(e); }
	`);
}

test('malformed arguments are rejected with the command and the field, and the host keeps answering', async () => {
	const cases = [
		['plugin:process|exit', { code: 'x' }, 'plugin:process|exit: argument "code" must be a whole number within the int range'],
		['plugin:process|exit', { code: 2 ** 40 }, 'plugin:process|exit: argument "code" must be a whole number within the int range'],
		['plugin:dialog|save', { options: { title: 5 } }, 'plugin:dialog|save: argument "options.title" must be text'],
		['plugin:dialog|save', { options: { defaultPath: 7 } }, 'plugin:dialog|save: argument "options.defaultPath" must be text'],
		['plugin:dialog|save', { options: { filters: [1] } }, 'plugin:dialog|save: argument "options.filters[0]" must be an object'],
		['plugin:dialog|save', { options: 'x' }, 'plugin:dialog|save: argument "options" must be an object'],
		['plugin:dialog|save', 'bare string', 'plugin:dialog|save: the arguments must be a JSON object'],
		['plugin:fs|read_file', { path: null }, 'plugin:fs|read_file: argument "path" is missing'],
		['plugin:fs|read_dir', { path: 7 }, 'plugin:fs|read_dir: argument "path" must be text'],
		['plugin:fs|mkdir', { path: `${suite.home}/x`, options: { recursive: 'yes' } }, 'plugin:fs|mkdir: argument "options.recursive" must be true or false'],
		['plugin:path|join', { paths: ['a', 1] }, 'plugin:path|join: argument "paths[1]" must be text'],
		['plugin:event|listen', { event: 'e', handler: 'f' }, 'plugin:event|listen: argument "handler" must be a whole number from 0 to 4294967295'],
		['plugin:fs|write_file', { path: `${suite.home}/x.bin` }, 'plugin:fs|write_file: the file\'s bytes must be the request body']
	];
	for (const [command, args, error] of cases) {
		assert.deepEqual(await suite.host.call(command, args), { ok: false, error }, `${command} ${JSON.stringify(args)}`);
		await assertStillAnswers(command);
	}
	const target = join(suite.home, 'raw.bin');
	const raw = [
		[{ options: '{}' }, 'plugin:fs|write_file: header "path" is missing'],
		[{ path: '%ZZ', options: '{}' }, 'plugin:fs|write_file: header "path" must be a percent-encoded UTF-8 path'],
		[{ path: encodeURIComponent(target), options: '{' }, 'plugin:fs|write_file: header "options" must be a JSON object'],
		[{ path: encodeURIComponent(`${target}\u0000.txt`), options: '{}' }, 'plugin:fs|write_file: header "path" must be a percent-encoded UTF-8 path']
	];
	for (const [headers, error] of raw) {
		assert.equal(await writeRaw('plugin:fs|write_file', headers), error, JSON.stringify(headers));
		await assertStillAnswers(JSON.stringify(headers));
	}
	assert.equal(existsSync(target), false);
});

test('a refused path holding NUL is shown whole, the byte escaped', async () => {
	const path = `${suite.home}/a\u0000b`;
	assert.deepEqual(await suite.host.call('plugin:fs|read_text_file', { path }), { ok: false, error: `forbidden path: ${suite.home}/a\\0b` });
	assert.deepEqual(await suite.host.call('plugin:opener|open_path', { path: `/etc/\u0000x` }), { ok: false, error: 'Not allowed to open path /etc/\\0x' });
});

test('a file name that is not UTF-8 is left out of a listing with one warning line', async () => {
	// Inside a folder of its own, which the project list on the page never lists.
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/listing');
	mkdirSync(dir, { recursive: true });
	const earlier = suite.host.stderr().length;
	writeFileSync(join(dir, 'fine.txt'), '');
	writeFileSync(Buffer.concat([Buffer.from(`${dir}/caf`), Buffer.from([0xe9]), Buffer.from('.txt')]), '');
	assert.equal(readdirSync(dir).length, 2);
	for (let i = 0; i < 2; i++) {
		const listed = await suite.host.call('plugin:fs|read_dir', { path: dir });
		assert.deepEqual(listed, { ok: true, value: [{ name: 'fine.txt', isDirectory: false, isFile: true, isSymlink: false }] });
	}
	const warnings = suite.host.stderr().slice(earlier).split('\n').filter((line) => line.includes('not valid UTF-8'));
	assert.equal(warnings.length, 2, suite.host.stderr());
	assert.match(warnings[0], new RegExp(`^quillmere: ${dir}: left out 1 file name`));
});

test('a link that cannot be followed is refused, and over-long paths are refused at once', async () => {
	// The host's own standard input is a pipe: reading through the link would hang a worker on it.
	const toPipe = join(suite.home, 'to-stdin');
	symlinkSync('/proc/self/fd/0', toPipe);
	const deep = suite.home + '/a'.repeat(20000);
	for (const path of [toPipe, deep]) {
		for (const command of ['plugin:fs|read_file', 'plugin:fs|exists', 'plugin:fs|read_dir'])
			assert.deepEqual(await suite.host.call(command, { path }), { ok: false, error: `forbidden path: ${path}` }, command);
	}
	assert.equal(await writeRaw('plugin:fs|write_file', { path: encodeURIComponent(deep), options: '{}' }), `forbidden path: ${deep}`);
	// Removing the link removes the link itself.
	assert.deepEqual(await suite.host.call('plugin:fs|remove', { path: toPipe }), { ok: true, value: null });
	assert.equal(existsSync(toPipe), false);
	await assertStillAnswers('after the pipe link');
});

test('asset answers stay within the file and their statuses reach the page', async () => {
	const file = join(suite.home, 'big.bin');
	writeFileSync(file, Buffer.alloc(1024 * 1024, 7));
	const result = await suite.host.evaluate(`
		const url = window.__QM_BRIDGE__.convertFileSrc(${JSON.stringify(file)});
		const ranged = await fetch(url, { headers: { Range: 'bytes=' + Array(100).fill('0-').join(',') } });
		const body = await ranged.arrayBuffer();
		const missing = await fetch(window.__QM_BRIDGE__.convertFileSrc(${JSON.stringify(`${file}.missing`)}));
		const unsatisfiable = await fetch(url, { headers: { Range: 'bytes=2000000-' } });
		return {
			status: ranged.status, size: body.byteLength, range: ranged.headers.get('Content-Range'),
			missing: missing.status, unsatisfiable: unsatisfiable.status, total: unsatisfiable.headers.get('Content-Range')
		};
	`);
	assert.deepEqual(result, {
		status: 206,
		size: 1024 * 1024,
		range: 'bytes 0-1048575/1048576',
		missing: 404,
		unsatisfiable: 416,
		total: 'bytes */1048576'
	});
});
