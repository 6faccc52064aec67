import { describe, expect, it } from 'vitest';
import type { ByteRange } from '$lib/byte-ranges';
import { memoryPackSource, readPackArchive, type PackFile, type PackSource } from './archive';
import { PACK_LIMITS, type PackLimits } from './limits';
import { asBlob, manifestText, patchBytes, patchCrc32, patchDeclaredSize, zipBytes } from './test-support/zip';

const MANIFEST = manifestText({ images: [{ id: 'a', name: 'A', url: 'images/a-a.png' }] });
const PNG = new Uint8Array([137, 80, 78, 71, 1, 2, 3, 4]);
const limits = (over: Partial<PackLimits>): PackLimits => ({ ...PACK_LIMITS, ...over });

const bytesOf = (file: PackFile | undefined) => file?.bytes();

/** A pack on disk as the host reads it: every read is counted, and `short` cuts the answers to reads of several ranges. */
function diskSource(bytes: Uint8Array, short = false): PackSource & { reads: ByteRange[][] } {
	const memory = memoryPackSource(bytes);
	const reads: ByteRange[][] = [];
	return {
		size: bytes.length,
		path: '/packs/p.qmpack',
		reads,
		async read(ranges) {
			reads.push([...ranges]);
			const answer = await memory.read(ranges);
			return short && ranges.length > 1 ? answer.map((b) => b.subarray(0, Math.max(0, b.length - 1))) : answer;
		}
	};
}

async function refusal(bytes: Uint8Array, over: Partial<PackLimits> = {}): Promise<string> {
	try {
		await readPackArchive(asBlob(bytes), limits(over));
	} catch (error) {
		return (error as Error).message;
	}
	throw new Error('the pack was read');
}

describe('reading a pack', () => {
	it('reads the manifest and every other file, relative to the manifest folder', async () => {
		const bytes = await zipBytes({ 'MyPack/images/a-a.png': PNG, 'MyPack/pack.json': MANIFEST, 'MyPack/notes/pack.json': '{}', 'other.txt': 'x' });
		const { manifest, files } = await readPackArchive(asBlob(bytes));
		expect(manifest.name).toBe('Test pack');
		expect([...files.keys()].sort()).toEqual(['images/a-a.png', 'notes/pack.json', 'other.txt']);
		expect(await bytesOf(files.get('images/a-a.png'))).toEqual(PNG);
	});

	it.each(['STORE', 'DEFLATE'] as const)('gives back the exact bytes of %s entries', async (compression) => {
		const sound = Uint8Array.from({ length: 70_000 }, (_, i) => (i * 7) % 251);
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'images/a-a.png': PNG, 'audio/s.ogg': sound, 'empty.txt': '' }, { compression });
		const { files } = await readPackArchive(asBlob(bytes));
		// Compared as buffers: a deep comparison of this many elements takes seconds.
		expect(Buffer.from((await bytesOf(files.get('audio/s.ogg')))!).equals(sound)).toBe(true);
		expect(await bytesOf(files.get('images/a-a.png'))).toEqual(PNG);
		expect(await bytesOf(files.get('empty.txt'))).toEqual(new Uint8Array(0));
	});

	it.each([false, true])('reads a pack on disk in a few reads, leaving entries on disk as spans the host can copy (streamed: %s)', async (streamed) => {
		const images = Object.fromEntries(Array.from({ length: 40 }, (_, i) => [`images/i${i}.png`, new Uint8Array(20_000).fill(i)]));
		const bytes = await zipBytes({ 'pack.json': MANIFEST, ...images, 'check.txt': '123456789', 'notes.txt': 'x'.repeat(3000) }, { deflated: ['notes.txt'], streamed });
		const source = diskSource(bytes);
		const { files } = await readPackArchive(source);
		// The entry list, then one read of every local header and of what is inflated.
		expect(source.reads.length).toBeLessThanOrEqual(3);
		const read = source.reads.flat().reduce((sum, [, length]) => sum + length, 0);
		expect(read).toBeLessThan(bytes.length / 2);

		const check = files.get('check.txt')!;
		expect(check.span).toMatchObject({ path: '/packs/p.qmpack', length: 9, crc32: 0xcbf43926 });
		expect(new TextDecoder().decode(bytes.subarray(check.span!.offset, check.span!.offset + 9))).toBe('123456789');
		expect(await check.bytes()).toEqual(new TextEncoder().encode('123456789'));
		expect(await bytesOf(files.get('images/i39.png'))).toEqual(new Uint8Array(20_000).fill(39));
		expect(files.get('notes.txt')!.span).toMatchObject({ path: '/packs/p.qmpack', inflatedLength: 3000 });
		expect(new TextDecoder().decode(await bytesOf(files.get('notes.txt')))).toBe('x'.repeat(3000));
	});

	it('keeps stored entries of a pack in memory as bytes, without spans', async () => {
		const { files } = await readPackArchive(await zipBytes({ 'pack.json': MANIFEST, 'check.txt': '123456789' }));
		expect(files.get('check.txt')!.span).toBeUndefined();
	});

	it('refuses a pack on disk that answers reads short', async () => {
		// Entries far enough apart to be read ahead as ranges of their own.
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'a.png': new Uint8Array(10_000), 'b.png': PNG });
		await expect(readPackArchive(diskSource(bytes, true))).rejects.toThrow('Import failed: the pack could not be read whole');
	});

	it('takes a root manifest before one further down', async () => {
		const bytes = await zipBytes({ 'deep/pack.json': '{"formatVersion": 1}', 'pack.json': MANIFEST });
		expect((await readPackArchive(asBlob(bytes))).manifest.name).toBe('Test pack');
	});

	it('refuses an archive without a manifest', async () => {
		expect(await refusal(await zipBytes({ 'a.png': PNG }))).toBe('Import failed: .qmpack does not contain pack.json.');
	});

	it('passes on the parser error of a manifest that is not JSON', async () => {
		expect(await refusal(await zipBytes({ 'pack.json': '{nope' }))).toMatch(/JSON/);
	});
});

