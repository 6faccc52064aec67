// The engine's test page in the editor's mode with a side panel for the action form's editors.
import { useEnginePages } from './engine-page.mjs';

export const EVENT_EDITORS_PAGE = `<!doctype html><meta charset="utf-8"><title>event editors</title>
<style>
body { margin: 0; display: flex; font: 14px sans-serif }
#game { width: 640px; height: 480px; flex: none }
#panel { width: 360px; padding: 8px; display: flex; flex-direction: column; gap: 8px }
.fixed { position: fixed } .hidden { display: none }
[data-testid="dialogue-script"] { white-space: pre-wrap; min-height: 80px; border: 1px solid #888; font-family: monospace }
</style>
<div id="game"></div><div id="panel"></div><div id="ui-overlay"></div>
<dialog id="crashed-modal"><p data-crash-message></p></dialog>
<script src="/engine-fixture.js"></script>`;

export const useEventEditorPages = () => useEnginePages({ mode: 'editor', entry: 'event-editors-fixture.ts', html: EVENT_EDITORS_PAGE });

/**
 * Boots the world story in the editor on map "a" with the map tools, the tool watcher and
 * autosave, after `tweak` edited the story; then shows the form of the action `actionId`.
 */
export async function openEditor(openPage, t, { tweak = '', actionId = null } = {}) {
	const opened = await openPage(t);
	await opened.page.evaluate(
		async ({ tweakSource, id }) => {
			const story = Engine.worldStory();
			story.maps[0].terrainLayers[0].terrainGrid = {};
			if (tweakSource) new Function('story', tweakSource)(story);
			await Engine.boot(story, { ...Engine.fixtureServices(), ...Engine.mapEditorServices() });
			window.stopWatch = Engine.watchMapTool(() => window.game);
			window.autoSave = Engine.startAutoSave('qm_fixture_engine');
			Engine.activeTerrainLayer.set('ground');
			Engine.activeMap.scene().cameras.main.centerOn(100, 80);
			Engine.showForm(id);
		},
		{ tweakSource: tweak, id: actionId }
	);
	return opened;
}

/** Screen point of a world point of the shown map, in page CSS pixels. */
export async function screenOf(page, x, y) {
	return page.evaluate(
		([wx, wy]) => {
			const scene = window.game.scene.getScenes(true).find((s) => s.map);
			const canvas = window.game.canvas;
			const rect = canvas.getBoundingClientRect();
			const camera = scene.cameras.main;
			const view = camera.worldView;
			const cx = (wx - view.x) * camera.zoom + camera.x;
			const cy = (wy - view.y) * camera.zoom + camera.y;
			return [rect.left + cx * (rect.width / canvas.width), rect.top + cy * (rect.height / canvas.height)];
		},
		[x, y]
	);
}

export async function drag(page, points, button = 'left') {
	const [first, ...rest] = points;
	await page.mouse.move(...(await screenOf(page, ...first)));
	await page.mouse.down({ button });
	for (const point of rest) await page.mouse.move(...(await screenOf(page, ...point)), { steps: 3 });
	await page.mouse.up({ button });
}

/** What autosave last wrote to "story.json", after it wrote everything due. */
export async function savedStory(page) {
	return page.evaluate(async () => {
		await window.autoSave.flush();
		const text = Engine.savedStoryJson();
		return text === null ? null : JSON.parse(text);
	});
}

/** The saved entry of map "a" with this id, at any depth. */
export async function savedAction(page, id) {
	const story = await savedStory(page);
	const map = story?.maps.find((m) => m.id === 'a');
	const all = [...(map?.initialActions ?? []), ...(map?.storyEvents ?? []).flatMap((e) => e.actions)];
	return all.find((a) => a.id === id) ?? null;
}
