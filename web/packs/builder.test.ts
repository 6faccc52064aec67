import { BlobReader, ZipReader } from '@zip.js/zip.js';
import JSZip from 'jszip';
import { beforeEach, describe, expect, it } from 'vitest';
import { buildPack, importPackIntoMaker } from './builder';
import { assertPackFile, packFileName, planPackFiles, validatePackManifest, type PackAssets, type PackMakerProject } from './format';
import { createPackMakerStorage, MemoryFiles, type PackMakerStorage } from '$story/storage/maker-storage';
import { asBlob, manifestText, patchBytes, zipBytes } from './test-support/zip';

const emptyAssets = (): PackAssets => ({ images: [], animations: [], audio: [], tilesets: [], autotiles: [], mapObjects: [], npcs: [] });
const bytes = (text: string) => new TextEncoder().encode(text);

function project(assets: Partial<PackAssets>, meta: Partial<PackMakerProject['meta']> = {}): PackMakerProject {
	return { meta: { name: 'Forest', description: '', author: '', license: '', ...meta }, assets: { ...emptyAssets(), ...assets } };
}

let files: MemoryFiles;
let storage: PackMakerStorage;
beforeEach(() => {
	files = new MemoryFiles();
	storage = createPackMakerStorage(files);
});

async function unzip(blob: Blob) {
	const zip = await JSZip.loadAsync(await blob.arrayBuffer());
	const names = Object.keys(zip.files).filter((name) => !zip.files[name].dir);
	return { zip, names, manifest: JSON.parse(await zip.file('pack.json')!.async('string')) };
}

describe('pack file names', () => {
	it.each([
		['hero.png', 'hero.png'],
		['///', 'file'],
		['sprites\\Hero Walk.png', 'Hero-Walk.png'],
		['data:image/png;base64,iVBOR+w==', 'png-base64-iVBOR-w--']
	])('%s is named %s', (reference, name) => expect(packFileName(reference)).toBe(name));

	it('keeps two files of the same name apart', () => {
		const assets = {
			...emptyAssets(),
			images: [
				{ id: 'a', name: 'A', url: 'x/hero.png' },
				{ id: 'b', name: 'B', url: 'hero.png' }
			],
			npcs: [{ id: 'n', portraits: [{ src: 'hero.png' }, { src: 'other/hero.png' }, { src: ' ' }] }]
		} as unknown as PackAssets;
		expect(planPackFiles({ assets }).map((r) => r.targetPath)).toEqual([
			'images/a-hero.png',
			'images/b-hero.png',
			'npcs/portraits/n-hero.png',
			'npcs/portraits/n-hero-2.png'
		]);
	});
});

describe('the manifest check', () => {
	const lists = emptyAssets();
	it.each([
		[null, 'Invalid pack.json format.'],
		[[], 'Invalid pack.json format.'],
		[{ name: 'x', assets: lists }, 'Unsupported pack.json format version: undefined. Expected 2.'],
		[{ formatVersion: '2', name: 'x', assets: lists }, 'Unsupported pack.json format version: 2. Expected 2.'],
		[{ formatVersion: 2, name: 3, assets: lists }, 'pack.json is missing a valid pack name.'],
		[{ formatVersion: 2, name: '', assets: { ...lists, npcs: {} } }, 'pack.json is missing valid asset collections.']
	])('refuses %j', (value, text) => expect(() => validatePackManifest(value)).toThrow(text));

	it('keeps the optional texts only when they are texts', () => {
		const manifest = validatePackManifest({ formatVersion: 2, name: '', author: 'Ann', license: 7, extra: 1, assets: lists });
		expect(manifest).toEqual({ formatVersion: 2, name: '', author: 'Ann', assets: lists });
	});

	it('refuses a named file that is not a pack, in any letter case', () => {
		expect(() => assertPackFile(new File([], 'a.zip'))).toThrow('Import failed: select a .qmpack file.');
		expect(() => assertPackFile(new File([], 'A.QMPACK'))).not.toThrow();
		expect(() => assertPackFile(new Blob([]))).not.toThrow();
	});
});

