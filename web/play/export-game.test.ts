import { deserialize } from 'bson';
import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import type { StoryDocument } from '$story/types';
import { exportFileName, exportGameForWeb, type ExportServices } from './export-game';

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
