// Where save slots live: files in the open project's "saves" folder in the desktop editor, and
// localStorage keys per story everywhere else.
import { parseSaveRecord, saveRecordText, slotFileName, slotIdOfFile, slotSummary, assertSaveSlotId, type SaveRecord, type SaveSlotSummary } from '../logic/save-record';

export interface SaveSlotStorage {
	listSlots(): Promise<SaveSlotSummary[]>;
	save(slotId: string, record: SaveRecord): Promise<void>;
	load(slotId: string): Promise<SaveRecord | null>;
	delete(slotId: string): Promise<void>;
}

const summaryOfText = (text: string | null) => {
	if (text === null) return null;
	try {
		return slotSummary(JSON.parse(text));
	} catch {
		return null;
	}
};

/** The part of the Web Storage interface the slots use. */
export interface KeyValueStorage {
	getItem(key: string): string | null;
	setItem(key: string, value: string): void;
	removeItem(key: string): void;
}

export const saveKey = (storyId: string, slotId: string) => `qm-save-${storyId}-${slotId}`;
export const saveIndexKey = (storyId: string) => `qm-save-index-${storyId}`;

/** Slots under keys of the story's id ("unknown" for a story without one). */
export function createLocalSlotStorage(storage: () => KeyValueStorage, storyId: () => string | undefined): SaveSlotStorage {
	const id = () => storyId() || 'unknown';
	const readIndex = (): string[] => {
		try {
			const list: unknown = JSON.parse(storage().getItem(saveIndexKey(id())) ?? '[]');
			return Array.isArray(list) ? list.filter((slot): slot is string => typeof slot === 'string') : [];
		} catch {
			return [];
		}
	};
	const writeIndex = (slots: string[]) => storage().setItem(saveIndexKey(id()), JSON.stringify(slots));

	return {
		async listSlots() {
			const summaries: SaveSlotSummary[] = [];
			for (const slotId of readIndex()) {
				const summary = summaryOfText(storage().getItem(saveKey(id(), slotId)));
				if (summary) summaries.push(summary);
			}
			return summaries;
		},
		async save(slotId, record) {
			assertSaveSlotId(slotId);
			storage().setItem(saveKey(id(), slotId), saveRecordText(record));
			const slots = readIndex();
			if (!slots.includes(slotId)) writeIndex([...slots, slotId]);
		},
		async load(slotId) {
			assertSaveSlotId(slotId);
			const text = storage().getItem(saveKey(id(), slotId));
			return text === null ? null : parseSaveRecord(text);
		},
		async delete(slotId) {
			assertSaveSlotId(slotId);
			storage().removeItem(saveKey(id(), slotId));
			writeIndex(readIndex().filter((slot) => slot !== slotId));
		}
	};
}

/** The host's file operations the project-folder slots use. */
export interface SaveFilesHost {
	joinPath(...parts: string[]): Promise<string>;
	exists(path: string): Promise<boolean>;
	mkdir(path: string, options: { recursive?: boolean }): Promise<unknown>;
	readDir(path: string): Promise<{ name: string; isFile: boolean }[]>;
	readTextFile(path: string): Promise<string>;
	writeTextFile(path: string, text: string): Promise<unknown>;
	remove(path: string, options: { recursive?: boolean }): Promise<unknown>;
}

export const SAVES_FOLDER = 'saves';
export const NO_PROJECT_FOLDER = 'No active project folder for save storage';

/**
 * Slots as files "slot-<slot id>.json" in the "saves" folder of the open project; `projectDir`
 * gives that project's folder path, or null when no project is open.
 */
export function createProjectSlotStorage(host: SaveFilesHost, projectDir: () => Promise<string | null>): SaveSlotStorage {
	async function folder(): Promise<string> {
		const project = await projectDir();
		if (!project) throw new Error(NO_PROJECT_FOLDER);
		const path = await host.joinPath(project, SAVES_FOLDER);
		if (!(await host.exists(path))) await host.mkdir(path, { recursive: true });
		return path;
	}
	const slotPath = async (slotId: string) => {
		assertSaveSlotId(slotId);
		return host.joinPath(await folder(), slotFileName(slotId));
	};
	const readText = async (path: string) => {
		try {
			return await host.readTextFile(path);
		} catch {
			return null;
		}
	};

	return {
		async listSlots() {
			try {
				if (!(await projectDir())) return [];
				const path = await folder();
				const summaries: SaveSlotSummary[] = [];
				for (const entry of await host.readDir(path)) {
					if (!entry.isFile || slotIdOfFile(entry.name) === null) continue;
					const summary = summaryOfText(await readText(await host.joinPath(path, entry.name)));
					if (summary) summaries.push(summary);
				}
				return summaries;
			} catch {
				return [];
			}
		},
		async save(slotId, record) {
			await host.writeTextFile(await slotPath(slotId), saveRecordText(record));
		},
		async load(slotId) {
			const path = await slotPath(slotId);
			if (!(await host.exists(path))) return null;
			const text = await readText(path);
			return text === null ? null : parseSaveRecord(text);
		},
		async delete(slotId) {
			const path = await slotPath(slotId);
			if (await host.exists(path)) await host.remove(path, {});
		}
	};
}
