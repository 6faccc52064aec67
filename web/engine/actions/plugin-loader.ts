// Runs a project's plugin files as modules and registers what they export. Only files this user
// accepted run; the others wait in `pluginConsentRequest` until the user allows or declines them.
import { writable } from 'svelte/store';
import { pluginRegistry, type PluginDefinition } from './plugins';
import { getProjectId } from '$story/folders';
import { isDesktopHost } from '$lib/host/bridge';
import { listProjectPluginFiles, PLUGIN_FILE_SUFFIX, readProjectPluginBytes } from '$story/storage/facade';
import { toastStore } from '$lib/ui/toasts.svelte';
import { isPluginAccepted, readAcceptedPlugins, sha256Hex, type AcceptedPlugin } from '$lib/plugins/consent';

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

// The console alone is not enough: a user who just added a file would only see it missing from the list.
const toastFailure = (fileName: string, reason: string) => toastStore.add({ message: `Plugin "${fileName}" could not be loaded: ${reason}` });

function executionFailed(fileName: string, error: unknown): null {
	console.error(`Failed to execute plugin "${fileName}":`, error);
	toastFailure(fileName, String(error));
	return null;
}

/** The default export of the module at a URL when it is a plugin definition, else null (logged and shown). */
async function importPlugin(url: string, fileName: string): Promise<PluginDefinition | null> {
	try {
		const module = (await import(/* @vite-ignore */ url)) as { default?: unknown };
		if (!isDefinition(module.default)) {
			console.warn(`Plugin file "${fileName}" did not produce a valid Plugin. Ensure it exports a default plugin definition.`);
			toastFailure(fileName, 'it does not export a plugin definition with a name and actions.');
			return null;
		}
		return module.default;
	} catch (error) {
		return executionFailed(fileName, error);
	}
}

/** The plugin definition a module text exports by default, or null (logged and shown). */
export async function loadPluginModule(source: string, fileName: string): Promise<PluginDefinition | null> {
	const url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
	try {
		return await importPlugin(url, fileName);
	} finally {
		URL.revokeObjectURL(url);
	}
}

/**
 * The desktop host admits no object URLs as scripts: it serves the file itself on the page's own
 * scheme, and only while its bytes still have the hash that was accepted.
 */
const hostPluginUrl = (folderName: string, fileName: string, sha256: string) =>
	`/__qm_plugin__/${encodeURIComponent(folderName)}/${encodeURIComponent(fileName)}?sha256=${sha256}`;

async function loadAccepted(folderName: string, fileName: string, bytes: Uint8Array, sha256: string): Promise<PluginDefinition | null> {
	if (isDesktopHost()) return importPlugin(hostPluginUrl(folderName, fileName, sha256), fileName);
	let source: string;
	try {
		source = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
	} catch (error) {
		return executionFailed(fileName, error);
	}
	return loadPluginModule(source, fileName);
}

export async function loadProjectPlugins(folderName: string): Promise<PluginDefinition[]> {
	const projectId = getProjectId(folderName);
	const accepted = readAcceptedPlugins();
	const plugins: PluginDefinition[] = [];
	const waiting: AcceptedPlugin[] = [];
	for (const fileName of await listProjectPluginFiles(folderName)) {
		if (!fileName.endsWith(PLUGIN_FILE_SUFFIX)) continue;
		const bytes = await readProjectPluginBytes(folderName, fileName);
		if (bytes === null) {
			console.warn(`Could not read plugin file "${fileName}".`);
			continue;
		}
		const file = { projectId, fileName, sha256: await sha256Hex(bytes) };
		if (!isPluginAccepted(accepted, file)) {
			waiting.push(file);
			continue;
		}
		const plugin = await loadAccepted(folderName, fileName, bytes, file.sha256);
		if (plugin) {
			pluginRegistry.register(plugin);
			plugins.push(plugin);
		}
	}
	console.log(`Loaded ${plugins.length} plugin(s) from project "${folderName}".`);
	pluginConsentRequest.set(waiting.length > 0 ? { folderName, files: waiting } : null);
	return plugins;
}

export async function reloadProjectPlugins(folderName: string): Promise<PluginDefinition[]> {
	pluginRegistry.clear();
	return loadProjectPlugins(folderName);
}
