// Writes every change of the open story back to "story.json": the first change at once, then at
// most once per cooldown, never two writes at the same time, and always the latest state last.
import { get, writable } from 'svelte/store';
import { finishBeforeClose } from '$lib/host/close';
import { stampedStory, writeStoryData } from './storage/facade';
import { storyTexts } from './story-text';
import { storyStore } from './store';
import type { StoryDocument } from './types';

export type SaveStatus = 'idle' | 'saving' | 'error';
export const saveStatus = writable<SaveStatus>('idle');

export const AUTOSAVE_COOLDOWN_MS = 1000;
const RETRY_FIRST_MS = 2000;
const RETRY_MAX_MS = 30000;

export interface AutoSave {
	/** Writes what is due now, without waiting for the cooldown; settles once nothing is pending. */
	flush(): Promise<void>;
	/** Stops listening and writes what is still due; await it before leaving the project. */
	destroy(): Promise<void>;
}

type PageEvents = Pick<EventTarget, 'addEventListener' | 'removeEventListener'>;

export interface AutoSaveOptions {
	/**
	 * The stored file does not hold the story yet (a migrated one): it is written once the cooldown
	 * has passed, or at once when flushed, so that the write does not hold up showing the project.
	 */
	unsaved?: boolean;
}

export function startAutoSave(
	folderName: string,
	page: PageEvents | undefined = globalThis as unknown as PageEvents,
	{ unsaved = false }: AutoSaveOptions = {}
): AutoSave {
	let first = true;
	let due = false;
	let cooling = false;
	let stopped = false;
	let inFlight: Promise<void> | null = null;
	let cooldownTimer: ReturnType<typeof setTimeout> | null = null;
	let retryTimer: ReturnType<typeof setTimeout> | null = null;
	let retryDelay = RETRY_FIRST_MS;

	function startCooldown() {
		if (cooldownTimer) clearTimeout(cooldownTimer);
		cooling = true;
		cooldownTimer = setTimeout(() => {
			cooling = false;
			cooldownTimer = null;
			if (due && !inFlight) void write();
		}, AUTOSAVE_COOLDOWN_MS);
	}

	function scheduleRetry() {
		if (stopped || retryTimer) return;
		retryTimer = setTimeout(() => {
			retryTimer = null;
			if (get(saveStatus) === 'error' && !inFlight) {
				due = true;
				if (!cooling) void write();
			}
		}, retryDelay);
		retryDelay = Math.min(retryDelay * 2, RETRY_MAX_MS);
	}

	/** Never rejects: a failed write shows as the "error" status and is retried. */
	function write(): Promise<void> {
		due = false;
		startCooldown();
		const story = get(storyStore) as StoryDocument | undefined;
		if (!story) {
			console.error('handleAutoSave: no current story');
			return Promise.resolve();
		}
		saveStatus.set('saving');
		const stamped = stampedStory({ ...story, metadata: { ...(story.metadata ?? {}), lastUpdated: Date.now() } });
		inFlight = storyTexts
			.parts(stamped)
			// Never re-create a project folder that was renamed or deleted meanwhile.
			.then((text) => writeStoryData(folderName, stamped, { mustExist: true, text }))
			.then(
				() => {
					saveStatus.set('idle');
					retryDelay = RETRY_FIRST_MS;
					console.log('Auto-saved project:', folderName);
				},
				(error) => {
					console.error('handleAutoSave: writeStoryData failed', error);
					saveStatus.set('error');
					scheduleRetry();
				}
			)
			.finally(() => {
				inFlight = null;
				// Changes made while writing are written once the cooldown allows.
				if (due && !cooling && !stopped) void write();
			});
		return inFlight;
	}

	async function flush(): Promise<void> {
		while (due || inFlight) await (inFlight ?? write());
	}

	const unsubscribe = storyStore.subscribe((story) => {
		if (first) {
			first = false;
			if (unsaved) {
				due = true;
				startCooldown();
				return;
			}
			// The text of every map is made ahead, a slice at a time, so that the first write after
			// opening a large story has only its edit to serialise.
			// A story that cannot be serialised is reported by the write that meets it.
			if (story) storyTexts.parts(story).catch(() => {});
			return;
		}
		if (stopped) return;
		if (cooling || inFlight) due = true;
		else void write();
	});

	// The page may be going away: write what is due without waiting for the cooldown. The desktop
	// host waits for it before it closes the window; a browser tab may not.
	const onPageHide = () => void flush();
	page?.addEventListener?.('pagehide', onPageHide);
	const stopFinishingOnClose = finishBeforeClose(flush);

	return {
		flush,
		async destroy() {
			if (stopped) return inFlight ?? undefined;
			stopped = true;
			unsubscribe();
			page?.removeEventListener?.('pagehide', onPageHide);
			stopFinishingOnClose();
			if (retryTimer) clearTimeout(retryTimer);
			retryTimer = null;
			await flush();
			if (cooldownTimer) clearTimeout(cooldownTimer);
			cooldownTimer = null;
			cooling = false;
		}
	};
}