describe('hostile archives are refused before anything is inflated', () => {
	// Names are written with harmless stand-ins of the same length, then patched in both headers.
	const cases: [string, string, string][] = [
		['parent segment', 'xx/evil.png', '../evil.png'],
		['parent segment with backslash', 'xx_evil.png', '..\\evil.png'],
		['absolute path', 'xetc/passwd', '/etc/passwd'],
		['absolute backslash path', 'xwin/evil.png', '\\win/evil.png'],
		['drive letter', 'xxwin/evil.png', 'C:win/evil.png'],
		['NUL in the name', 'evilXpng.png', 'evil\0png.png']
	];
	it.each(cases)('%s', async (_, standIn, name) => {
		const bytes = patchBytes(await zipBytes({ 'pack.json': MANIFEST, [standIn]: PNG }), standIn, name);
		const shown = name.replace('\0', '\\u0000');
		expect(await refusal(bytes)).toBe(`Import failed: unsafe entry name "${shown}"`);
	});

	it.each([
		['images/b.png', 'images/a.png', 'images/a.png'],
		['images/b.png', 'images\\a.png', 'images\\a.png'],
		['images//b.png', 'images//a.png', 'images//a.png']
	])('duplicate after normalising: %s patched to %s', async (standIn, patched, shown) => {
		const bytes = patchBytes(await zipBytes({ 'pack.json': MANIFEST, 'images/a.png': PNG, [standIn]: PNG }), standIn, patched);
		expect(await refusal(bytes)).toBe(`Import failed: duplicate entry "${shown}"`);
	});

	it('refuses two entries that meet once the manifest folder is stripped', async () => {
		const bytes = await zipBytes({ 'P/pack.json': MANIFEST, 'P/a.png': PNG, 'a.png': PNG });
		expect(await refusal(bytes)).toBe('Import failed: duplicate entry "a.png"');
	});

	it('refuses a symbolic link entry', async () => {
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'images/link.png': '/etc/passwd' }, { modes: { 'images/link.png': 0o120777 } });
		expect(await refusal(bytes)).toBe('Import failed: link entry "images/link.png"');
	});

	it('caps the number of entries', async () => {
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'a.png': PNG, 'b.png': PNG });
		expect(await refusal(bytes, { entries: 2 })).toBe('Import failed: too many entries');
	});

	it('caps the archive size before reading it', async () => {
		expect(await refusal(new Uint8Array(100), { archiveBytes: 99 })).toBe('Import failed: the pack file is too large');
	});

	it('caps one entry, the whole pack and the manifest by their declared sizes', async () => {
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'a.png': new Uint8Array(600), 'b.png': new Uint8Array(600) });
		expect(await refusal(bytes, { entryBytes: 599 })).toBe('Import failed: "a.png" unpacks too large');
		expect(await refusal(bytes, { totalBytes: 1000 })).toBe('Import failed: the pack unpacks too large');
		expect(await refusal(bytes, { manifestBytes: 20 })).toBe('Import failed: pack.json is too large');
	});

	it('refuses an entry that declares more than the compression ratio allows', async () => {
		const bytes = await zipBytes({ 'pack.json': MANIFEST, 'bomb.png': new Uint8Array(1 << 20) }, { compression: 'DEFLATE' });
		expect(await refusal(bytes, { ratioAllowance: 1024 })).toBe('Import failed: "bomb.png" unpacks too large');
		await expect(readPackArchive(asBlob(bytes))).resolves.toBeTruthy();
	});

	it('caps the whole pack against the archive size, however each entry fares on its own', async () => {
		// Each entry keeps under its own ratio cap, thanks to its allowance; together they do not.
		const zeros = Object.fromEntries(Array.from({ length: 40 }, (_, i) => [`z${i}.png`, new Uint8Array(64 << 10)]));
		const bytes = await zipBytes({ 'pack.json': MANIFEST, ...zeros }, { compression: 'DEFLATE' });
		const caps = { ratioAllowance: 64 << 10, packRatio: 100, packRatioAllowance: 1 << 20 };
		expect(100 * bytes.length + (1 << 20)).toBeLessThan(40 * (64 << 10));
		expect(await refusal(bytes, caps)).toBe('Import failed: the pack unpacks too large');
		await expect(readPackArchive(asBlob(bytes), limits({ ...caps, packRatioAllowance: 4 << 20 }))).resolves.toBeTruthy();
	});

	it.each([
		['past', 1000, 'Import failed: "big.png" unpacks too large'],
		['short of', 250_000, 'Import failed: "big.png" unpacks to less than it declares']
	])('refuses the bytes of an entry that unpacks %s its declared size', async (_, declared, text) => {
		const honest = await zipBytes({ 'pack.json': MANIFEST, 'big.png': new Uint8Array(200_000) }, { compression: 'DEFLATE' });
		const { files } = await readPackArchive(asBlob(patchDeclaredSize(honest, 'big.png', declared)));
		await expect(files.get('big.png')!.bytes()).rejects.toThrow(text);
	});

	it.each([1000, 300_000])('refuses a stored entry that declares %i bytes for the 200000 it holds', async (declared) => {
		const honest = await zipBytes({ 'pack.json': MANIFEST, 'big.png': new Uint8Array(200_000) });
		expect(await refusal(patchDeclaredSize(honest, 'big.png', declared))).toBe('Import failed: "big.png" unpacks too large');
	});

	it('refuses a stored entry whose local header is not where the directory points', async () => {
		const honest = await zipBytes({ 'pack.json': MANIFEST, 'images/a-a.png': PNG });
		const broken = patchBytes(honest, new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x0a]), new Uint8Array([0x50, 0x4b, 0x09, 0x09, 0x0a]));
		expect(await refusal(broken)).toMatch(/header/i);
	});
});

