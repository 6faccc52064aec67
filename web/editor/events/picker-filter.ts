// What the action picker lists for a category filter and a search text.
import { writable } from 'svelte/store';
import '../../engine/actions/catalogue';
import { actionCategories, getActionDefinitionsByCategory } from '../../engine/actions/definitions';
import { pluginActionType, type PluginDefinition } from '../../engine/actions/plugins';
import { fuzzyMatchAny } from '../assets/fuzzy-match';

export const PLUGINS_CATEGORY = 'Plugins';
export const pickerCategories = [...actionCategories, PLUGINS_CATEGORY] as const;

export interface PickerAction {
	type: string;
	name: string;
	description: string;
}

export interface PickerSection {
	title: string;
	actions: PickerAction[];
}

export interface PickerListing {
	sections: PickerSection[];
	/** The "No plugins installed" box shows. */
	noPlugins: boolean;
	/** "No actions found." shows. */
	nothingFound: boolean;
}

const matches = (search: string, action: { name?: unknown; description?: unknown }) =>
	search.trim() === '' || fuzzyMatchAny(search, [typeof action.name === 'string' ? action.name : '', typeof action.description === 'string' ? action.description : '']);

/** `category` null lists every category. */
export function pickerListing(category: string | null, search: string, plugins: readonly PluginDefinition[]): PickerListing {
	const sections: PickerSection[] = [];
	for (const title of actionCategories) {
		if (category !== null && category !== title) continue;
		const actions = getActionDefinitionsByCategory(title)
			.filter((definition) => matches(search, definition))
			.map((definition) => ({ type: definition.type, name: definition.name, description: definition.description ?? '' }));
		if (actions.length > 0) sections.push({ title, actions });
	}
	const pluginsShown = category === null || category === PLUGINS_CATEGORY;
	if (pluginsShown)
		for (const plugin of plugins) {
			const actions = (Array.isArray(plugin.actions) ? plugin.actions : [])
				.filter((action) => typeof action?.name === 'string' && matches(search, action))
				.map((action) => ({ type: pluginActionType(plugin.name, action.name), name: action.name, description: action.description ?? '' }));
			if (actions.length > 0) sections.push({ title: plugin.name, actions });
		}
	return { sections, noPlugins: pluginsShown && plugins.length === 0, nothingFound: sections.length === 0 };
}

/** Kept between openings of the picker until the page reloads; null lists every category. */
export const actionCategory = writable<string | null>(null);
export const actionPickerSearchQuery = writable('');