describe('buildPack', () => {
	it('stores every resolved file, rewrites its field and writes pack.json last', async () => {
		await storage.writeAsset('img/hero.png', bytes('hero'));
		await storage.writeAsset('tiles.png', bytes('tiles'));
		const source = project(
			{
				images: [{ id: 'i', name: 'Hero', url: 'img/hero.png' }],
				tilesets: [{ id: 't', name: 'T', tileSize: 16, src: 'tiles.png' }],
				audio: [{ id: 'a', name: 'Beep', key: 'data:text/plain,hi%20there' }]
			},
			{ author: 'Ann' }
		);
		const { blob, warnings } = await buildPack(source, storage);
		expect(warnings).toEqual([]);
		const { zip, names, manifest } = await unzip(blob);
		expect(names).toEqual(['images/i-hero.png', 'audio/a-plain-hi-20there', 'tilesets/t-tiles.png', 'pack.json']);
		expect(Object.keys(manifest)).toEqual(['formatVersion', 'name', 'author', 'assets']);
		expect(manifest.assets.images[0].url).toBe('images/i-hero.png');
		expect(await zip.file('audio/a-plain-hi-20there')!.async('string')).toBe('hi there');
		const entries = await new ZipReader(new BlobReader(blob)).getEntries();
		expect(entries.every((entry) => entry.compressionMethod === 0)).toBe(true);
		expect(source.assets.images[0].url).toBe('img/hero.png');
	});

	it('warns once per missing file and leaves its field as it was', async () => {
		const { blob, warnings } = await buildPack(project({ images: [{ id: 'i', name: 'I', url: 'gone.png' }] }), storage);
		expect(warnings).toEqual(['Skipped missing file: gone.png']);
		expect((await unzip(blob)).manifest.assets.images[0].url).toBe('gone.png');
	});
});

describe('the maker storage', () => {
	it('normalises separators and refuses "." and ".." segments', async () => {
		await storage.writeAsset('a\\\\b//c.png', bytes('x'));
		await storage.writeAsset('a..b.png', bytes('y'));
		expect((await storage.listAssets()).sort()).toEqual(['a..b.png', 'a/b/c.png']);
		await expect(storage.writeAsset('a/../b', bytes('x'))).rejects.toThrow('Invalid OPFS path: a/../b');
		await expect(storage.readAsset('./x')).rejects.toThrow('Invalid OPFS path: ./x');
		expect(await storage.readAsset('none.png')).toBeNull();
	});
});

describe('importPackIntoMaker', () => {
	it('replaces the maker storage with the pack, folder prefix stripped', async () => {
		await storage.writeAsset('old.png', bytes('old'));
		const pack = await zipBytes({ 'P/pack.json': manifestText({ images: [{ id: 'i', url: 'images/i-a.png' }] }), 'P/images/i-a.png': 'a' });
		const manifest = await importPackIntoMaker(asBlob(pack), storage);
		expect(manifest.assets.images[0].url).toBe('images/i-a.png');
		expect(await storage.listAssets()).toEqual(['images/i-a.png']);
		expect(await storage.readManifest()).toEqual(manifest);
	});

	it('leaves the maker as it was when the pack is refused', async () => {
		await storage.writeAsset('old.png', bytes('old'));
		await storage.writeManifest({ kept: true });
		const before = new Map(files.files);
		const hostile = patchBytes(await zipBytes({ 'pack.json': manifestText(), 'xx/evil.png': 'x' }), 'xx/evil.png', '../evil.png');
		const dotted = await zipBytes({ 'pack.json': manifestText(), 'a/./b.png': 'x' });
		await expect(importPackIntoMaker(asBlob(hostile), storage)).rejects.toThrow('unsafe entry name');
		await expect(importPackIntoMaker(asBlob(dotted), storage)).rejects.toThrow('Invalid OPFS path: a/./b.png');
		await expect(importPackIntoMaker(new File([], 'x.zip'), storage)).rejects.toThrow('select a .qmpack file');
		expect(files.files).toEqual(before);
	});

	it('keeps the working pack whole when the storage fills up half-way through the import', async () => {
		await storage.writeAsset('old.png', bytes('old'));
		await storage.writeManifest({ kept: true });
		const before = new Map(files.files);
		const pack = await zipBytes({ 'pack.json': manifestText(), 'a/one.png': '1', 'a/two.png': '2', 'a/three.png': '3' });
		let writes = 0;
		const write = files.write.bind(files);
		files.write = async (segments, data) => {
			if (++writes === 2) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
			return write(segments, data);
		};
		await expect(importPackIntoMaker(asBlob(pack), storage)).rejects.toThrow('quota');
		expect(files.files).toEqual(before);
	});

	it('builds a pack the maker reads back unchanged', async () => {
		await storage.writeAsset('walk.png', bytes('walk'));
		const source = project({ animations: [{ id: 'w', name: 'Walk', url: 'walk.png', frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 }] });
		const { blob } = await buildPack(source, storage);
		const manifest = await importPackIntoMaker(blob, storage);
		expect(await storage.readAsset(manifest.assets.animations[0].url)).toEqual(bytes('walk'));
	});
});
