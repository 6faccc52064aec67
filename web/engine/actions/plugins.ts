// Action types that plugins add: "plugin:" + plugin slug + ":" + action slug.
import { writable } from 'svelte/store';
import type { ActionDefinition } from './definitions';

export interface PluginDefinition {
	name: string;
	version?: string;
	description?: string;
	actions: Omit<ActionDefinition, 'type'>[];
}

export interface RegisteredPluginAction {
	plugin: PluginDefinition;
	actionDef: Omit<ActionDefinition, 'type'>;
	actionType: string;
}

export function pluginSlug(text: string): string {
	return text
		.toLowerCase()
		.replace(/\s+/g, '-')
		.replace(/:/g, '-')
		.replace(/[^a-z0-9_-]/g, '')
		.replace(/-+/g, '-')
		.replace(/^-/, '')
		.replace(/-$/, '');
}

export const isPluginActionType = (type: string) => type.startsWith('plugin:');
export const pluginActionType = (pluginName: string, actionName: string) =>
	`plugin:${pluginSlug(pluginName)}:${pluginSlug(actionName)}`;

/** Grows after every change of the registry, so views can refresh. */
export const pluginRegistryVersion = writable(0);
const bump = () => pluginRegistryVersion.update((n) => n + 1);

type PluginAction = PluginDefinition['actions'][number];

const isUsableAction = (action: unknown): action is PluginAction =>
	typeof action === 'object' &&
	action !== null &&
	typeof (action as PluginAction).name === 'string' &&
	typeof (action as PluginAction).execute === 'function';

/** The plugin's actions that have a text name and a function to run, in order. */
const usableActions = (plugin: PluginDefinition): PluginAction[] =>
	Array.isArray(plugin.actions) ? plugin.actions.filter(isUsableAction) : [];

class PluginRegistry {
	private plugins = new Map<string, PluginDefinition>();
	private actions = new Map<string, RegisteredPluginAction>();

	register(plugin: PluginDefinition): void {
		if (typeof plugin?.name !== 'string') {
			console.warn('A plugin without a name was not registered.');
			return;
		}
		const slug = pluginSlug(plugin.name);
		if (this.plugins.has(slug)) {
			console.warn(`Plugin "${plugin.name}" is already registered. Unregistering first.`);
			this.unregister(plugin.name);
		}
		this.plugins.set(slug, plugin);
		const actions = usableActions(plugin);
		const skipped = (Array.isArray(plugin.actions) ? plugin.actions.length : 0) - actions.length;
		if (skipped > 0)
			console.warn(`Plugin "${plugin.name}": ${skipped} action(s) without a text name or an execute function were skipped.`);
		for (const actionDef of actions) {
			const actionType = pluginActionType(plugin.name, actionDef.name);
			this.actions.set(actionType, { plugin, actionDef, actionType });
		}
		console.log(`Plugin "${plugin.name}" v${plugin.version} registered with ${actions.length} action(s).`);
		bump();
	}

	unregister(name: string): void {
		const slug = pluginSlug(name);
		const plugin = this.plugins.get(slug);
		if (!plugin) {
			console.warn(`Plugin "${name}" is not registered.`);
			return;
		}
		for (const actionDef of usableActions(plugin)) this.actions.delete(pluginActionType(plugin.name, actionDef.name));
		this.plugins.delete(slug);
		console.log(`Plugin "${name}" unregistered.`);
		bump();
	}

	getPlugin = (name: string) => this.plugins.get(pluginSlug(name));
	isRegistered = (name: string) => this.plugins.has(pluginSlug(name));
	getAllPlugins = () => [...this.plugins.values()];
	getAction = (type: string) => this.actions.get(type);
	getAllActionTypes = () => [...this.actions.keys()];
	getAllActions = () => [...this.actions.values()];

	clear(): void {
		this.plugins.clear();
		this.actions.clear();
		bump();
	}
}

export const pluginRegistry = new PluginRegistry();
