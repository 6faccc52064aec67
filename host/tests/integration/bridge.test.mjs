import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { appVersion } from './host-process.mjs';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();

test('a 5 MB binary write_file / read_file round trip is byte-exact', async () => {
	const result = await suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const bytes = new Uint8Array(5 * 1024 * 1024);
		let x = 12345;
		for (let i = 0; i < bytes.length; i++) { x = (Math.imul(x, 1103515245) + 12345) >>> 0; bytes[i] = x >>> 24; }
		const dir = await b.invoke('plugin:path|resolve_directory', { directory: 'AppLocalData' });
		const path = await b.invoke('plugin:path|join', { paths: [dir, 'projects', 'round trip.bin'] });
		await b.invoke('plugin:fs|mkdir', { path: await b.invoke('plugin:path|dirname', { path }), options: { recursive: true } });
		await b.invoke('plugin:fs|write_file', bytes, { headers: { path: encodeURIComponent(path), options: '{}' } });
		const back = new Uint8Array(await b.invoke('plugin:fs|read_file', { path, options: {} }));
		const same = back.length === bytes.length && back.every((v, i) => v === bytes[i]);
		const digest = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (v) => v.toString(16).padStart(2, '0')).join('');
		return { dir, path, same, digest };
	`);
	assert.equal(result.dir, join(suite.home, '.local/share/app.quillmere.qmmaker'));
	assert.equal(result.same, true);
	const onDisk = readFileSync(result.path);
	assert.equal(onDisk.length, 5 * 1024 * 1024);
	assert.equal(createHash('sha256').update(onDisk).digest('hex'), result.digest);
});

test('request bodies arrive whole whatever their size against the pieces the host reads', async () => {
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/bodies');
	mkdirSync(dir, { recursive: true });
	const MiB = 1024 * 1024;
	for (const size of [0, 1, 64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1, 4 * MiB - 1, 4 * MiB, 4 * MiB + 1, 9 * MiB]) {
		const path = join(dir, `body-${size}.bin`);
		const digest = await suite.host.evaluate(`
			const bytes = new Uint8Array(${size});
			for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31 + (i >>> 12)) & 255;
			await window.__QM_BRIDGE__.invoke('plugin:fs|write_file', bytes, { headers: { path: encodeURIComponent(${JSON.stringify(path)}), options: '{}' } });
			return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (v) => v.toString(16).padStart(2, '0')).join('');
		`);
		assert.equal(createHash('sha256').update(readFileSync(path)).digest('hex'), digest, `${size} bytes`);
	}
});

test('text files, folders, rename and remove work inside the granted folders', async () => {
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/p1');
	const story = join(dir, 'story.json');
	const text = '{ "storyName": "Ünïcode ✓" }';
	const result = await suite.host.evaluate(`
		const b = window.__QM_BRIDGE__;
		await b.invoke('plugin:fs|mkdir', { path: ${JSON.stringify(join(dir, 'assets'))}, options: { recursive: true } });
		await b.invoke('plugin:fs|write_text_file', new TextEncoder().encode(${JSON.stringify(text)}),
			{ headers: { path: encodeURIComponent(${JSON.stringify(story)}), options: '{}' } });
		const read = new TextDecoder().decode(await b.invoke('plugin:fs|read_text_file', { path: ${JSON.stringify(story)} }));
		const entries = await b.invoke('plugin:fs|read_dir', { path: ${JSON.stringify(dir)} });
		await b.invoke('plugin:fs|rename', { oldPath: ${JSON.stringify(story)}, newPath: ${JSON.stringify(story + '.old')} });
		const moved = [await b.invoke('plugin:fs|exists', { path: ${JSON.stringify(story)} }), await b.invoke('plugin:fs|exists', { path: ${JSON.stringify(story + '.old')} })];
		await b.invoke('plugin:fs|remove', { path: ${JSON.stringify(dir)}, options: { recursive: true } });
		const gone = await b.invoke('plugin:fs|exists', { path: ${JSON.stringify(dir)} });
		return { read, entries: entries.sort((a, c) => a.name.localeCompare(c.name)), moved, gone };
	`);
	assert.equal(result.read, text);
	assert.deepEqual(result.entries, [
		{ name: 'assets', isDirectory: true, isFile: false, isSymlink: false },
		{ name: 'story.json', isDirectory: false, isFile: true, isSymlink: false }
	]);
	assert.deepEqual(result.moved, [false, true]);
	assert.equal(result.gone, false);
});

test('text comes through the text channel in pieces of whole characters, joined as the file; bytes that are not UTF-8 come as null', async () => {
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/texts');
	mkdirSync(dir, { recursive: true });
	const letters = ['a', ' ', '\n', 'é', '✓', '𝄞', '"'];
	const text = (size) => {
		let x = size;
		return Array.from({ length: size }, () => letters[(x = (Math.imul(x, 1103515245) + 12345) >>> 0) % letters.length]).join('');
	};
	const digest = `const digest = async (text) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text))), (v) => v.toString(16).padStart(2, '0')).join('');`;
	// The file may change once its read began: the pieces still make the file as it was then.
	const read = (path, changeTo) =>
		suite.host.evaluate(`
			${digest}
			const b = window.__QM_BRIDGE__;
			const whole = await b.invokeText('plugin:fs|read_text_file', { path: ${JSON.stringify(path)}, options: {} });
			const { read, pieces } = await b.invoke('plugin:fs|begin_read', { path: ${JSON.stringify(path)}, text: true });
			if (read === null) return { whole, read };
			${changeTo === undefined ? '' : `await b.invoke('plugin:fs|write_text_file', ${JSON.stringify(changeTo)}, { headers: { path: encodeURIComponent(${JSON.stringify(path)}) }, text: true });`}
			const parts = await Promise.all(Array.from({ length: pieces }, (_, index) => b.invokeText('plugin:fs|read_piece', { read, index })));
			return { whole: await digest(whole), pieces, joined: await digest(parts.join('')) };
		`);
	const hash = (bytes) => createHash('sha256').update(bytes).digest('hex');
	for (const size of [0, 1, 100, 5 * 1024 * 1024 + 7]) {
		const file = join(dir, `story-${size}.json`);
		writeFileSync(file, text(size));
		const bytes = readFileSync(file);
		const { pieces, ...got } = await read(file, 'changed');
		assert.deepEqual(got, { whole: hash(bytes), joined: hash(bytes) }, `${size} characters`);
		assert.ok(pieces >= Math.ceil(bytes.length / (2 * 1024 * 1024)), `${pieces} pieces of ${bytes.length} bytes`);
	}
	for (const bytes of [[0x41, 0xff, 0x42], [0xc3], [0xed, 0xa0, 0x80]]) {
		const file = join(dir, 'not-utf8.json');
		writeFileSync(file, Buffer.from(bytes));
		assert.deepEqual(await read(file), { whole: null, read: null }, bytes.join(' '));
	}
});

test('bytes come through the text channel exactly, and by fetch where the page cannot decode Base64; errors are the host\'s text', async () => {
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/bytes');
	mkdirSync(dir, { recursive: true });
	const every = Buffer.from(Array.from({ length: 3 * 256 + 1 }, (_, i) => i & 255));
	const cases = [['empty.bin', Buffer.alloc(0)], ['one.bin', Buffer.from([0xff])], ['every.bin', every]];
	for (const [name, bytes] of cases) writeFileSync(join(dir, name), bytes);
	const read = (path, withoutBase64) =>
		suite.host.evaluate(`
			const b = window.__QM_BRIDGE__;
			const decode = Uint8Array.fromBase64;
			if (${withoutBase64}) delete Uint8Array.fromBase64;
			try {
				const { read, pieces } = await b.invoke('plugin:fs|begin_read', { path: ${JSON.stringify(path)} });
				const parts = await Promise.all(Array.from({ length: pieces }, (_, index) => b.invokeBytes('plugin:fs|read_piece', { read, index })));
				return { ok: true, kinds: parts.map((p) => Object.prototype.toString.call(p)), bytes: parts.flatMap((p) => Array.from(p)) };
			} catch (e) {
				return { ok: false, error: e instanceof Error ? e.message : String(e) };
			} finally {
				Uint8Array.fromBase64 = decode;
			}
		`);
	for (const withoutBase64 of [false, true])
		for (const [name, bytes] of cases) {
			const got = await read(join(dir, name), withoutBase64);
			assert.deepEqual(got.bytes, Array.from(bytes), `${name}, without Base64: ${withoutBase64}`);
			assert.ok(got.kinds.every((kind) => kind === '[object Uint8Array]'), got.kinds.join());
		}
	const failure = (cmd, args) =>
		suite.host.evaluate(`
			try { await window.__QM_BRIDGE__.invokeBytes(${JSON.stringify(cmd)}, ${JSON.stringify(args)}); return 'answered'; }
			catch (e) { return String(e); }
		`);
	assert.equal(await failure('plugin:fs|read_piece', { read: '999999', index: 0 }), 'no read "999999" is under way');
	assert.equal(await failure('plugin:fs|read_file', { path: '/etc/hostname', options: {} }), 'forbidden path: /etc/hostname');
	assert.equal(await failure('plugin:app|version', {}), 'plugin:app|version did not answer with bytes');
});

test('the text channel turns away what the bridge would', async () => {
	const post = (message) =>
		suite.host.evaluate(`
			try { return { ok: true, value: await window.webkit.messageHandlers.qmText.postMessage(${message}) }; }
			catch (e) { return { ok: false, error: e instanceof Error ? e.message : String(e) }; }
		`);
	const forbidden = { ok: false, error: 'Forbidden' };
	assert.deepEqual(await post(`JSON.stringify({ token: 'guess', cmd: 'plugin:fs|read_text_file', args: { path: '/etc/hostname' } })`), forbidden);
	assert.deepEqual(await post(`{ cmd: 'plugin:fs|read_text_file' }`), forbidden);
	assert.deepEqual(await post(`'not json'`), forbidden);
	const text = (cmd, args) =>
		suite.host.evaluate(`
			try { return { ok: true, value: await window.__QM_BRIDGE__.invokeText(${JSON.stringify(cmd)}, ${JSON.stringify(args)}) }; }
			catch (e) { return { ok: false, error: String(e) }; }
		`);
	assert.deepEqual(await text('plugin:fs|read_text_file', { path: '/etc/hostname', options: {} }), { ok: false, error: 'forbidden path: /etc/hostname' });
	assert.deepEqual(await text('plugin:fs|watch', { paths: ['/tmp'] }), { ok: false, error: 'Command plugin:fs|watch not allowed by ACL' });
	assert.deepEqual(await text('plugin:app|version', {}), { ok: true, value: appVersion });
});

test('copy_file copies the exact bytes over any earlier file, and refuses what a read or write would', async () => {
	const dir = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/copies');
	mkdirSync(dir, { recursive: true });
	const source = join(dir, 'story.json');
	const target = join(dir, 'story.backup-schema-v0.json');
	const bytes = Buffer.from([0x7b, 0xff, 0xfe, 0xc3, 0x28, 0x00, 0x7d]);
	writeFileSync(source, bytes);
	writeFileSync(target, 'an older, longer backup');
	const copy = (fromPath, toPath) => suite.host.call('plugin:fs|copy_file', { fromPath, toPath, options: {} });
	assert.deepEqual(await copy(source, target), { ok: true, value: null });
	assert.deepEqual(readFileSync(target), bytes);
	assert.deepEqual(readdirSync(dir).sort(), ['story.backup-schema-v0.json', 'story.json']);

	const outside = `/tmp/qm-copy-${process.pid}.json`;
	const cases = [
		[source, outside, `forbidden path: ${outside}`],
		['/etc/hostname', join(dir, 'hostname'), 'forbidden path: /etc/hostname'],
		[join(dir, 'missing.json'), join(dir, 'copy.json'), `failed to read ${join(dir, 'missing.json')}: No such file or directory`],
		[source, join(dir, 'gone', 'copy.json'), `failed to write ${join(dir, 'gone', 'copy.json')}: No such file or directory`]
	];
	for (const [from, to, error] of cases) assert.deepEqual(await copy(from, to), { ok: false, error }, `${from} -> ${to}`);
	assert.equal(existsSync(outside), false);
	assert.deepEqual(readdirSync(dir).sort(), ['story.backup-schema-v0.json', 'story.json']);
	assert.deepEqual(
		await suite.host.call('plugin:fs|copy_file', { fromPath: source }),
		{ ok: false, error: 'plugin:fs|copy_file: argument "toPath" is missing' }
	);
});

test('a text body is written as UTF-8, a lone surrogate as U+FFFD, as TextEncoder gives it', async () => {
	const file = join(suite.home, '.local/share/app.quillmere.qmmaker/projects/text-body.json');
	const text = '{ "storyName": "Ünïcode ✓ \ud800 end" }';
	await suite.host.evaluate(`
		await window.__QM_BRIDGE__.invoke('plugin:fs|write_text_file', ${JSON.stringify(text)},
			{ headers: { path: encodeURIComponent(${JSON.stringify(file)}), options: '{}' }, text: true });
		return true;
	`);
	assert.deepEqual(readFileSync(file), Buffer.from(new TextEncoder().encode(text)));
	assert.equal(readFileSync(file, 'utf8'), '{ "storyName": "Ünïcode ✓ \ufffd end" }');
});

test('paths outside the scopes are refused and nothing changes', async () => {
	const outside = `/tmp/qm-outside-${process.pid}.txt`;
	const link = join(suite.home, 'etc-link');
	symlinkSync('/etc', link);
	const cases = [
		['plugin:fs|read_text_file', { path: '/etc/hostname' }, '/etc/hostname'],
		['plugin:fs|read_text_file', { path: `${suite.home}/../../etc/hostname` }, `${suite.home}/../../etc/hostname`],
		['plugin:fs|read_text_file', { path: `${link}/hostname` }, `${link}/hostname`],
		['plugin:fs|read_text_file', { path: 'relative/story.json' }, 'relative/story.json'],
		['plugin:fs|remove', { path: '/tmp', options: { recursive: true } }, '/tmp'],
		['plugin:fs|mkdir', { path: outside, options: { recursive: true } }, outside]
	];
	for (const [command, args, shown] of cases) {
		assert.deepEqual(await suite.host.call(command, args), { ok: false, error: `forbidden path: ${shown}` }, command);
	}
	const write = await suite.host.evaluate(`
		try {
			await window.__QM_BRIDGE__.invoke('plugin:fs|write_text_file', new TextEncoder().encode('x'),
				{ headers: { path: encodeURIComponent(${JSON.stringify(outside)}), options: '{}' } });
			return 'written';
		} catch (e) { return String(e); }
	`);
	assert.equal(write, `forbidden path: ${outside}`);
	assert.equal(existsSync(outside), false);
	assert.equal(existsSync('/tmp'), true);

	const inHome = join(suite.home, 'Documents');
	mkdirSync(inHome);
	assert.deepEqual(await suite.host.call('plugin:fs|exists', { path: `${inHome}/` }), { ok: true, value: true });
	assert.deepEqual(await suite.host.call('plugin:fs|exists', { path: suite.home }), { ok: true, value: true });
	assert.deepEqual(await suite.host.call('plugin:opener|open_path', { path: '/etc', with: null }), {
		ok: false,
		error: 'Not allowed to open path /etc'
	});
	assert.equal((await suite.host.call('plugin:opener|open_path', { path: inHome, with: '/bin/sh' })).ok, false);
});

test('commands outside the permission set are refused with the host texts', async () => {
	const cases = [
		['plugin:opener|open_url', { url: 'https://example.com' }, 'Command plugin:opener|open_url not allowed by ACL'],
		['plugin:fs|watch', { paths: ['/tmp'] }, 'Command plugin:fs|watch not allowed by ACL'],
		['plugin:tray|new', {}, 'plugin tray not found'],
		['no_such_command', {}, 'Command no_such_command not found'],
		['plugin:shell|open', { path: 'file:///etc/passwd' }, 'Not allowed to open file:///etc/passwd']
	];
	for (const [command, args, error] of cases) assert.deepEqual(await suite.host.call(command, args), { ok: false, error }, command);
	assert.deepEqual(await suite.host.call('plugin:app|version'), { ok: true, value: appVersion });
	// Only the packaging build names a package kind.
	assert.deepEqual(await suite.host.call('plugin:app|bundle_type'), { ok: true, value: null });
	assert.deepEqual(await suite.host.call('take_pending_qmpack_paths'), { ok: true, value: [] });
});

test('only the injected bridge can call: a request without its token is refused', async () => {
	const status = await suite.host.evaluate(`
		const r = await fetch(location.origin + '/__qm_ipc__/take_pending_qmpack_paths', { method: 'POST', body: '{}' });
		return r.status;
	`);
	assert.equal(status, 403);
});

test('a path chosen in the save dialog can be written even outside the home folder', async (t) => {
	const chosen = `/tmp/qm-export-${process.pid}.zip`;
	t.after(() => rmSync(chosen, { force: true }));
	const ask = (title) => `return await window.__QM_BRIDGE__.invoke('plugin:dialog|save',
		{ options: { title: ${JSON.stringify(title)}, defaultPath: 'game.zip', filters: [{ name: 'ZIP Archive', extensions: ['zip'] }] } });`;

	const cancelled = suite.host.evaluate(ask('Export Game'));
	suite.host.answerDialog(null);
	assert.equal(await cancelled, null);

	const answered = suite.host.evaluate(ask('Export Game'));
	suite.host.answerDialog(chosen);
	assert.equal(await answered, chosen);
	const write = await suite.host.evaluate(`
		await window.__QM_BRIDGE__.invoke('plugin:fs|write_file', new Uint8Array([80, 75, 5, 6]),
			{ headers: { path: encodeURIComponent(${JSON.stringify(chosen)}), options: '{}' } });
		return 'written';
	`);
	assert.equal(write, 'written');
	assert.deepEqual([...readFileSync(chosen)], [80, 75, 5, 6]);
});
