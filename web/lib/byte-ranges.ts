// Byte ranges of one file, as [offset, length], gathered into few reads.

export type ByteRange = readonly [offset: number, length: number];

/**
 * The ranges sorted, each cut to `size`, and those that overlap or lie less than `gap` bytes apart
 * joined: reading a few bytes more costs less than one more read. Empty ranges are dropped.
 */
export function mergedRanges(ranges: readonly ByteRange[], size: number, gap = 0): ByteRange[] {
	const sorted = ranges
		.map(([offset, length]): ByteRange => [offset, Math.min(offset + length, size) - offset])
		.filter(([offset, length]) => length > 0 && offset >= 0)
		.sort((a, b) => a[0] - b[0]);
	const merged: [number, number][] = [];
	for (const [offset, length] of sorted) {
		const last = merged.at(-1);
		if (last && offset <= last[0] + last[1] + gap) last[1] = Math.max(last[1], offset + length - last[0]);
		else merged.push([offset, length]);
	}
	return merged;
}

/**
 * The ranges cut into calls of at most `most` bytes each, in order; a longer range is read in parts
 * spread over several calls. Every call holds at least one byte.
 */
export function rangeCalls(ranges: readonly ByteRange[], most: number): ByteRange[][] {
	const calls: ByteRange[][] = [];
	let current: ByteRange[] = [];
	let bytes = 0;
	for (const [offset, length] of ranges) {
		let at = offset;
		let left = length;
		while (left > 0) {
			const part = Math.min(left, most - bytes);
			current.push([at, part]);
			bytes += part;
			at += part;
			left -= part;
			if (bytes === most) {
				calls.push(current);
				current = [];
				bytes = 0;
			}
		}
	}
	if (current.length > 0) calls.push(current);
	return calls;
}