describe('checksums and inflating on demand', () => {
	const CONTENT = new TextEncoder().encode('stored or deflated, the same bytes '.repeat(40));

	it.each([
		['STORE', false],
		['STORE', true],
		['DEFLATE', false],
		['DEFLATE', true]
	] as const)('refuses the bytes of a %s entry whose CRC-32 does not match (on disk: %s), and only when used', async (compression, onDisk) => {
		const honest = await zipBytes({ 'pack.json': MANIFEST, 'a.png': CONTENT, 'b.png': PNG }, { compression });
		const bytes = patchCrc32(honest, 'a.png', 0x12345678);
		const { files } = await readPackArchive(onDisk ? diskSource(bytes) : asBlob(bytes));
		await expect(files.get('a.png')!.bytes()).rejects.toThrow(
			'Import failed: the bytes of "a.png" do not match their checksum (the file changed or is damaged)'
		);
		expect(await files.get('b.png')!.bytes()).toEqual(PNG);
	});

	it('refuses a manifest whose CRC-32 does not match', async () => {
		const bytes = patchCrc32(await zipBytes({ 'pack.json': MANIFEST }), 'pack.json', 0);
		expect(await refusal(bytes)).toBe('Import failed: the bytes of "pack.json" do not match their checksum (the file changed or is damaged)');
	});

	it('opens a pack without reading its deflated entries, and refuses one that is damaged only when it is used', async () => {
		const noise = Uint8Array.from({ length: 50_000 }, (_, i) => (i * 2654435761) >>> 24);
		const honest = await zipBytes({ 'pack.json': MANIFEST, 'noise.png': noise, 'b.png': PNG }, { compression: 'DEFLATE' });
		// The deflated data of "noise.png" comes right after its header; spoil a stretch of it.
		const at = honest.indexOf(0x50, 0) + 30 + 'noise.png'.length + 1000;
		const damaged = honest.slice();
		damaged.fill(0xff, at, at + 2000);
		const source = diskSource(damaged);
		const { files } = await readPackArchive(source);
		const read = source.reads.flat().reduce((sum, [, length]) => sum + length, 0);
		expect(read).toBeLessThan(20_000);
		await expect(files.get('noise.png')!.bytes()).rejects.toThrow(/^Import failed: "noise.png" could not be unpacked|do not match their checksum/);
		expect(await files.get('b.png')!.bytes()).toEqual(PNG);
	});
});

