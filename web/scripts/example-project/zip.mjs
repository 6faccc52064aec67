// The example archive: "story.json" at the root and the asset files in "assets/" beside it.
import JSZip from 'jszip';

// Entries carry a fixed time, so the same content always gives the same bytes.
const ENTRY_DATE = new Date(Date.UTC(2025, 0, 1));

/**
 * @param {object} story
 * @param {Map<string, Uint8Array>} files asset key to content
 * @returns {Promise<Buffer>}
 */
export async function zipProject(story, files) {
	const zip = new JSZip();
	const options = { date: ENTRY_DATE, createFolders: false };
	zip.file('story.json', `${JSON.stringify(story, null, 2)}\n`, options);
	for (const key of [...files.keys()].sort()) zip.file(`assets/${key}`, files.get(key) ?? new Uint8Array(), options);
	return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE', compressionOptions: { level: 9 } });
}
