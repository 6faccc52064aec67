// The pack a dialog holds and what was added from it; the import and starter dialogs share it.
import { get } from 'svelte/store';
import { restartGame } from '$engine';
import { toastStore } from '$lib/ui/toasts.svelte';
import { activeMapId } from '$story/store';
import { importPackEntries, importPackEntry, type PackImportResult } from './import';
import { closePack, entryKey, type OpenPack, type PackEntry } from './open-pack';

/** The game restarts only where the page shows it. */
function restartShownGame(): void {
	if (document.getElementById('game')) void restartGame({ mapId: get(activeMapId) });
}

export class PackSession {
	pack = $state.raw<OpenPack | null>(null);
	addedKeys = $state.raw<string[]>([]);

	constructor(private readonly folderName: () => string | undefined) {}

	/** Holds another pack (or none); the one held before has its object URLs revoked. */
	hold(pack: OpenPack | null): void {
		if (this.pack && this.pack !== pack) closePack(this.pack);
		this.pack = pack;
		this.addedKeys = [];
	}

	private folder(): string {
		const folder = this.folderName();
		if (!folder) throw new Error('No project is open.');
		return folder;
	}

	addOne = async (entry: PackEntry): Promise<void> => {
		const pack = this.pack;
		if (!pack) return;
		await importPackEntry(entry, pack, this.folder());
		restartShownGame();
		if (this.pack === pack) this.addedKeys = [...this.addedKeys, entryKey(entry)];
		toastStore.add({ message: `Imported ${entry.name}` });
	};

	addAll = async (entries: PackEntry[]): Promise<PackImportResult> => {
		const pack = this.pack;
		if (!pack) return { added: 0, errors: ['No pack loaded'] };
		const result = await importPackEntries(entries, pack, this.folder());
		if (result.added > 0) restartShownGame();
		const failed = result.errors.map((text) => text.slice(1, text.indexOf(']')));
		if (this.pack === pack) this.addedKeys = [...this.addedKeys, ...entries.map(entryKey).filter((key) => !failed.includes(key))];
		if (result.errors.length === 0) toastStore.add({ message: `Imported ${result.added} assets.` });
		return result;
	};
}
