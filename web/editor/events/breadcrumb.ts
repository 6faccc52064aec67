// How the user reached an action: the list they started from and the actions entered on the way,
// kept in the URL under the key `bc`.
import { isConditional } from '../../story/defaults';
import type { ActionListEntry, MapRecord } from '../../story/types';
import { actionDisplayName, locateEntry } from './action-lists';

export type BreadcrumbSource = { type: 'start' } | { type: 'event'; eventId: string };

export interface BreadcrumbPath {
	source: BreadcrumbSource;
	segments: { actionId: string }[];
}

export function encodeBreadcrumbPath(path: BreadcrumbPath): string {
	const head = path.source.type === 'start' ? 'start' : `event:${path.source.eventId}`;
	return encodeURIComponent([head, ...path.segments.map((segment) => `act:${segment.actionId}`)].join(','));
}

/** A path, or null for an empty, malformed or unknown text. */
export function decodeBreadcrumbPath(text: string | null | undefined): BreadcrumbPath | null {
	if (!text) return null;
	let decoded: string;
	try {
		decoded = decodeURIComponent(text);
	} catch {
		return null;
	}
	const parts = decoded.split(',').filter((part) => part !== '');
	if (parts.length === 0) return null;
	const [first, ...rest] = parts;
	let source: BreadcrumbSource;
	if (first === 'start') source = { type: 'start' };
	else if (first.startsWith('event:') && first.length > 'event:'.length) source = { type: 'event', eventId: first.slice('event:'.length) };
	else return null;
	const segments = rest.filter((part) => part.startsWith('act:') && part.length > 'act:'.length).map((part) => ({ actionId: part.slice('act:'.length) }));
	return { source, segments };
}

export const appendBreadcrumbSegment = (path: BreadcrumbPath, actionId: string): BreadcrumbPath => ({
	source: path.source,
	segments: [...path.segments, { actionId }]
});

export interface BreadcrumbItem {
	label: string;
	/** Path and query to navigate to, relative to the map route. */
	href: string;
}

const eventName = (map: MapRecord | undefined, id: unknown, fallback: string) => {
	const event = map?.storyEvents?.find((candidate) => candidate.id === id);
	return event ? event.name || 'Untitled event' : fallback;
};

/** The label of an entry in the bar: an Add event action names its event. */
function entryLabel(map: MapRecord | undefined, entry: ActionListEntry): string {
	if (isConditional(entry)) return 'Conditional';
	if (entry.type === 'addStoryEventAction' && typeof entry.storyEventId === 'string' && entry.storyEventId) return eventName(map, entry.storyEventId, 'Unknown event');
	return actionDisplayName(entry);
}

/** The source and each segment as links; `mapRoute` is the map's route without an action. */
export function breadcrumbItems(path: BreadcrumbPath, map: MapRecord | undefined, mapRoute: string): BreadcrumbItem[] {
	const items: BreadcrumbItem[] = [
		{ label: path.source.type === 'start' ? 'On start' : eventName(map, path.source.eventId, 'Unknown event'), href: mapRoute }
	];
	path.segments.forEach((segment, index) => {
		const entry = locateEntry(map, segment.actionId)?.action;
		const before = { source: path.source, segments: path.segments.slice(0, index) };
		items.push({
			label: entry ? entryLabel(map, entry) : 'Unknown',
			href: `${mapRoute}/${encodeURIComponent(segment.actionId)}?bc=${encodeBreadcrumbPath(before)}`
		});
	});
	return items;
}

export const currentActionLabel = entryLabel;
