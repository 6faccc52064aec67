// Byte ranges of one file: read back end to end in one answer, or copied by the host into files of
// their own, each checked against the checksum the page saw before it replaces anything.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { crc32, deflateRawSync } from 'node:zlib';
import { hostForAllTests } from './shared-host.mjs';

const suite = hostForAllTests();
const assetsDir = (name) => join(suite.home, '.local/share/app.quillmere.qmmaker/projects', name, 'assets');

/** Reads `ranges` of `path` from the page, by the message channel or, without native Base64, by fetch. */
function readRanges(path, ranges, withoutBase64 = false) {
	return suite.host.evaluate(`
		const decode = Uint8Array.fromBase64;
		if (${withoutBase64}) delete Uint8Array.fromBase64;
		try {
			const bytes = await window.__QM_BRIDGE__.invokeBytes('plugin:fs|read_ranges', { path: ${JSON.stringify(path)}, ranges: ${JSON.stringify(ranges)} });
			return { ok: true, bytes: Array.from(bytes) };
		} catch (e) {
			return { ok: false, error: String(e) };
		} finally {
			Uint8Array.fromBase64 = decode;
		}
	`);
}

const copyRanges = (fromPath, files) => suite.host.call('plugin:fs|copy_ranges', { fromPath, files });

/** A pack of every byte value, twice over, with a few more so that no range lines up with 256. */
function writePack(dir) {
	mkdirSync(dir, { recursive: true });
	const pack = join(dir, 'pack.bin');
	const bytes = Buffer.from(Array.from({ length: 2 * 256 + 7 }, (_, i) => (i * 7 + 3) & 255));
	writeFileSync(pack, bytes);
	return { pack, bytes };
}

test('read_ranges answers with the ranges end to end, in the order given, down to the last byte', async () => {
	const { pack, bytes } = writePack(assetsDir('qm_0a1b2c3d_read'));
	const ranges = [[256, 256], [5, 0], [0, 256], [bytes.length - 1, 1], [bytes.length, 0], [3, 4]];
	const expected = Array.from(Buffer.concat(ranges.map(([offset, length]) => bytes.subarray(offset, offset + length))));
	assert.equal(new Set(expected).size, 256);
	for (const withoutBase64 of [false, true])
		assert.deepEqual(await readRanges(pack, ranges, withoutBase64), { ok: true, bytes: expected }, `without Base64: ${withoutBase64}`);
});

test('read_ranges refuses a range past the end, a path outside the granted folders and what is not a file', async () => {
	const dir = assetsDir('qm_0a1b2c3d_refused');
	const { pack, bytes } = writePack(dir);
	const end = bytes.length;
	const pipe = join(dir, 'pipe.bin');
	execFileSync('mkfifo', [pipe]);
	const cases = [
		[pack, [[0, 1], [end - 1, 2]], `failed to read ${pack}: range 1 lies past the end of the file`],
		[pack, [[end + 1, 0]], `failed to read ${pack}: range 0 lies past the end of the file`],
		[pack, [[0, 1], [0, -1]], 'plugin:fs|read_ranges: argument "ranges[1]" must be [offset, length], whole numbers of zero or more'],
		['/etc/hostname', [[0, 1]], 'forbidden path: /etc/hostname'],
		[dir, [[0, 0]], `failed to read ${dir}: Is a directory`],
		[pipe, [[0, 0]], `failed to read ${pipe}: Invalid argument`],
		[join(dir, 'missing.bin'), [[0, 0]], `failed to read ${join(dir, 'missing.bin')}: No such file or directory`]
	];
	for (const [path, ranges, error] of cases) assert.deepEqual(await readRanges(path, ranges), { ok: false, error }, JSON.stringify(ranges));
});

test('copy_ranges writes each range into its own file, replacing one that was there', async () => {
	const dir = assetsDir('qm_0a1b2c3d_copy');
	const { pack, bytes } = writePack(dir);
	const parts = [['a.png', 0, 300], ['empty é.txt', 40, 0], ['z.ogg', 300, bytes.length - 300]];
	writeFileSync(join(dir, 'z.ogg'), 'an older, longer file than the one copied over it'.repeat(10));
	const files = parts.map(([name, offset, length]) => ({ path: join(dir, name), offset, length, crc32: crc32(bytes.subarray(offset, offset + length)) }));
	assert.deepEqual(await copyRanges(pack, files), { ok: true, value: null });
	assert.deepEqual(readdirSync(dir).sort(), ['a.png', 'empty é.txt', 'pack.bin', 'z.ogg']);
	for (const [name, offset, length] of parts) assert.deepEqual(readFileSync(join(dir, name)), bytes.subarray(offset, offset + length), name);
});

