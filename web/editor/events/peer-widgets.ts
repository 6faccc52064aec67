// Widgets of the event editor that these parameter editors show but do not own: installed once by
// the editor that owns them. A missing one is left out of the page.
import type { Component } from 'svelte';
import { writable, type Readable } from 'svelte/store';

export interface InstanceSelectProps {
	value: string;
	placeholder?: string;
	warnWhenEmpty?: boolean;
	onchange?: (value: string) => void;
}

export interface NpcSelectProps extends InstanceSelectProps {
	showPlayerOption?: boolean;
}

/** Where the actors stand at the action being edited, by in-map NPC id. */
export interface PreviewPositionsLike {
	npcs?: Record<string, { x?: number; y?: number; faceDirection?: string } | undefined>;
}

/** The story events of a map, as the event editor's stores change them. */
export interface MapStoryEventsLike {
	/** Creates an event in the map and returns its id; null when the map does not exist. */
	add(mapId: string, options?: { hidden?: boolean }): string | null;
	remove(storyEventId: string, mapId: string): void;
}

export interface PeerWidgets {
	NpcSelect: Component<NpcSelectProps>;
	ImageInstanceSelect: Component<InstanceSelectProps>;
	/** A hidden story event's row: its action list with its add buttons. */
	HiddenEventActions: Component<{ storyEventId: string }>;
	previewPositions: Readable<PreviewPositionsLike | null>;
	mapStoryEvents: MapStoryEventsLike;
}

export const peerWidgets = writable<Partial<PeerWidgets>>({});
