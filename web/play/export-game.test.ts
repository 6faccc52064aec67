import { deserialize } from 'bson';
import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import type { StoryDocument } from '$story/types';
import type { ZipEntry } from '$lib/host/services';
import { exportFileName, exportGameForWeb, exportGameToFile, type ArchiveServices, type ExportServices } from './export-game';

async function containerBytes(): Promise<ArrayBuffer> {
	const zip = new JSZip();
	zip.file('index.html', '<html></html>');
	zip.folder('_app');
	zip.file('_app/env.js', 'export const env = {};');
	zip.file('_app/immutable/start.js', 'start();');
	return zip.generateAsync({ type: 'arraybuffer' });
}

const DATA_URL = 'data:image/png;base64,AAAA';

const story = {
	storyName: 'Fixture',
	mapObjects: [
		{ id: 'o1', src: 'asset-a-tree.png' },
		{ id: 'o2', src: 'asset-a-tree.png' }
	],
	terrains: [{ id: 't1', terrainSrc: 'asset-b-caf%C3%A9.png', autoTilesetSrc: DATA_URL }],
	images: [{ id: 'i1', url: 'asset-c-gone.png' }],
	audio: [{ id: 'a1', key: '../escape.mp3' }],
	metadata: { storyId: 'fixture' }
} as unknown as StoryDocument;

const FILES: Record<string, Uint8Array> = {
	'asset-a-tree.png': new Uint8Array([1, 2]),
	'asset-b-caf%C3%A9.png': new Uint8Array([3]),
	'../escape.mp3': new Uint8Array([9])
};

function fakes(containerStatus = 200): ExportServices & { reads: string[] } {
	const reads: string[] = [];
	return {
		reads,
		fetch: async (url) => {
			expect(url).toBe('/game-container.zip');
			return new Response(containerStatus === 200 ? await containerBytes() : 'missing', { status: containerStatus });
		},
		readAsset: async (folder, key) => {
			expect(folder).toBe('qm_1_fixture');
			reads.push(key);
			return FILES[key] ?? null;
		}
	};
}

async function exported() {
	const services = fakes();
	const progress: [string, number, number][] = [];
	const blob = await exportGameForWeb('qm_1_fixture', story, (...report) => progress.push(report), services);
	const bytes = new Uint8Array(await blob.arrayBuffer());
	return { services, progress, bytes, zip: await JSZip.loadAsync(bytes) };
}

/** Compression method of each entry, read from the local file headers. */
function compressionMethods(bytes: Uint8Array): number[] {
	const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
	const methods: number[] = [];
	for (let at = 0; at + 30 <= bytes.length && view.getUint32(at, true) === 0x04034b50; ) {
		methods.push(view.getUint16(at + 8, true));
		at += 30 + view.getUint32(at + 18, true) + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
	}
	return methods;
}

describe('exportGameForWeb', () => {
	it('reports every step with its counts', async () => {
		const { progress } = await exported();
		expect(progress).toEqual([
			['Loading game container', 0, 1],
			['Loading game container', 1, 1],
			['Loading assets', 1, 3],
			['Loading assets', 2, 3],
			['Loading assets', 3, 3],
			['Packaging', 0, 1],
			['Packaging', 1, 1]
		]);
	});

	it('copies the container in order, adds the assets found and writes "game.dat" last, all stored', async () => {
		const { zip, bytes, services } = await exported();
		const names = Object.keys(zip.files);
		expect(names.slice(0, 3)).toEqual(['index.html', '_app/env.js', '_app/immutable/start.js']);
		expect(names.slice(3, 5).sort()).toEqual(['game-assets/asset-a-tree.png', 'game-assets/asset-b-caf%C3%A9.png']);
		expect(names.at(-1)).toBe('game.dat');
		expect(names).toHaveLength(6);
		expect(compressionMethods(bytes)).toEqual([0, 0, 0, 0, 0, 0]);
		expect(services.reads.sort()).toEqual(['asset-a-tree.png', 'asset-b-caf%C3%A9.png', 'asset-c-gone.png']);
		expect(await zip.file('game-assets/asset-a-tree.png')!.async('uint8array')).toEqual(new Uint8Array([1, 2]));
	});

	it('"game.dat" is the story with the exported keys rewritten and the rest unchanged', async () => {
		const { zip } = await exported();
		const data = deserialize(await zip.file('game.dat')!.async('uint8array'));
		expect(data).toEqual({
			...story,
			mapObjects: [
				{ id: 'o1', src: 'game-assets/asset-a-tree.png' },
				{ id: 'o2', src: 'game-assets/asset-a-tree.png' }
			],
			terrains: [{ id: 't1', terrainSrc: 'game-assets/asset-b-caf%25C3%25A9.png', autoTilesetSrc: DATA_URL }]
		});
	});

	it('fails with "Game container not found." when the container is not served', async () => {
		await expect(exportGameForWeb('qm_1_fixture', story, undefined, fakes(404))).rejects.toThrow('Game container not found.');
	});

	it('fails naming every file that exists but cannot be read, and reports no packaging', async () => {
		const services = fakes();
		const failing = new Set(['asset-a-tree.png', 'asset-b-caf%C3%A9.png']);
		const readAsset = services.readAsset;
		services.readAsset = async (folder, key) => {
			if (failing.has(key)) throw new Error(`failed to read ${key}: Permission denied`);
			return readAsset(folder, key);
		};
		const progress: string[] = [];
		await expect(exportGameForWeb('qm_1_fixture', story, (step) => progress.push(step), services)).rejects.toThrow(
			/^Export failed: 2 files could not be read: (asset-a-tree\.png, asset-b-caf%C3%A9\.png|asset-b-caf%C3%A9\.png, asset-a-tree\.png)$/
		);
		expect(progress).not.toContain('Packaging');
	});
});

