// Test-only page entry: the engine's test page with the action form's extra parameter editors
// beside the game, the peer widgets they show stood in for by small test ones.
import { mount, unmount } from 'svelte';
import { registerAction } from '../../engine/actions/definitions';
import { activeSetImagePropertiesEditor } from '../../editor/events/widgets/image-properties-editor';
import { activeMapObj } from '../../story/store';
import { storyStore } from '../../story/store';
import { makeId } from '../../story/ids';
import { get } from 'svelte/store';
import { peerWidgets } from '../../editor/events/peer-widgets';
import { getPositionCallback, mapPointerCallbacks } from '../../editor/map/editor-stores';
import { toolsControllerOf } from '../../editor/map/services';
import DialogueSourceEditor from '../../editor/events/script/DialogueSourceEditor.svelte';
import { ScriptRegion } from '../../editor/events/script/script-region';
import FormHarness from './event-editors/FormHarness.svelte';
import TestEventActions from './event-editors/TestEventActions.svelte';
import TestNpcSelect from './event-editors/TestNpcSelect.svelte';

export * from './engine-fixture';
export { activeMapObj, activeSetImagePropertiesEditor, getPositionCallback, mapPointerCallbacks, ScriptRegion, toolsControllerOf };

// Parameter types no built-in action uses.
registerAction({
	type: 'fixtureAction',
	name: 'Fixture',
	parameterDefs: { circle: { label: 'Circle', type: 'map-circle-area' }, animation: { label: 'Animation', type: 'animation' } },
	execute: () => {}
});

peerWidgets.set({
	NpcSelect: TestNpcSelect,
	HiddenEventActions: TestEventActions,
	mapStoryEvents: {
		add(mapId, options = {}) {
			const map = get(storyStore).maps.find((m) => m.id === mapId);
			if (!map) return null;
			const id = makeId('event', map.storyEvents.map((e) => e.id));
			const name = `Event ${map.storyEvents.filter((e) => !e.hidden).length + 1}`;
			storyStore.update((story) => ({
				...story,
				maps: story.maps.map((m) => (m.id === mapId ? { ...m, storyEvents: [...m.storyEvents, { id, name, actions: [], ...(options.hidden ? { hidden: true } : {}) }] } : m))
			}));
			return id;
		},
		remove(storyEventId, mapId) {
			storyStore.update((story) => ({
				...story,
				maps: story.maps.map((m) => (m.id === mapId ? { ...m, storyEvents: m.storyEvents.filter((e) => e.id !== storyEventId) } : m))
			}));
		}
	}
});

let shown: ReturnType<typeof mount> | null = null;

/** Shows the form of one action of the active map in the side panel; null removes it. */
export function showForm(actionId: string | null): void {
	if (shown) unmount(shown);
	shown = null;
	if (actionId) shown = mount(FormHarness, { target: document.getElementById('panel')!, props: { actionId } });
}

/** Shows a script editor of its own holding `text` in a new box of the panel; returns the box. */
export function showScript(text: string): HTMLElement {
	const box = document.createElement('div');
	document.getElementById('panel')!.append(box);
	let value = text;
	mount(DialogueSourceEditor, {
		target: box,
		props: {
			get value() {
				return value;
			},
			onchange: (next: string) => (value = next)
		}
	});
	return box;
}
