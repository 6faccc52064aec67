import { describe, expect, it } from 'vitest';
import { summaryOf } from './summary';

describe('story summary', () => {
	it.each([
		['a full story', { storyName: 'Moor', metadata: { storyId: 'ab12', lastUpdated: 5, schemaVersion: 3 }, maps: [] }, { storyName: 'Moor', storyId: 'ab12', lastUpdated: 5, schemaVersion: 3 }],
		['no metadata', { storyName: 'Moor' }, { storyName: 'Moor', schemaVersion: 0 }],
		['fields of the wrong kind', { storyName: 7, metadata: { storyId: 1, lastUpdated: '5', schemaVersion: 2.5 } }, { storyName: '', schemaVersion: 0 }],
		['a metadata list', { metadata: [{ storyId: 'x' }] }, { storyName: '', schemaVersion: 0 }],
		['a newer schema', { metadata: { schemaVersion: 99, lastUpdated: null } }, { storyName: '', schemaVersion: 99 }],
		['a list', [{ storyName: 'x' }], null],
		['null', null, null],
		['a text', 'story', null]
	])('of %s', (_, story, summary) => {
		expect(summaryOf(story)).toEqual(summary);
	});
});
