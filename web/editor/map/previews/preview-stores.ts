// What the event editor asks the map view to preview: the positions to show, and the open action
// whose starting point gets a half-transparent ghost.
import { writable } from 'svelte/store';
import type { ActionEntry } from '../../../story/types';
import type { BreadcrumbPath, PreviewPositions } from './preview-positions';

export interface PreviewActionContext {
	action: ActionEntry;
	breadcrumbPath: BreadcrumbPath | null;
	conditionalId: string | null;
}

export const editorPreviewPositions = writable<PreviewPositions | null>(null);

export const previewActionContext = writable<PreviewActionContext | null>(null);
