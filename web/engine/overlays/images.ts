// Still images of the story over the game view (cut-ins, portraits on screen): the page draws
// `inGameImagesOverlay`; `inGameImageRegistry` tells the editors which in-game image ids the shown
// map's actions create.
import { get, writable, type Readable } from 'svelte/store';
import { getAllActions } from '../../story/defaults';
import { activeMapObj } from '../../story/store';
import type { ActionEntry } from '../../story/types';
import { onGameEvent, type GameEventSource } from '../game-services';
import { transitionOf, type ImageTransition, type ImageValues } from '../logic/image-values';

export interface InGameImageState extends ImageValues {
	inGameImageId: string;
	imageAssetId: string;
	transition: ImageTransition;
}

export interface InGameImageEntry {
	id: string;
	imageAssetId: string;
	fromActionId: string;
}

/** Runs the callback after the page has drawn the given number of frames. */
export type FrameWaiter = (frames: number, callback: () => void) => void;

const afterFrames: FrameWaiter = (frames, callback) => {
	const frame = globalThis.requestAnimationFrame?.bind(globalThis) ?? ((run: () => void) => setTimeout(run, 16));
	const next = (left: number) => (left <= 0 ? callback() : frame(() => next(left - 1)));
	next(frames);
};

export function createInGameImages(waitFrames: FrameWaiter = afterFrames) {
	const images = writable<Record<string, InGameImageState>>({});
	/** The values each image still waits to take; any newer change of the image drops them. */
	const pending = new Map<string, object>();

	return {
		inGameImagesOverlay: { subscribe: images.subscribe } as Readable<Record<string, InGameImageState>>,

		showInGameImage(image: Omit<InGameImageState, 'transition'> & { transition?: Partial<ImageTransition> }): void {
			pending.delete(image.inGameImageId);
			images.update((all) => ({ ...all, [image.inGameImageId]: { ...image, transition: transitionOf(image.transition) } }));
		},

		removeInGameImage(id: string): void {
			pending.delete(id);
			images.update((all) => {
				if (!(id in all)) return all;
				const rest = { ...all };
				delete rest[id];
				return rest;
			});
		},

		/**
		 * With a running transition the page first takes the transition and, two frames later, the
		 * values, so it animates them; otherwise the values apply at once. The newest change of an
		 * image wins over values still waiting for their frames.
		 */
		setInGameImageProperties(id: string, values: ImageValues, transition?: Partial<ImageTransition>): void {
			const applied = transitionOf(transition);
			const set = (change: Partial<InGameImageState>) =>
				images.update((all) => (all[id] ? { ...all, [id]: { ...all[id], ...change } } : all));
			pending.delete(id);
			if (applied.duration === 0) return set({ ...values, transition: applied });
			set({ transition: applied });
			const token = {};
			pending.set(id, token);
			waitFrames(2, () => {
				if (pending.get(id) !== token) return;
				pending.delete(id);
				set(values);
			});
		},

		clearInGameImages(): void {
			pending.clear();
			images.set({});
		}
	};
}

const pageImages = createInGameImages();
export const { inGameImagesOverlay, showInGameImage, removeInGameImage, setInGameImageProperties, clearInGameImages } = pageImages;

const registry = writable<InGameImageEntry[]>([]);

type ShowImageEntry = ActionEntry & { imageId?: unknown; imageProperties?: { inGameImageId?: unknown } };

export const inGameImageRegistry = {
	subscribe: registry.subscribe,
	set: registry.set,
	add(entry: InGameImageEntry): void {
		registry.update((all) => (all.some((e) => e.id === entry.id) ? all.map((e) => (e.id === entry.id ? entry : e)) : [...all, entry]));
	},
	remove(id: string): void {
		registry.update((all) => all.filter((e) => e.id !== id));
	},
	clear(): void {
		registry.set([]);
	},
	/** One element per "Show Image" entry of the shown map that names an image and an in-game id. */
	getAllInMap(): (InGameImageEntry & { action: ActionEntry })[] {
		const map = get(activeMapObj);
		if (!map) return [];
		return getAllActions(map)
			.filter((entry): entry is ShowImageEntry => 'type' in entry && entry.type === 'showImageAction')
			.filter((entry) => typeof entry.imageId === 'string' && entry.imageId && typeof entry.imageProperties?.inGameImageId === 'string' && entry.imageProperties.inGameImageId)
			.map((entry) => ({ id: entry.imageProperties!.inGameImageId as string, imageAssetId: entry.imageId as string, fromActionId: entry.id, action: entry }));
	},
	getAllIds(): string[] {
		return inGameImageRegistry.getAllInMap().map((entry) => entry.id);
	}
};

const listening = new WeakSet<object>();

/** Empties the images and the registry when the game that showed them says so. */
export function clearWithGame(game: GameEventSource | null | undefined): void {
	if (!game?.events || listening.has(game)) return;
	listening.add(game);
	onGameEvent(game, 'images-overlay-clear', clearInGameImages);
	onGameEvent(game, 'image-registry-clear', inGameImageRegistry.clear);
	onGameEvent(game, 'overlays-clear', () => {
		clearInGameImages();
		inGameImageRegistry.clear();
	});
}
