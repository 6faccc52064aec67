// Opens one page of a project's asset library, the project's story written first as given.
import { EXAMPLE_FOLDER, openEditorPage, starterShown, storyText } from './editor-site.mjs';

export async function openAssetPage(site, t, folder, story, path) {
	const opened = await openEditorPage(site, t, { localStorage: starterShown(folder, EXAMPLE_FOLDER) });
	const { page } = opened;
	await page.goto(`${site.origin}/editor`);
	await page.evaluate(async ([file, body]) => qmDisk.write(file, body), [`${folder}/story.json`, storyText(folder, 'Assets', 3, story)]);
	await page.getByRole('button', { name: /Projects folder:/ }).click();
	await page.getByText('Mirefield').waitFor();
	await page.goto(`${site.origin}/editor/${folder}/project-assets${path}`);
	return opened;
}
