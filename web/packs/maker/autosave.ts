// Writes the working pack's manifest 450 ms after the last edit. Leaving the maker, reloading or
// closing the window writes a pending edit at once; a reload cannot wait for storage, so the
// pending manifest is also kept in session storage until a write lands.
import type { QmpackManifest } from '../format';

export const AUTOSAVE_DELAY_MS = 450;
export const UNSAVED_KEY = 'qm-asset-pack-maker-unsaved';

export interface AutosaveOptions {
	write(manifest: QmpackManifest): Promise<void>;
	manifest(): QmpackManifest;
	/** Where a pending manifest waits across a reload; none in tests that do not need it. */
	session?: Pick<Storage, 'setItem' | 'removeItem'>;
	delayMs?: number;
}

export class ManifestAutosave {
	private timer: ReturnType<typeof setTimeout> | undefined;
	private pending = false;
	private writing: Promise<void> = Promise.resolve();

	constructor(private readonly options: AutosaveOptions) {}

	/** An edit happened: write once the edits pause. */
	schedule(): void {
		this.pending = true;
		clearTimeout(this.timer);
		this.timer = setTimeout(() => void this.flush(), this.options.delayMs ?? AUTOSAVE_DELAY_MS);
	}

	/** Writes a pending edit now; resolves when every write started so far has landed. */
	flush(): Promise<void> {
		clearTimeout(this.timer);
		this.timer = undefined;
		if (!this.pending) return this.writing;
		this.pending = false;
		const manifest = this.options.manifest();
		this.writing = this.writing.then(async () => {
			try {
				await this.options.write(manifest);
				if (!this.pending) this.options.session?.removeItem(UNSAVED_KEY);
			} catch (error) {
				console.error('Failed saving OPFS pack manifest:', error);
			}
		});
		return this.writing;
	}

	/** Drops a pending edit unwritten (the pack is being replaced); resolves once running writes land. */
	discard(): Promise<void> {
		clearTimeout(this.timer);
		this.timer = undefined;
		this.pending = false;
		return this.writing;
	}

	/** The page is going away: keep a pending manifest where the next load finds it, and start its write. */
	unload(): void {
		if (!this.pending) return;
		try {
			this.options.session?.setItem(UNSAVED_KEY, JSON.stringify(this.options.manifest()));
		} catch (error) {
			console.error('Failed saving OPFS pack manifest:', error);
		}
		void this.flush();
	}
}

/** The manifest a reload left unsaved, taken out of session storage; null when there is none. */
export function takeUnsavedManifest(session: Pick<Storage, 'getItem' | 'removeItem'>): unknown {
	const text = session.getItem(UNSAVED_KEY);
	if (text === null) return null;
	try {
		return JSON.parse(text) as unknown;
	} catch {
		session.removeItem(UNSAVED_KEY);
		return null;
	}
}
