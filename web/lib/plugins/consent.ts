// Which plugin files this user allowed to run: (project id, file name, SHA-256 of the bytes), kept
// in this browser's storage and never in the project, so a copied project cannot vouch for itself.

export const ACCEPTED_PLUGINS_KEY = 'qm-accepted-plugins';

export interface AcceptedPlugin {
	projectId: string;
	fileName: string;
	sha256: string;
}

const isAccepted = (entry: unknown): entry is AcceptedPlugin =>
	typeof entry === 'object' &&
	entry !== null &&
	['projectId', 'fileName', 'sha256'].every((key) => typeof (entry as Record<string, unknown>)[key] === 'string');

/** The stored records; a missing or damaged value gives none. */
export function parseAccepted(text: string | null): AcceptedPlugin[] {
	if (!text) return [];
	try {
		const value: unknown = JSON.parse(text);
		return Array.isArray(value) ? value.filter(isAccepted) : [];
	} catch {
		return [];
	}
}

export const isPluginAccepted = (accepted: readonly AcceptedPlugin[], plugin: AcceptedPlugin) =>
	accepted.some((entry) => entry.projectId === plugin.projectId && entry.fileName === plugin.fileName && entry.sha256 === plugin.sha256);

/** The records with these added; an earlier record of the same project and file is replaced. */
export function withAccepted(accepted: readonly AcceptedPlugin[], plugins: readonly AcceptedPlugin[]): AcceptedPlugin[] {
	const replaced = (entry: AcceptedPlugin) => plugins.some((p) => p.projectId === entry.projectId && p.fileName === entry.fileName);
	return [...accepted.filter((entry) => !replaced(entry)), ...plugins];
}

function storage(): Storage | null {
	try {
		return globalThis.localStorage ?? null;
	} catch {
		return null;
	}
}

export const readAcceptedPlugins = () => parseAccepted(storage()?.getItem(ACCEPTED_PLUGINS_KEY) ?? null);

export function acceptPlugins(plugins: readonly AcceptedPlugin[]): void {
	storage()?.setItem(ACCEPTED_PLUGINS_KEY, JSON.stringify(withAccepted(readAcceptedPlugins(), plugins)));
}

/** The SHA-256 of the bytes as lower-case hex. */
export async function sha256Hex(bytes: Uint8Array): Promise<string> {
	const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as Uint8Array<ArrayBuffer>));
	return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}
