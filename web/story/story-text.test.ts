import { describe, expect, it } from 'vitest';
import { StoryTextWriter } from './story-text';
import type { MapRecord, StoryDocument } from './types';

const map = (id: string, cells: Record<string, Record<string, string | null>> = { 0: { 0: 'grass' } }) =>
	({ id, name: `Map "${id}"\n`, terrainLayers: [{ id: 'ground', terrainGrid: cells }], mapObjects: [] }) as unknown as MapRecord;

const noPause = async () => {};
const textOf = async (writer: StoryTextWriter, story: StoryDocument) => (await writer.parts(story)).join('');
const doc = (fields: object) => fields as unknown as StoryDocument;

describe('story text', () => {
	it.each([
		['an empty story', {}],
		['no maps', { metadata: { schemaVersion: 3 }, storyName: 'Moor' }],
		['an empty map list', { storyName: 'Moor', maps: [] }],
		['maps among other fields', { metadata: { a: [1, { b: null }] }, maps: [map('a'), map('b', {})], player: { x: 1 }, tail: [] }],
		['values JSON leaves out or turns to null', { gone: undefined, fn: () => 1, maps: [map('a'), undefined, null], n: NaN, list: [undefined] }],
		['maps that are not a list', { maps: { a: 1 } }],
		['text needing escapes', { storyName: 'a\u2028"\\\n\u0001é😀', maps: [map('\t')] }]
	])('is the 2-space JSON of %s', async (_, story) => {
		expect(await textOf(new StoryTextWriter(noPause), doc(story))).toBe(JSON.stringify(story, null, 2));
	});

	it('reuses the text of an unchanged map record and serialises a replaced or reassigned one', async () => {
		const writer = new StoryTextWriter(noPause);
		const kept = map('kept');
		const edited = map('edited');
		await textOf(writer, doc({ maps: [kept, edited] }));
		// Deep in-place changes of a kept record are not looked at: the stores replace what they change.
		(kept.terrainLayers![0].terrainGrid as Record<string, Record<string, string>>)[0][0] = 'changed';
		const replaced = { ...edited, name: 'Edited' };
		const text = JSON.parse(await textOf(writer, doc({ maps: [kept, replaced] })));
		expect(text.maps.map((m: MapRecord) => [m.name, m.terrainLayers?.[0].terrainGrid[0]?.[0]])).toEqual([
			['Map "kept"\n', 'grass'],
			['Edited', 'grass']
		]);
		kept.name = 'Renamed in place';
		expect(JSON.parse(await textOf(writer, doc({ maps: [kept] }))).maps[0].name).toBe('Renamed in place');
	});

	it('gives the page back whenever a slice of fresh maps has run its time, and not for reused ones', async () => {
		let clock = 0;
		const pauses: number[] = [];
		const writer = new StoryTextWriter(
			async () => void pauses.push(clock),
			() => (clock += 3)
		);
		const maps = Array.from({ length: 12 }, (_, i) => map(`m${i}`));
		await textOf(writer, doc({ maps }));
		expect(pauses.length).toBeGreaterThanOrEqual(3);
		pauses.length = 0;
		await textOf(writer, doc({ maps: [...maps] }));
		expect(pauses).toEqual([]);
	});
});
