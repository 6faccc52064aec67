// The update state: checking through the desktop host's updater, installing with progress, restarting.
import { get, writable } from 'svelte/store';
import { hostCallback, invoke, isDesktopHost } from '$lib/host/bridge';
import { restartApp } from '$lib/host/services';
import { INITIAL_PROGRESS, reduceInstallProgress, type InstallProgress, type UpdateEvent } from './install-progress';

export interface Update {
	version?: string;
	downloadAndInstall(onEvent: (event: UpdateEvent) => void): Promise<void>;
}

export const AUTO_UPDATES_KEY = 'autoUpdatesEnabled';
export const INSTALL_ON_NEXT_LAUNCH_KEY = 'installUpdateOnNextLaunch';

export const showUpdateAvailableModal = writable(false);
export const isInstallingUpdate = writable(false);
export const updateDownloadProgressPercent = writable<number | null>(null);
export const updateDownloadProgressBytes = writable<InstallProgress['bytes']>(null);
export const autoUpdatesEnabled = writable(readAutoUpdates());
const pendingUpdate = writable<Update | null>(null);

function storage(): Storage | null {
	try {
		return typeof window === 'undefined' ? null : window.localStorage;
	} catch {
		return null;
	}
}

function readAutoUpdates(): boolean {
	return storage()?.getItem(AUTO_UPDATES_KEY) !== 'false';
}

const store = (key: string, value: boolean) => storage()?.setItem(key, String(value));

/**
 * The host's updater as an update object. The host reports each received chunk with the size when
 * known; the first report opens the download ("Started"), the command's end closes it ("Finished").
 */
function hostUpdate(release: { version?: unknown }): Update {
	return {
		version: typeof release.version === 'string' ? release.version : undefined,
		async downloadAndInstall(onEvent) {
			let started = false;
			const start = (contentLength?: number) => {
				if (started) return;
				started = true;
				onEvent({ event: 'Started', data: contentLength === undefined ? {} : { contentLength } });
			};
			const channel = hostCallback((message) => {
				const data = (message as { data?: { chunkLength?: unknown; contentLength?: unknown } } | null)?.data;
				start(typeof data?.contentLength === 'number' ? data.contentLength : undefined);
				onEvent({ event: 'Progress', data: { chunkLength: data?.chunkLength } });
			});
			try {
				await invoke<null>('plugin:updater|download_and_install', { onEvent: channel.id });
			} finally {
				channel.close();
			}
			start();
			onEvent({ event: 'Finished' });
		}
	};
}

/** The update the host's updater found, or null; outside the desktop host nothing is asked. */
export async function queryUpdate(): Promise<Update | null> {
	if (!isDesktopHost()) return null;
	const release = await invoke<{ version?: unknown } | null>('plugin:updater|check');
	return release && typeof release === 'object' ? hostUpdate(release) : null;
}

export type CheckResult = 'update' | 'none' | 'failed';

/** Asks for an update; one found opens the prompt. "none" only after a completed check found nothing. */
export async function checkForUpdates(): Promise<CheckResult> {
	if (!isDesktopHost()) return 'failed';
	try {
		const update = await queryUpdate();
		if (update) {
			pendingUpdate.set(update);
			showUpdateAvailableModal.set(true);
			return 'update';
		}
		store(INSTALL_ON_NEXT_LAUNCH_KEY, false);
		return 'none';
	} catch (error) {
		console.error('Failed to check for updates:', error);
		store(INSTALL_ON_NEXT_LAUNCH_KEY, false);
		return 'failed';
	}
}

export async function installUpdate(update: Update): Promise<void> {
	isInstallingUpdate.set(true);
	let progress = INITIAL_PROGRESS;
	const publish = () => {
		updateDownloadProgressPercent.set(progress.percent);
		updateDownloadProgressBytes.set(progress.bytes);
	};
	publish();
	try {
		await update.downloadAndInstall((event) => {
			progress = reduceInstallProgress(progress, event);
			publish();
		});
		store(INSTALL_ON_NEXT_LAUNCH_KEY, false);
		await restartApp();
	} finally {
		isInstallingUpdate.set(false);
		updateDownloadProgressPercent.set(null);
		updateDownloadProgressBytes.set(null);
	}
}

export async function installPendingUpdate(): Promise<void> {
	const update = get(pendingUpdate);
	if (!update) return;
	try {
		await installUpdate(update);
	} catch (error) {
		console.error('Failed to install update:', error);
	}
}

export function scheduleUpdateOnNextLaunch(): void {
	store(INSTALL_ON_NEXT_LAUNCH_KEY, true);
	showUpdateAvailableModal.set(false);
}

export function setAutoUpdates(enabled: boolean): void {
	autoUpdatesEnabled.set(enabled);
	store(AUTO_UPDATES_KEY, enabled);
}

export const dismissUpdatePrompt = () => showUpdateAvailableModal.set(false);

let started = false;
/** Marks the update state as started, once per page; nothing is checked automatically. */
export function initUpdater(): void {
	if (started) return;
	started = true;
	autoUpdatesEnabled.set(readAutoUpdates());
}

