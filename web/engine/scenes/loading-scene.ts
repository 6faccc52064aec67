// The first scene of every game: loads everything the story names under the keys the rest of the
// engine looks up, makes the actor animations and the map scenes, then shows the start map.
import * as Phaser from 'phaser';
import { get } from 'svelte/store';
import { isStandaloneGameContainer } from '$lib/settings';
import { assetUrlMap } from '../../story/assets';
import type { StoryDocument } from '../../story/types';
import { activeMap } from '../active-map';
import { appMode } from '../app-mode';
import { queueEntries, warnSkipped } from '../asset-loading';
import { builtinImages } from '../builtin-images';
import { loaderPlan, type LoadPlan } from '../logic/loader-plan';
import { loadingStartMap } from '../logic/start-map';
import { afterSceneProcessing } from '../scene-timing';
import { MapScene } from './map-scene';
import { UI_SCENE, UIScene } from './ui-scene';

export const LOADING_SCENE = 'loading-scene';

/** Actors play these looping; they are made without repetition. */
export function makeAnimations(scene: Phaser.Scene, animations: LoadPlan['animations']): void {
	for (const { key, texture, frameRate } of animations) {
		if (scene.anims.exists(key) || !scene.textures.exists(texture)) continue;
		scene.anims.create({ key, frames: scene.anims.generateFrameNumbers(texture), frameRate, repeat: 0 });
	}
}

export class LoadingScene extends Phaser.Scene {
	storyData!: StoryDocument;
	urlMap: Record<string, string>;

	constructor() {
		super({ key: LOADING_SCENE });
		this.urlMap = { ...get(assetUrlMap) };
	}

	init(story: StoryDocument) {
		this.storyData = story;
	}

	preload() {
		const plan = loaderPlan(this.storyData, this.urlMap, isStandaloneGameContainer, builtinImages);
		warnSkipped(plan.skipped);
		queueEntries(this.load, plan.entries);
		this.load.once(Phaser.Loader.Events.COMPLETE, () => makeAnimations(this, plan.animations));
	}

	async create() {
		const story = this.storyData;
		for (const audio of story.audio ?? []) if (this.cache.audio.exists(audio.id)) this.sound.add(audio.id);

		const game = this.game;
		await afterSceneProcessing(game);
		if (window.game !== game) return;
		for (const map of story.maps ?? []) {
			if (!game.scene.keys[map.id]) game.scene.add(map.id, new MapScene(map.id), false, { map, story });
		}
		game.scene.add(UI_SCENE, new UIScene(), true);

		const mapId = loadingStartMap({
			story,
			mode: appMode.mode,
			activeMapId: get(activeMap),
			lastActiveMapId: activeMap.getLastActiveMapId(story)
		});
		if (!mapId) {
			console.warn("There's no map in this story");
			return;
		}
		await activeMap.switchMap(mapId);
		window.dispatchEvent(new Event('resize'));
	}
}