describe('exportGameToFile', () => {
	function archiveFakes(): ArchiveServices & { written: [string, readonly ZipEntry[]][] } {
		const written: [string, readonly ZipEntry[]][] = [];
		return {
			written,
			assetFilePaths: async (folder, keys) => {
				expect(folder).toBe('qm_1_fixture');
				return new Map(keys.filter((key) => key in FILES).map((key) => [key, `/projects/${folder}/assets/${key}`]));
			},
			writeZip: async (path, entries, onFile) => {
				written.push([path, entries]);
				onFile(1, 2);
				onFile(2, 2);
				return null;
			}
		};
	}

	it('has the host write the container, each existing file copied from disk and "game.dat" last', async () => {
		const services = archiveFakes();
		const progress: [string, number, number][] = [];
		await exportGameToFile('qm_1_fixture', story, '/out/game.zip', (...report) => progress.push(report), services);
		const [[path, entries]] = services.written;
		expect(path).toBe('/out/game.zip');
		expect(entries[0]).toEqual({ served: '/game-container.zip' });
		expect(entries.slice(1, 3)).toEqual([
			{ name: 'game-assets/asset-a-tree.png', path: '/projects/qm_1_fixture/assets/asset-a-tree.png' },
			{ name: 'game-assets/asset-b-caf%C3%A9.png', path: '/projects/qm_1_fixture/assets/asset-b-caf%C3%A9.png' }
		]);
		const last = entries[3] as { name: string; bytes: Uint8Array };
		expect(last.name).toBe('game.dat');
		expect(deserialize(last.bytes).mapObjects[0].src).toBe('game-assets/asset-a-tree.png');
		expect(deserialize(last.bytes).images[0].url).toBe('asset-c-gone.png');
		expect(entries).toHaveLength(4);
		expect(progress).toEqual([
			['Loading game container', 0, 1],
			['Loading game container', 1, 1],
			['Loading assets', 0, 2],
			['Loading assets', 1, 2],
			['Loading assets', 2, 2],
			['Packaging', 1, 1]
		]);
	});

	it.each([
		['the host cannot write the archive', 'writeZip', '3 files could not be read: a.png: Permission denied', /^Export failed: 3 files could not be read: a\.png: Permission denied$/],
		['the assets folder cannot be listed', 'assetFilePaths', 'failed to read folder assets: Input/output error', /^failed to read folder assets/],
		['the host serves no player build', 'writeZip', 'the host serves no file /game-container.zip', /^Game container not found\.$/]
	] as const)('fails when %s, and never reports the end', async (_case, member, text, message) => {
		const services = archiveFakes();
		services[member] = async () => {
			throw text;
		};
		const progress: string[] = [];
		await expect(exportGameToFile('qm_1_fixture', story, '/out/game.zip', (step) => progress.push(step), services)).rejects.toThrow(message);
		expect(progress).not.toContain('Packaging');
	});
});

describe('exportFileName', () => {
	it.each([
		['My Story! 2', 'my-story-2.zip'],
		['', 'game.zip'],
		['!!!', 'game.zip'],
		[undefined, 'game.zip'],
		['  Élan -- Vital  ', 'lan-vital.zip']
	])('%j → %s', (name, file) => {
		expect(exportFileName(name)).toBe(file);
	});
});
