// Project folders "qm_<id>_<slug>", shared by both storage back ends.
import { writable } from 'svelte/store';
import { cloneDeep, defaultStory } from './defaults';
import * as storage from './storage/facade';
import { parseFolderName } from './storage/names';
import type { StorySummary } from './summary';
import type { StoryDocument } from './types';

export { parseFolderName };

/** The folder name of the open project. */
export const activeProjectFolder = writable<string | null>(null);

export interface ProjectListing {
	folderName: string;
	projectId: string;
	slug: string;
	/** What the list shows of the story; null when it could not be read. */
	summary: StorySummary | null;
	fullPath: string;
}

export function slugify(name: string): string {
	const slug = name
		.toLowerCase()
		.trim()
		.replace(/[^a-z0-9]+/g, '-')
		.replace(/^-+|-+$/g, '')
		.slice(0, 50);
	return slug === '' ? 'untitled' : slug;
}

export const buildFolderName = (projectId: string, slug: string) => `qm_${projectId}_${slug}`;

export const getProjectId = (folderName: string) => parseFolderName(folderName)?.projectId ?? folderName;

/** 8 lower-case hex digits from the cryptographic random source. */
export function makeProjectId(): string {
	const bytes = crypto.getRandomValues(new Uint8Array(4));
	return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

export async function createProject(storyName: string): Promise<string> {
	const slug = slugify(storyName);
	let projectId: string;
	let folderName: string;
	// A fresh id until the folder is new: an existing project is never overwritten.
	do {
		projectId = makeProjectId();
		folderName = buildFolderName(projectId, slug);
	} while (await storage.projectExists(folderName));
	const story = cloneDeep(defaultStory) as StoryDocument;
	story.storyName = storyName;
	story.metadata = { ...story.metadata, storyId: projectId, lastUpdated: Date.now() };
	await storage.writeStoryData(folderName, story);
	return folderName;
}

export async function listProjects(): Promise<ProjectListing[]> {
	const projects = [];
	for (const entry of await storage.listProjectDirectories()) {
		const parsed = parseFolderName(entry.folderName);
		if (parsed) projects.push({ entry, parsed });
		else console.warn(`Skipping project "${entry.folderName}": invalid folder name.`);
	}
	// All at once: the host reads the stories side by side.
	const listings = await Promise.all(
		projects.map(async ({ entry, parsed }): Promise<ProjectListing> => {
			let summary: StorySummary | null = null;
			try {
				summary = await storage.readStorySummary(entry.folderName);
			} catch (error) {
				console.warn(`Skipping project "${entry.folderName}": could not read story.json.`, error);
			}
			return { folderName: entry.folderName, ...parsed, summary, fullPath: entry.fullPath };
		})
	);
	const updated = (l: ProjectListing) => l.summary?.lastUpdated ?? 0;
	return listings
		.map((listing, index) => ({ listing, index }))
		.sort((a, b) => updated(b.listing) - updated(a.listing) || a.index - b.index)
		.map(({ listing }) => listing);
}

export async function renameProject(folderName: string, newStoryName: string): Promise<string> {
	const parsed = parseFolderName(folderName);
	if (!parsed) throw new Error(`Invalid folder name: ${folderName}`);
	const newFolderName = buildFolderName(parsed.projectId, slugify(newStoryName));
	if (newFolderName === folderName) return folderName;
	if (!storage.getActiveStorageBackend().getCapabilities().canRenameProjectDirectory) return folderName;
	if (await storage.projectExists(newFolderName)) {
		console.log(`Folder "${newFolderName}" already exists, keeping current name.`);
		return folderName;
	}
	await storage.renameProjectDirectory(folderName, newFolderName);
	return newFolderName;
}