test('a checksum that does not match ends the batch at that file; the files before it stay', async () => {
	const dir = assetsDir('qm_0a1b2c3d_changed');
	const { pack, bytes } = writePack(dir);
	const file = (name, offset, length, sum = crc32(bytes.subarray(offset, offset + length))) => ({ path: join(dir, name), offset, length, crc32: sum });
	const result = await copyRanges(pack, [file('a.png', 0, 10), file('b.png', 10, 10, 12345), file('c.png', 20, 10)]);
	assert.deepEqual(result, { ok: false, error: `failed to write ${join(dir, 'b.png')}: its bytes in ${pack} do not match their checksum (the file changed or is damaged)` });
	assert.deepEqual(readdirSync(dir).sort(), ['a.png', 'pack.bin']);
	assert.deepEqual(readFileSync(join(dir, 'a.png')), bytes.subarray(0, 10));
});

test('copy_ranges writes nothing when a target is forbidden, a range lies past the end or the source is no file', async () => {
	const dir = assetsDir('qm_0a1b2c3d_nothing');
	const { pack, bytes } = writePack(dir);
	const good = { path: join(dir, 'a.png'), offset: 0, length: 4, crc32: crc32(bytes.subarray(0, 4)) };
	const outside = `/tmp/qm-copy-ranges-${process.pid}.png`;
	const cases = [
		[pack, [good, { ...good, path: outside }], `forbidden path: ${outside}`],
		['/etc/hostname', [good], 'forbidden path: /etc/hostname'],
		[pack, [good, { ...good, offset: bytes.length - 3 }], `failed to read ${pack}: the range of files[1] lies past the end of the file`],
		[dir, [good], `failed to read ${dir}: Is a directory`],
		[pack, [good, { ...good, crc32: 2 ** 32 }], 'plugin:fs|copy_ranges: argument "files[1].crc32" must be a whole number from 0 to 4294967295']
	];
	for (const [fromPath, files, error] of cases) assert.deepEqual(await copyRanges(fromPath, files), { ok: false, error }, error);
	assert.equal(existsSync(outside), false);
	assert.deepEqual(readdirSync(dir), ['pack.bin']);
});

/** Raw deflate data of `content` laid in a file after a few other bytes, as a deflated pack entry lies. */
function writeDeflated(dir, content) {
	mkdirSync(dir, { recursive: true });
	const pack = join(dir, 'pack.bin');
	const data = deflateRawSync(content);
	writeFileSync(pack, Buffer.concat([Buffer.from('header'), data, Buffer.from('after')]));
	return { pack, file: (name, over = {}) => ({ path: join(dir, name), offset: 6, length: data.length, crc32: crc32(content), inflatedLength: content.length, ...over }) };
}

test('copy_ranges inflates a deflated range into its file, beyond one chunk either side', async () => {
	const dir = assetsDir('qm_0a1b2c3d_inflate');
	// Repetitive enough to inflate far past a chunk from less than one, with some noise to need several.
	const content = Buffer.from(Array.from({ length: 3 * 1024 * 1024 + 11 }, (_, i) => (i % 4099 === 0 ? (i * 31) & 255 : i % 7)));
	const { pack, file } = writeDeflated(dir, content);
	const empty = writeDeflated(join(dir, 'empty'), Buffer.alloc(0));
	assert.deepEqual(await copyRanges(pack, [file('big.bmp')]), { ok: true, value: null });
	assert.deepEqual(readFileSync(join(dir, 'big.bmp')), content);
	assert.deepEqual(await copyRanges(empty.pack, [empty.file('none.txt')]), { ok: true, value: null });
	assert.equal(readFileSync(join(dir, 'empty', 'none.txt')).length, 0);
});

test('a deflated range that lies about its size, is cut short or is damaged ends the batch and writes nothing of it', async () => {
	const dir = assetsDir('qm_0a1b2c3d_inflate_bad');
	const content = Buffer.alloc(2 * 1024 * 1024, 'ab');
	const { pack, file } = writeDeflated(dir, content);
	const target = join(dir, 'x.png');
	const failed = (problem) => ({ ok: false, error: `failed to write ${target}: ${problem}` });
	const cases = [
		[{ inflatedLength: content.length - 1 }, failed(`its bytes in ${pack} inflate to more than the ${content.length - 1} bytes declared`)],
		[{ inflatedLength: content.length + 1 }, failed(`its bytes in ${pack} inflate to fewer than the ${content.length + 1} bytes declared`)],
		[{ crc32: 7 }, failed(`its bytes in ${pack} do not match their checksum (the file changed or is damaged)`)],
		[{ length: file('x').length - 3 }, failed(`its bytes in ${pack} could not be inflated (the file changed or is damaged)`)],
		[{ offset: 7 }, failed(`its bytes in ${pack} could not be inflated (the file changed or is damaged)`)],
		[{ inflatedLength: 2 ** 28 + 1 }, { ok: false, error: 'plugin:fs|copy_ranges: argument "files[0].inflatedLength" is more than 268435456 bytes' }]
	];
	for (const [over, expected] of cases) {
		assert.deepEqual(await copyRanges(pack, [file('x.png', over)]), expected, JSON.stringify(over));
		assert.deepEqual(readdirSync(dir), ['pack.bin']);
	}
});
