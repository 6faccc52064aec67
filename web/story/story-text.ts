// The stored text of a story (what `JSON.stringify(story, null, 2)` gives) as parts to be written end
// to end, so that saving never holds the page for long: the whole text is never built in one string
// (a string of tens of megabytes alone holds the page for a while), the text of each map is kept by
// the map record's identity
// (the stores replace a record when it changes and share the untouched ones), so an edit of one map
// serialises that map again and reuses the others; maps still to be serialised are done a few at a
// time, giving the page back between slices. A record whose own fields were reassigned in place is
// serialised again too.
import type { MapRecord, StoryDocument } from './types';

/** How long one slice of serialising may hold the page. */
const SLICE_MS = 8;

const yieldToPage = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** `text` as it stands `depth` levels deep in 2-space indented JSON. */
const indented = (text: string, depth: number) => text.replaceAll('\n', `\n${'  '.repeat(depth)}`);

export class StoryTextWriter {
	private readonly maps = new WeakMap<MapRecord, { fields: [string, unknown][]; text: string }>();

	constructor(
		private readonly pause: () => Promise<void> = yieldToPage,
		private readonly now: () => number = () => performance.now()
	) {}

	async parts(story: StoryDocument): Promise<string[]> {
		const parts: string[] = [];
		for (const [key, value] of Object.entries(story)) {
			const head = `${parts.length === 0 ? '{\n' : ',\n'}  ${JSON.stringify(key)}: `;
			if (key === 'maps' && Array.isArray(value)) {
				parts.push(head);
				await this.mapParts(value, parts);
				continue;
			}
			const text = JSON.stringify(value, null, 2) as string | undefined;
			// Values JSON has no form for (undefined, functions) leave their key out, as stringify does.
			if (text !== undefined) parts.push(head + indented(text, 1));
		}
		parts.push(parts.length === 0 ? '{}' : '\n}');
		return parts;
	}

	private known(map: MapRecord): string | undefined {
		const known = typeof map === 'object' && map !== null ? this.maps.get(map) : undefined;
		if (!known) return undefined;
		const keys = Object.keys(map);
		const same = keys.length === known.fields.length && known.fields.every(([key, value], i) => keys[i] === key && map[key as keyof MapRecord] === value);
		return same ? known.text : undefined;
	}

	/** The maps' list as it stands one level deep, onto `parts`. */
	private async mapParts(maps: readonly MapRecord[], parts: string[]): Promise<void> {
		if (maps.length === 0) {
			parts.push('[]');
			return;
		}
		let sliceStart = this.now();
		for (const [index, map] of maps.entries()) {
			let text = this.known(map);
			if (text === undefined) {
				text = indented(JSON.stringify(map, null, 2) ?? 'null', 2);
				if (typeof map === 'object' && map !== null) this.maps.set(map, { fields: Object.entries(map), text });
				if (this.now() - sliceStart > SLICE_MS) {
					await this.pause();
					sliceStart = this.now();
				}
			}
			parts.push(index === 0 ? '[\n    ' : ',\n    ', text);
		}
		parts.push('\n  ]');
	}
}

/**
 * The page's writer: the open writes a migrated story through it and autosave reuses what it kept,
 * for as long as the records live.
 */
export const storyTexts = new StoryTextWriter();
