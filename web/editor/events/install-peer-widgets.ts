// The event editor's own widgets, handed to the parameter editors that show them without owning
// them (importing them there would close an import cycle through the action lists).
import { editorPreviewPositions } from '../map/previews/preview-stores';
import { mapStoryEvents } from './action-lists';
import HiddenEventActions from './panel/HiddenEventActions.svelte';
import { peerWidgets } from './peer-widgets';
import ImageInstanceSelect from './widgets/ImageInstanceSelect.svelte';
import NpcSelect from './widgets/NpcSelect.svelte';

export function installPeerWidgets(): void {
	peerWidgets.set({ NpcSelect, ImageInstanceSelect, HiddenEventActions, previewPositions: editorPreviewPositions, mapStoryEvents });
}
