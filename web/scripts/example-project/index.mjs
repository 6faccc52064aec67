// The example project "Mirefield", built from code: its art is drawn and its sounds are
// synthesised here, so the archive needs no source files of its own.
import { buildExampleStory } from './story.mjs';
import { zipProject } from './zip.mjs';

export { buildExampleStory, STORY_ID } from './story.mjs';

/**
 * The ZIP served as "example-project-mirefield.zip".
 * @returns {Promise<Buffer>}
 */
export async function buildExampleProjectZip() {
	const { story, bundle } = buildExampleStory();
	return zipProject(story, bundle.files);
}
