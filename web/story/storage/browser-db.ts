// The IndexedDB side of the browser back end: granted directory handles survive the visit here, so
// the projects root and project folders reopen later without asking the user to pick them again.

export const DB_NAME = 'qm-maker-storage';
export const DB_VERSION = 1;
export const META_STORE = 'meta';
export const PROJECTS_STORE = 'projects';
export const ROOT_HANDLE_KEY = 'root-handle';

export interface MetaRecord<T = unknown> {
	key: string;
	value: T;
}

export interface ProjectHandleRecord {
	folderName: string;
	/** Root folder name + "/" + folder name; tells which root the handle was found under. */
	fullPath: string;
	handle: FileSystemDirectoryHandle;
}

export function openStorageDb(factory: IDBFactory): Promise<IDBDatabase> {
	return new Promise((resolve, reject) => {
		const request = factory.open(DB_NAME, DB_VERSION);
		request.onupgradeneeded = () => {
			const db = request.result;
			if (!db.objectStoreNames.contains(META_STORE)) db.createObjectStore(META_STORE, { keyPath: 'key' });
			if (!db.objectStoreNames.contains(PROJECTS_STORE)) db.createObjectStore(PROJECTS_STORE, { keyPath: 'folderName' });
		};
		request.onsuccess = () => resolve(request.result);
		request.onerror = () => reject(request.error ?? new Error('Failed to open IndexedDB.'));
	});
}

interface Failures {
	request: string;
	transaction: string;
}

/** One transaction on a freshly opened database; settles once the transaction has finished. */
async function inTransaction<T>(
	factory: IDBFactory,
	storeName: string,
	mode: IDBTransactionMode,
	operation: (store: IDBObjectStore) => IDBRequest<T>,
	failures: Failures
): Promise<T> {
	const db = await openStorageDb(factory);
	try {
		return await new Promise<T>((resolve, reject) => {
			const transaction = db.transaction(storeName, mode);
			const request = operation(transaction.objectStore(storeName));
			request.onerror = () => reject(request.error ?? new Error(failures.request));
			transaction.oncomplete = () => resolve(request.result);
			transaction.onerror = transaction.onabort = () => reject(transaction.error ?? new Error(failures.transaction));
		});
	} finally {
		db.close();
	}
}

export async function getMeta<T>(factory: IDBFactory, key: string): Promise<T | undefined> {
	const record = await inTransaction<MetaRecord<T> | undefined>(factory, META_STORE, 'readonly', (store) => store.get(key), {
		request: `Failed reading key "${key}".`,
		transaction: 'Failed transaction while reading metadata.'
	});
	return record?.value;
}

export async function setMeta(factory: IDBFactory, key: string, value: unknown): Promise<void> {
	const failure = `Failed writing key "${key}".`;
	await inTransaction(factory, META_STORE, 'readwrite', (store) => store.put({ key, value } satisfies MetaRecord), {
		request: failure,
		transaction: failure
	});
}

export function getProjectRecord(factory: IDBFactory, folderName: string): Promise<ProjectHandleRecord | undefined> {
	return inTransaction<ProjectHandleRecord | undefined>(factory, PROJECTS_STORE, 'readonly', (store) => store.get(folderName), {
		request: `Failed reading project "${folderName}".`,
		transaction: 'Failed transaction while reading project handle.'
	});
}

export async function putProjectRecord(factory: IDBFactory, record: ProjectHandleRecord): Promise<void> {
	const failure = `Failed saving project handle "${record.folderName}".`;
	await inTransaction(factory, PROJECTS_STORE, 'readwrite', (store) => store.put(record), {
		request: failure,
		transaction: failure
	});
}

export async function deleteProjectRecord(factory: IDBFactory, folderName: string): Promise<void> {
	const failure = `Failed deleting project handle "${folderName}".`;
	await inTransaction(factory, PROJECTS_STORE, 'readwrite', (store) => store.delete(folderName), {
		request: failure,
		transaction: failure
	});
}

/** Every stored record, in folder-name order. */
export function listProjectRecords(factory: IDBFactory): Promise<ProjectHandleRecord[]> {
	return inTransaction<ProjectHandleRecord[]>(factory, PROJECTS_STORE, 'readonly', (store) => store.getAll(), {
		request: 'Failed loading project handles.',
		transaction: 'Failed transaction while listing project handles.'
	});
}
