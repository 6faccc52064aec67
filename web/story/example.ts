// The example project "Mirefield", served with the front end and added to the user's projects once.
import type JSZip from 'jszip';
import { buildFolderName, slugify, type ProjectListing } from './folders';
import { applyMigrations, getStorySchemaVersion } from './migrations';
import * as storage from './storage/facade';
import { isSafeAssetKey } from './storage/names';
import type { StoryDocument } from './types';

export const EXAMPLE_ARCHIVE = '/example-project-mirefield.zip';
/** The story id the archive's story carries (its build checks this), known without opening the archive. */
export const EXAMPLE_STORY_ID = 'mirefield0001';

interface ExampleArchive {
	zip: JSZip;
	storyPath: string;
	story: StoryDocument;
}

let loading: Promise<ExampleArchive | null> | null = null;

/** Loads the archive once per page; later calls share the first result, also a failed one. */
export function loadExampleArchive(fetcher: typeof fetch = fetch): Promise<ExampleArchive | null> {
	loading ??= (async () => {
		try {
			const response = await fetcher(EXAMPLE_ARCHIVE);
			if (!response.ok) return null;
			// The unzipper loads with the archive, not with the project list's first paint.
			const { default: Zip } = await import('jszip');
			const zip = await Zip.loadAsync(await response.arrayBuffer());
			const storyPath = Object.keys(zip.files).find(
				(name) => !zip.files[name].dir && (name === 'story.json' || name.endsWith('/story.json'))
			);
			if (!storyPath) return null;
			const story = JSON.parse(await zip.files[storyPath].async('string')) as StoryDocument;
			return { zip, storyPath, story };
		} catch {
			return null;
		}
	})();
	return loading;
}

/** Forgets the loaded archive (tests start from scratch). */
export function resetExampleArchive(): void {
	loading = null;
}

export function isExampleProject(storyId: string): boolean {
	return storyId === EXAMPLE_STORY_ID;
}

/**
 * Adds the example unless a project with its story id exists; true when it was added. Only a first
 * start opens the archive, and the page lets it go once the example is written.
 */
export async function seedExampleProject(projects: ProjectListing[]): Promise<boolean> {
	if (projects.some((p) => p.projectId === EXAMPLE_STORY_ID)) return false;
	let folderName: string | null = null;
	try {
		const archive = await loadExampleArchive();
		if (!archive) {
			console.warn(`${EXAMPLE_ARCHIVE} not found or invalid — skipping example project seed.`);
			return false;
		}
		const storyId = archive.story.metadata?.storyId;
		if (!storyId) {
			console.error(`${EXAMPLE_ARCHIVE} story.json is missing metadata.storyId.`);
			return false;
		}
		// Another id would never be found as the example, and the seed would run at every start.
		if (storyId !== EXAMPLE_STORY_ID) {
			console.error(`${EXAMPLE_ARCHIVE} story.json holds the story id "${storyId}", not "${EXAMPLE_STORY_ID}".`);
			return false;
		}

		const story = applyMigrations(archive.story, getStorySchemaVersion(archive.story));
		folderName = buildFolderName(storyId, slugify(story.storyName || 'example-project'));
		// The story first: it makes the project folder, and asset writes never create one.
		await storage.writeStoryData(folderName, story);
		const prefix = `${archive.storyPath.slice(0, -'story.json'.length)}assets/`;
		const assets = new Map<string, Uint8Array>();
		for (const [path, entry] of Object.entries(archive.zip.files)) {
			if (entry.dir || !path.startsWith(prefix)) continue;
			const key = path.slice(prefix.length);
			if (key === '') continue;
			if (!isSafeAssetKey(key)) {
				console.warn(`Skipping example asset with an unusable name: ${key}`);
				continue;
			}
			assets.set(key, await entry.async('uint8array'));
		}
		// In one batch: a host call per couple of megabytes, not a round of calls per file.
		await storage.writeAssets(folderName, assets);
		resetExampleArchive();
		return true;
	} catch (error) {
		console.error('Could not add the example project:', error);
		// A half-written folder would hold the example's id and stop every later attempt.
		if (folderName) await storage.deleteProjectDirectory(folderName).catch(() => {});
		return false;
	}
}
