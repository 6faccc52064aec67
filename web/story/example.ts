// The example project "Mirefield", served with the front end and added to the user's projects once.
import type JSZip from 'jszip';
import { buildFolderName, slugify, type ProjectListing } from './folders';
import { applyMigrations, getStorySchemaVersion } from './migrations';
import * as storage from './storage/facade';
import { isSafeAssetKey } from './storage/names';
import type { StoryDocument } from './types';

export const EXAMPLE_ARCHIVE = '/example-project-mirefield.zip';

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

export async function isExampleProject(storyId: string): Promise<boolean> {
	const archive = await loadExampleArchive();
	return archive !== null && archive.story.metadata?.storyId === storyId;
}

/** Adds the example unless a project with its story id exists; true when it was added. */
export async function seedExampleProject(projects: ProjectListing[]): Promise<boolean> {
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
		if (projects.some((p) => p.projectId === storyId)) return false;

		const story = applyMigrations(archive.story, getStorySchemaVersion(archive.story));
		folderName = buildFolderName(storyId, slugify(story.storyName || 'example-project'));
		const target = folderName;
		// The story first: it makes the project folder, and asset writes never create one.
		await storage.writeStoryData(folderName, story);
		const prefix = `${archive.storyPath.slice(0, -'story.json'.length)}assets/`;
		const writes: Promise<void>[] = [];
		for (const [path, entry] of Object.entries(archive.zip.files)) {
			if (entry.dir || !path.startsWith(prefix)) continue;
			const key = path.slice(prefix.length);
			if (key === '') continue;
			if (!isSafeAssetKey(key)) {
				console.warn(`Skipping example asset with an unusable name: ${key}`);
				continue;
			}
			writes.push(entry.async('uint8array').then((bytes) => storage.writeAsset(target, key, bytes)));
		}
		await Promise.all(writes);
		return true;
	} catch (error) {
		console.error('Could not add the example project:', error);
		// A half-written folder would hold the example's id and stop every later attempt.
		if (folderName) await storage.deleteProjectDirectory(folderName).catch(() => {});
		return false;
	}
}
