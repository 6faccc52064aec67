// The exporter and a small story that uses what an export must carry: a file name with "é", a
// missing file, a nine-slice dialogue frame and a portrait.
import { defaultStory } from '$story/defaults';
import type { StoryDocument } from '$story/types';

export { exportGameForWeb } from '$play/export-game';

export const CAFE_KEY = 'asset-x-caf%C3%A9.png';
export const MISSING_KEY = 'asset-m-missing.png';
export const FRAME_KEY = 'asset-f-frame.png';
export const PORTRAIT_KEY = 'asset-p-portrait.png';

export function exportStory(): StoryDocument {
	const story = structuredClone(defaultStory) as StoryDocument;
	const map = story.maps[0];
	story.storyName = 'Export Fixture';
	story.metadata = { ...story.metadata, storyId: 'export-fixture' };
	story.player.startingMap = map.id;
	story.images = [{ id: 'portrait-image', name: 'Portrait', url: PORTRAIT_KEY }];
	story.player.portraits = [{ id: 'portrait-1', name: 'Smile', key: 'smile', sourceType: 'static', assetId: 'portrait-image' }];
	story.mapObjects = [
		{ id: 'cafe', name: 'Café sign', src: CAFE_KEY },
		{ id: 'gone', name: 'Gone', src: MISSING_KEY }
	];
	const layout = story.gameUI.dialogLayouts[0];
	layout.textBox.background = { type: 'nine-slice', src: FRAME_KEY, slice: { top: 4, right: 4, bottom: 4, left: 4 }, repeat: 'stretch' };
	map.initialActions = [
		{
			id: 'hello',
			type: 'dialogueAction',
			name: 'Dialogue',
			dialogueSource: '@portrait player smile\nWren: Hello from the exported game.'
		}
	];
	return story;
}
