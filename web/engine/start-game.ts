// Creating the game for a story, and rebuilding it at a map.
import * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { toastStore } from '$lib/ui/toasts.svelte';
import { assetUrlMap, buildAssetUrlMap } from '../story/assets';
import { activeProjectFolder } from '../story/folders';
import { storyStore } from '../story/store';
import type { StoryDocument } from '../story/types';
import { activeMap } from './active-map';
import { appMode } from './app-mode';
import { installCrashHandler } from './crash-handler';
import { configureForStart, GAME_PARENT } from './game-config';
import { checkGameServices, type GameServices } from './game-services';
import { restartMapChoice } from './logic/start-map';
import { storyRestartListener } from './restart-listener';
import { LOADING_SCENE, LoadingScene } from './scenes/loading-scene';
import { StoryGame } from './story-game';

export const GRID_OVERLAY_CANVAS_ID = 'grid-overlay-canvas';
const RESTART_POLL_MS = 100;
const RESTART_TIMEOUT_MS = 10_000;

export interface StartOptions {
	initialMapId?: string | null;
}

/** What the player of a play test is told when some of the story's files could not be read. */
export function unreadableAssetsNotice(keys: readonly string[]): string {
	const shown = keys.slice(0, 3).join(', ') + (keys.length > 3 ? ` and ${keys.length - 3} more` : '');
	return `${keys.length} asset ${keys.length === 1 ? 'file' : 'files'} could not be read (${shown}); the game shows placeholders for them.`;
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
const gameElement = () => document.getElementById(GAME_PARENT);

/** The overlay layer covers the canvas exactly: it takes the canvas's inline style. */
function keepOverlayAligned(game: StoryGame): void {
	const align = () => {
		const canvas = [...document.querySelectorAll(`#${GAME_PARENT} canvas`)].find((c) => c.id !== GRID_OVERLAY_CANVAS_ID);
		const overlay = document.getElementById('ui-overlay');
		if (canvas instanceof HTMLElement && overlay) overlay.style.cssText = canvas.style.cssText;
	};
	align();
	game.scale.on(Phaser.Scale.Events.RESIZE, align);
}

// A start abandons itself when a later one began while it waited, so at most one game is made.
let latestStart = 0;
// A restart runs with what the last start was given, also after that game was destroyed.
let lastServices: GameServices | null = null;

/** The services the last start was given, for rebuilding the game with them. */
export const lastStartServices = (): GameServices | null => lastServices;

/** Builds a game for the story, replacing the running one; it runs with the services given. */
export async function startGame(story: StoryDocument, services: GameServices, options: StartOptions = {}): Promise<void> {
	checkGameServices(services);
	lastServices = services;
	const start = ++latestStart;
	const previous = window.game;
	if (previous) {
		window.game = null;
		previous.destroy(true);
	}
	await nextFrame();
	if (start !== latestStart) return;

	const { initialMapId } = options;
	if (initialMapId && (story.maps ?? []).some((map) => map.id === initialMapId)) activeMap.setStartScene(initialMapId);
	appMode.loading = true;
	try {
		if (!isStandaloneGameContainer) {
			const folder = get(activeProjectFolder);
			if (!folder) {
				console.error('No active project folder set');
				return;
			}
			const failed: string[] = [];
			const urls = await buildAssetUrlMap(folder, story, (key, cause) => {
				console.warn('Could not look up asset file', key, cause);
				failed.push(key);
			});
			if (start !== latestStart) return;
			if (failed.length > 0) toastStore.add({ message: unreadableAssetsNotice(failed) });
			assetUrlMap.set(urls);
		}

		const game = new StoryGame(configureForStart(story, appMode.mode), story, services);
		installCrashHandler(game);
		game.scene.add(LOADING_SCENE, new LoadingScene(), true, story);
		keepOverlayAligned(game);
		if (services.saves && !services.saves.isLoadPending()) services.saves.clearSnapshots();
		if (!gameElement()) game.destroy(true);
	} finally {
		if (start === latestStart) appMode.loading = false;
	}
}

function waitForActiveScene(): Promise<boolean> {
	return new Promise((resolve) => {
		const began = Date.now();
		const timer = setInterval(() => {
			if (activeMap.scene()) {
				clearInterval(timer);
				resolve(true);
			} else if (Date.now() - began >= RESTART_TIMEOUT_MS) {
				clearInterval(timer);
				resolve(false);
			}
		}, RESTART_POLL_MS);
	});
}

let restarting = false;

/** Rebuilds the game from the open story with the last start's services; a call while one is in flight is dropped. */
export async function restartGame(options: { mapId?: string | null } = {}): Promise<void> {
	if (restarting) return;
	if (!gameElement()) {
		console.warn('restartGame skipped because #game container is not mounted');
		return;
	}
	const services = lastServices;
	if (!services) {
		console.warn('restartGame skipped because no game was started');
		return;
	}
	restarting = true;
	try {
		const story = get(storyStore);
		const mapId = restartMapChoice(options.mapId, {
			story,
			mode: appMode.mode,
			activeMapId: get(activeMap),
			lastActiveMapId: activeMap.getLastActiveMapId(story)
		});
		gameElement()!.style.visibility = 'hidden';
		await startGame(story, services, { initialMapId: mapId });
		if (await waitForActiveScene()) storyRestartListener.increment();
		else console.warn('restartGame timed out waiting for active map scene');
	} finally {
		const element = gameElement();
		if (element) element.style.visibility = 'visible';
		restarting = false;
	}
}