describe('records of the manifest', () => {
	const cases: [string, Record<string, unknown[]>, string][] = [
		['a record that is not an object', { images: ['x'] }, 'pack.json: "assets.images[0]" must be an object'],
		['a missing id', { images: [{ name: 'A' }] }, 'pack.json: "assets.images[0].id" must be a non-empty text'],
		['an id twice', { audio: [{ id: 'a' }, { id: 'a' }] }, 'pack.json: "assets.audio[1].id" must be unique in its list'],
		['a numeric name', { tilesets: [{ id: 't', name: 5 }] }, 'pack.json: "assets.tilesets[0].name" must be a text'],
		['a reference object', { autotiles: [{ id: 't', autoTilesetSrc: {} }] }, 'pack.json: "assets.autotiles[0].autoTilesetSrc" must be a text'],
		['NPC animations not texts', { npcs: [{ id: 'n', animations: [1] }] }, 'pack.json: "assets.npcs[0].animations" must be a list of texts'],
		['NPC animation set a list', { npcs: [{ id: 'n', animationSet: [] }] }, 'pack.json: "assets.npcs[0].animationSet" must be an object of texts'],
		['NPC portraits an object', { npcs: [{ id: 'n', portraits: {} }] }, 'pack.json: "assets.npcs[0].portraits" must be a list'],
		['portrait source a number', { npcs: [{ id: 'n', portraits: [{ src: 3 }] }] }, 'pack.json: "assets.npcs[0].portraits[0].src" must be a text'],
		['sound ids not a list', { npcs: [{ id: 'n', dialogueSoundProfiles: [{ audioIds: 'a' }] }] }, 'pack.json: "assets.npcs[0].dialogueSoundProfiles[0].audioIds" must be a list of texts'],
		['metadata a text', { images: [{ id: 'a', metadata: 'x' }] }, 'pack.json: "assets.images[0].metadata" must be an object'],
		['collision box a number', { mapObjects: [{ id: 'o', collisionBox: 1 }] }, 'pack.json: "assets.mapObjects[0].collisionBox" must be an object']
	];
	it.each(cases)('refuses %s', async (_, assets, text) => {
		expect(await refusal(await zipBytes({ 'pack.json': manifestText(assets) }))).toBe(text);
	});

	it('takes "__proto__" as a plain id and null names and references', async () => {
		const assets = { images: [{ id: '__proto__', name: null, url: null }], mapObjects: [{ id: 'o', collisionBox: null }] };
		const { manifest } = await readPackArchive(asBlob(await zipBytes({ 'pack.json': manifestText(assets) })));
		expect(manifest.assets.images[0].id).toBe('__proto__');
	});
});
