// The checks that keep outside input from choosing where files go: every back-end member that
// turns an asset key, a project folder name or a plugin file name into a location uses them.

const PROJECT_FOLDER = /^qm_([a-z0-9]+)_(.+)$/s;

export interface ParsedFolderName {
	projectId: string;
	slug: string;
}

export function parseFolderName(folderName: string): ParsedFolderName | null {
	const match = PROJECT_FOLDER.exec(folderName);
	return match ? { projectId: match[1], slug: match[2] } : null;
}

function hasSeparatorOrNul(text: string): boolean {
	return /[/\\\0]/.test(text);
}

function decodedOrNull(text: string): string | null {
	try {
		return decodeURIComponent(text);
	} catch {
		return null;
	}
}

/** One plain file or folder name: no separators, no NUL, not "." or "..", also once decoded. */
export function isPlainSegment(name: string): boolean {
	if (name === '' || name === '.' || name === '..' || hasSeparatorOrNul(name)) return false;
	// Keys are percent-encoded file names; whatever decodes them later must not find a path in them.
	const decoded = decodedOrNull(name);
	return decoded !== null && decoded !== '' && decoded !== '.' && decoded !== '..' && !hasSeparatorOrNul(decoded);
}

/** A key that names a file directly inside a project's "assets" folder. */
export function isSafeAssetKey(key: string): boolean {
	return typeof key === 'string' && key.trim() === key && isPlainSegment(key);
}

/** A project folder name that sits directly under the projects root. */
export function isSafeProjectFolderName(folderName: string): boolean {
	return typeof folderName === 'string' && parseFolderName(folderName) !== null && isPlainSegment(folderName);
}

export const isSafePluginFileName = (fileName: string) => typeof fileName === 'string' && isPlainSegment(fileName);

export class UnsafeNameError extends Error {
	constructor(kind: string, name: string) {
		super(`Invalid ${kind}: ${JSON.stringify(name)}`);
		this.name = 'UnsafeNameError';
	}
}

export function assertProjectFolderName(folderName: string): void {
	if (!isSafeProjectFolderName(folderName)) throw new UnsafeNameError('project folder name', folderName);
}

export function assertAssetKey(key: string): void {
	if (!isSafeAssetKey(key)) throw new UnsafeNameError('asset key', key);
}

export function assertPluginFileName(fileName: string): void {
	if (!isSafePluginFileName(fileName)) throw new UnsafeNameError('plugin file name', fileName);
}

/** URLs that stand for themselves rather than for a file in "assets". */
export function isUrlKey(key: string): boolean {
	return /^(blob:|data:|https?:\/\/|file:\/\/)/i.test(key.trim());
}
