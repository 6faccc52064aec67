// What the event editor asks the map view to preview: after the whole "On start" list while that
// tab is shown, or at the action whose page is open.
import { get } from 'svelte/store';
import { isConditional } from '../../../story/defaults';
import type { MapRecord } from '../../../story/types';
import { positionsAfterActions, positionsAtAction, type PreviewPositions } from '../../map/previews/preview-positions';
import { editorPreviewPositions, previewActionContext, type PreviewActionContext } from '../../map/previews/preview-stores';
import { locateEntry } from '../action-lists';
import type { BreadcrumbPath } from '../breadcrumb';

export interface PreviewRequest {
	positions: PreviewPositions | null;
	context: PreviewActionContext | null;
}

export const NO_PREVIEW: PreviewRequest = { positions: null, context: null };

export const onStartPreview = (map: MapRecord): PreviewRequest => ({
	positions: positionsAfterActions(map.initialActions ?? [], map.storyEvents ?? []),
	context: null
});

/** The preview at an action's page; none when the action is missing or a conditional. */
export function actionPagePreview(map: MapRecord | undefined, path: BreadcrumbPath | null, actionId: string): PreviewRequest {
	const place = locateEntry(map, actionId);
	if (!map || !place || isConditional(place.action)) return NO_PREVIEW;
	const conditionalId = place.conditionalId || null;
	return {
		positions: positionsAtAction(path, map.initialActions ?? [], map.storyEvents ?? [], actionId, conditionalId),
		context: { action: place.action, breadcrumbPath: path, conditionalId }
	};
}

/**
 * One component's hold on the preview stores. Withdrawing clears only what this holder showed, so a
 * page that replaced it while this one was going away keeps its preview.
 */
export function previewHolder() {
	let shown = NO_PREVIEW;
	return {
		show(request: PreviewRequest): void {
			shown = request;
			editorPreviewPositions.set(request.positions);
			previewActionContext.set(request.context);
		},
		withdraw(): void {
			if (get(editorPreviewPositions) === shown.positions) editorPreviewPositions.set(null);
			if (get(previewActionContext) === shown.context) previewActionContext.set(null);
			shown = NO_PREVIEW;
		}
	};
}
