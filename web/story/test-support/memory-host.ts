// An in-memory stand-in for the desktop host's file services, for unit tests.
import { crc32, inflateRawSync } from 'node:zlib';
import type { CopiedRange } from '$lib/host/services';
import type { DesktopHost } from '../storage/desktop';

export class MemoryHost implements DesktopHost {
	readonly files = new Map<string, Uint8Array>();
	readonly folders = new Set<string>(['/']);
	/** Link path -> the path it points to; reads follow links, as the host's do. */
	readonly links = new Map<string, string>();
	readonly calls: string[] = [];
	/** Summaries the page noted, by story path. */
	readonly notes = new Map<string, unknown>();
	failWrites = false;

	constructor(readonly dataDir = '/home/u/.local/share/app.quillmere.qmmaker') {}

	private parent(path: string) {
		return path.slice(0, path.lastIndexOf('/')) || '/';
	}

	async appLocalDataDir() {
		return this.dataDir;
	}
	async joinPath(...parts: string[]) {
		return parts.reduce((acc, part) => (part.startsWith('/') ? part : `${acc.replace(/\/$/, '')}/${part}`));
	}
	async exists(path: string) {
		this.calls.push(`exists ${path}`);
		const target = this.links.get(path) ?? path;
		return this.files.has(target) || this.folders.has(target);
	}
	async mkdir(path: string, options: { recursive?: boolean }) {
		this.calls.push(`mkdir ${path}`);
		if (!options.recursive && !this.folders.has(this.parent(path))) throw `failed to create folder ${path}`;
		for (let p = path; p !== '/'; p = this.parent(p)) this.folders.add(p);
		return null;
	}
	async readDir(path: string) {
		if (!this.folders.has(path)) throw `failed to read folder ${path}`;
		const names = new Map<string, boolean>();
		for (const f of this.folders) if (f !== path && this.parent(f) === path) names.set(f.slice(path.length + 1), true);
		for (const f of this.files.keys()) if (this.parent(f) === path) names.set(f.slice(path.length + 1), false);
		const entries = [...names].map(([name, isDirectory]) => ({ name, isDirectory, isFile: !isDirectory, isSymlink: false }));
		for (const [link, target] of this.links)
			if (this.parent(link) === path)
				entries.push({ name: link.slice(path.length + 1), isDirectory: this.folders.has(target), isFile: this.files.has(target), isSymlink: true });
		return entries;
	}
	async readFile(path: string) {
		const bytes = this.files.get(this.links.get(path) ?? path);
		if (!bytes) throw `failed to read ${path}`;
		return bytes;
	}
	async readTextFile(path: string) {
		return new TextDecoder().decode(await this.readFile(path));
	}
	/** The whole parsed document: it holds every field the host's extract does. */
	async storySummary(path: string) {
		try {
			const value: unknown = JSON.parse(await this.readTextFile(path));
			return typeof value === 'object' && value !== null && !Array.isArray(value) ? value : null;
		} catch {
			return null;
		}
	}
	async noteStorySummary(path: string, summary: unknown) {
		this.calls.push(`note ${path}`);
		this.notes.set(path, summary);
		return null;
	}
	async writeFile(path: string, bytes: Uint8Array) {
		this.calls.push(`write ${path}`);
		if (this.failWrites) throw `failed to write ${path}: No space left on device`;
		if (!this.folders.has(this.parent(path))) throw `failed to write ${path}: No such file or directory`;
		// Kept as handed over: nothing writes into bytes it has passed on.
		this.files.set(path, bytes);
		return null;
	}
	/** Like the host: file by file, in order, the first failure ending the call. */
	async writeFiles(files: readonly (readonly [string, Uint8Array])[]) {
		this.calls.push(`write ${files.length} files`);
		for (const [path, bytes] of files) await this.writeFile(path, bytes);
		return null;
	}
	async writeTextFile(path: string, text: string | readonly string[]) {
		return this.writeFile(path, new TextEncoder().encode(typeof text === 'string' ? text : text.join('')));
	}
	async remove(path: string, options: { recursive?: boolean }) {
		this.calls.push(`remove ${path}`);
		if (this.folders.has(path)) {
			const inside = (p: string) => p.startsWith(`${path}/`);
			if (!options.recursive && ([...this.files.keys()].some(inside) || [...this.folders].some(inside)))
				throw `failed to remove ${path}: Directory not empty`;
			for (const f of [...this.files.keys()]) if (inside(f)) this.files.delete(f);
			for (const f of [...this.folders]) if (inside(f)) this.folders.delete(f);
			this.folders.delete(path);
		} else if (!this.files.delete(path)) throw `failed to remove ${path}: No such file or directory`;
		return null;
	}
	async copyFile(fromPath: string, toPath: string) {
		this.calls.push(`copy ${fromPath} ${toPath}`);
		return this.writeFile(toPath, await this.readFile(fromPath));
	}
	async copyRanges(fromPath: string, files: readonly CopiedRange[]) {
		this.calls.push(`copy ${files.length} ranges of ${fromPath}`);
		const source = await this.readFile(fromPath);
		if (files.some(({ offset, length }) => offset + length > source.length)) throw `failed to read ${fromPath}: a range lies past its end`;
		for (const { path, offset, length, crc32: sum, inflatedLength } of files) {
			const raw = source.slice(offset, offset + length);
			const bytes = inflatedLength === undefined ? raw : new Uint8Array(inflateRawSync(raw, { maxOutputLength: inflatedLength + 1 }));
			if (bytes.length !== (inflatedLength ?? length)) throw `failed to write ${path}: its bytes in ${fromPath} inflate to another size than declared`;
			if (crc32(bytes) !== sum) throw `failed to write ${path}: its bytes in ${fromPath} do not match their checksum (the file changed or is damaged)`;
			await this.writeFile(path, bytes);
		}
		return null;
	}
	async rename(oldPath: string, newPath: string) {
		this.calls.push(`rename ${oldPath} ${newPath}`);
		const move = (p: string) => (p === oldPath ? newPath : p.startsWith(`${oldPath}/`) ? newPath + p.slice(oldPath.length) : p);
		for (const [p, bytes] of [...this.files]) {
			this.files.delete(p);
			this.files.set(move(p), bytes);
		}
		for (const p of [...this.folders]) {
			this.folders.delete(p);
			this.folders.add(move(p));
		}
		return null;
	}
	async openPath(path: string) {
		this.calls.push(`open ${path}`);
		return null;
	}
	assetUrl(path: string) {
		return `asset://localhost/${encodeURIComponent(path)}`;
	}
	text(path: string) {
		const bytes = this.files.get(path);
		return bytes ? new TextDecoder().decode(bytes) : undefined;
	}
}
