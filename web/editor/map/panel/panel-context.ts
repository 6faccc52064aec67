// What the map editor panel shares with the page around it: the creation wizards the page lends
// (a picker without its wizard shows no create button) and the view the "Events" card hands to the
// event editor.
import { getContext, setContext } from 'svelte';
import { cloneDeep } from '../../../story/defaults';
import type { MapRecord } from '../../../story/types';

/** Opens a creation wizard; `oncreated` receives the id of the record it added. */
export type CreateWizard = (oncreated: (id: string) => void) => void;

export interface CreateWizards {
	tileset?: CreateWizard;
	autotile?: CreateWizard;
	mapObject?: CreateWizard;
}

const WIZARDS = Symbol('map panel create wizards');

export const setCreateWizards = (wizards: CreateWizards) => setContext(WIZARDS, wizards);
export const createWizards = (): CreateWizards => getContext<CreateWizards | undefined>(WIZARDS) ?? {};

/** What the "Events" card shows: the map's events, or the open action when the route names one. */
export interface EventsView {
	map: MapRecord;
	actionId: string | null;
}

/**
 * The map as the "Events" card hands it on: its own copies of the action lists the event editor
 * works on, sharing the rest. It is made again on every change of the map, so copying the terrain
 * of a large map each time would only be churn.
 */
export const eventsViewMap = (map: MapRecord): MapRecord => ({
	...map,
	initialActions: cloneDeep(map.initialActions ?? []),
	storyEvents: cloneDeep(map.storyEvents ?? [])
});
