// What the map editor panel shares with the page around it: the creation wizards the page lends
// (a picker without its wizard shows no create button) and the view the "Events" card hands to the
// event editor.
import { getContext, setContext } from 'svelte';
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
