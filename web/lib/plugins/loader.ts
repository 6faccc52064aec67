// Runs a project's plugin files as modules and registers what they export. Only files this user
// accepted run; the others wait in `pluginConsentRequest` until the user allows or declines them.
import { writable } from 'svelte/store';
import { pluginRegistry, type PluginDefinition } from '$engine/actions/plugins';
import { getProjectId } from '$story/folders';
import { listProjectPluginFiles, PLUGIN_FILE_SUFFIX, readProjectPluginSource } from '$story/storage/facade';
import { isPluginAccepted, readAcceptedPlugins, sha256Hex, type AcceptedPlugin } from './consent';

export interface PluginConsentRequest {
	folderName: string;
	files: AcceptedPlugin[];
}

/** Files of the open project that wait for the user's word before they run. */
export const pluginConsentRequest = writable<PluginConsentRequest | null>(null);

const isDefinition = (value: unknown): value is PluginDefinition =>
	typeof value === 'object' &&
	value !== null &&
	typeof (value as PluginDefinition).name === 'string' &&
	(value as PluginDefinition).name !== '' &&
	(value as PluginDefinition).actions !== undefined;

/** The plugin definition a module text exports by default, or null (logged). */
export async function loadPluginModule(source: string, fileName: string): Promise<PluginDefinition | null> {
	let url: string | null = null;
	try {
		url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
		const module = (await import(/* @vite-ignore */ url)) as { default?: unknown };
		if (!isDefinition(module.default)) {
			console.warn(`Plugin file "${fileName}" did not produce a valid Plugin. Ensure it exports a default plugin definition.`);
			return null;
		}
		return module.default;
	} catch (error) {
		console.error(`Failed to execute plugin "${fileName}":`, error);
		return null;
	} finally {
		if (url !== null) URL.revokeObjectURL(url);
	}
}

export async function loadAndRegisterPlugin(source: string, fileName: string): Promise<PluginDefinition | null> {
	const plugin = await loadPluginModule(source, fileName);
	if (plugin) pluginRegistry.register(plugin);
	return plugin;
}

/** The SHA-256 under which a plugin text is accepted: that of its UTF-8 bytes, which are what runs. */
export const pluginTextHash = (source: string) => sha256Hex(new TextEncoder().encode(source));

export async function loadProjectPlugins(folderName: string): Promise<PluginDefinition[]> {
	const projectId = getProjectId(folderName);
	const accepted = readAcceptedPlugins();
	const plugins: PluginDefinition[] = [];
	const waiting: AcceptedPlugin[] = [];
	for (const fileName of await listProjectPluginFiles(folderName)) {
		if (!fileName.endsWith(PLUGIN_FILE_SUFFIX)) continue;
		const source = await readProjectPluginSource(folderName, fileName);
		if (source === null) {
			console.warn(`Could not read plugin file "${fileName}".`);
			continue;
		}
		const file = { projectId, fileName, sha256: await pluginTextHash(source) };
		if (!isPluginAccepted(accepted, file)) {
			waiting.push(file);
			continue;
		}
		const plugin = await loadAndRegisterPlugin(source, fileName);
		if (plugin) plugins.push(plugin);
	}
	console.log(`Loaded ${plugins.length} plugin(s) from project "${folderName}".`);
	pluginConsentRequest.set(waiting.length > 0 ? { folderName, files: waiting } : null);
	return plugins;
}

export async function reloadProjectPlugins(folderName: string): Promise<PluginDefinition[]> {
	pluginRegistry.clear();
	return loadProjectPlugins(folderName);
}
