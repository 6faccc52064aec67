// What the project list shows of a story, taken from the few fields it needs so that listing
// never holds whole documents.
import { getStorySchemaVersion } from './migrations';

export interface StorySummary {
	/** Empty when the story has no name text. */
	storyName: string;
	/** `metadata.storyId` when it is a text. */
	storyId?: string;
	/** `metadata.lastUpdated` when it is a finite number. */
	lastUpdated?: number;
	schemaVersion: number;
}

/** The summary of a parsed "story.json" (or of the host's extract of it); null when it is no object. */
export function summaryOf(story: unknown): StorySummary | null {
	if (typeof story !== 'object' || story === null || Array.isArray(story)) return null;
	const { storyName, metadata } = story as { storyName?: unknown; metadata?: unknown };
	const meta = (typeof metadata === 'object' && metadata !== null ? metadata : {}) as { storyId?: unknown; lastUpdated?: unknown };
	const summary: StorySummary = { storyName: typeof storyName === 'string' ? storyName : '', schemaVersion: getStorySchemaVersion(story) };
	if (typeof meta.storyId === 'string') summary.storyId = meta.storyId;
	if (typeof meta.lastUpdated === 'number' && Number.isFinite(meta.lastUpdated)) summary.lastUpdated = meta.lastUpdated;
	return summary;
}
