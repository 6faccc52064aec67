import { describe, expect, it } from 'vitest';
import { mergedRanges, rangeCalls, type ByteRange } from './byte-ranges';

describe('byte ranges', () => {
	it.each<[string, ByteRange[], number, number, ByteRange[]]>([
		['sorts and keeps apart ranges with a gap', [[20, 5], [0, 5]], 100, 0, [[0, 5], [20, 5]]],
		['joins overlapping and touching ranges', [[0, 5], [3, 4], [7, 2]], 100, 0, [[0, 9]]],
		['joins ranges closer than the gap', [[0, 5], [8, 2]], 100, 3, [[0, 10]]],
		['keeps a range inside another whole', [[0, 50], [10, 5]], 100, 0, [[0, 50]]],
		['cuts ranges at the size and drops empty ones', [[90, 20], [100, 4], [3, 0]], 100, 0, [[90, 10]]]
	])('merging %s', (_, ranges, size, gap, merged) => expect(mergedRanges(ranges, size, gap)).toEqual(merged));

	it.each<[string, ByteRange[], number, ByteRange[][]]>([
		['fills calls up to the most', [[0, 3], [10, 3], [20, 3]], 6, [[[0, 3], [10, 3]], [[20, 3]]]],
		['spreads a long range over calls', [[0, 10], [50, 1]], 4, [[[0, 4]], [[4, 4]], [[8, 2], [50, 1]]]],
		['asks nothing for empty ranges', [[0, 0], [5, 0]], 4, []]
	])('calls: %s', (_, ranges, most, calls) => expect(rangeCalls(ranges, most)).toEqual(calls));
});
