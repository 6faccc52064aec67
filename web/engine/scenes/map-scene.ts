// One scene per map, keyed by the map's id. It owns the map's terrain, objects, collisions and
// actors; sleeping while another map is shown keeps all of them as they were.
import * as Phaser from 'phaser';
import type { MapRecord, StoryDocument } from '../../story/types';
import { SCENE_CREATE_FAILED, SCENE_CREATED } from '../active-map';
import { appMode } from '../app-mode';
import { NpcActor } from '../actors/npc-actor';
import { PlayerActor } from '../actors/player-actor';
import { cameraZoom, isPlayMode } from '../logic/app-mode';
import { CollisionRect } from '../map/collision-rects';
import { createMapObjectSprites, type MapObjectSprite } from '../map/map-objects';
import { CrossMarker, SquareIndicator, type Marker } from '../map/markers';
import { storyRestartListener } from '../restart-listener';
import { emitGameEvent, servicesOf, type StoryRunnerLike } from '../game-services';
import type { EventInstance } from '../triggers/place-event';
import { addTerrainLayer, applyTerrainLayerDepths, setTerrainLayerVisible, terrainLayerVisible } from '../terrain/terrain-layers';

export interface MapSceneData {
	map: MapRecord;
	story: StoryDocument;
}

export interface Updatable {
	update(): void;
}

const PREVIEW_ALPHA = 0.7;
const EDITOR_MIN_ZOOM = 0.25;

export class MapScene extends Phaser.Scene {
	sceneCreated = false;
	/** Set when the last build of the map failed; such a scene is never shown. */
	buildFailed = false;
	player!: PlayerActor;
	NPCs: NpcActor[] = [];
	map!: MapRecord;
	story!: StoryDocument;
	tilemapLayers: Record<string, Phaser.Tilemaps.Tilemap> = {};
	camera!: Phaser.Cameras.Scene2D.Camera;
	inEditorMode = false;
	inGameMapObjects: MapObjectSprite[] = [];
	/** Event zones placed by actions. */
	inMapStoryEvents: EventInstance[] = [];
	touchTriggers: Updatable[] = [];
	collisions: CollisionRect[] = [];
	storyRunner!: StoryRunnerLike;
	indicatorPreview: Marker | null = null;
	playingDialogue = false;
	CAMERA_ZOOM = 1;
	toolsController: unknown = null;
	unsubNpcPreviews: (() => void) | null = null;

	constructor(key: string) {
		super({ key });
	}

	init(data: MapSceneData) {
		this.map = data.map;
		this.story = data.story;
		this.camera = this.cameras.main;
		this.CAMERA_ZOOM = cameraZoom(this.map.zoom, this.story.gameConfig?.zoom);
		this.sceneCreated = false;
		this.storyRunner ??= servicesOf(this).createStoryRunner(this);
	}

	/**
	 * A map that fails to build is reported and left unshown rather than thrown into Phaser, whose
	 * scene queue would replay the failing step every frame.
	 */
	create() {
		this.buildFailed = false;
		try {
			this.build();
		} catch (error) {
			this.buildFailed = true;
			console.error(`Could not build the map "${this.map.id}":`, error);
			this.events.emit(SCENE_CREATE_FAILED, error);
			return;
		}
		this.sceneCreated = true;
		this.events.emit(SCENE_CREATED, this);
		emitGameEvent(this.game, 'scene-created', this.map.id);
		const preview = servicesOf(this).eventPreview;
		if (appMode.mode === 'editor' && preview) this.unsubNpcPreviews = preview.start(this);
		this.events.once(Phaser.Scenes.Events.SHUTDOWN, this.endRun, this);
		this.events.once(Phaser.Scenes.Events.DESTROY, this.endRun, this);
	}

	private build() {
		const mode = appMode.mode;
		const services = servicesOf(this);
		// A restart begins a fresh run of the map.
		this.NPCs = [];
		this.inGameMapObjects = [];
		this.inMapStoryEvents = [];
		this.touchTriggers = [];
		this.collisions = [];
		this.tilemapLayers = {};
		this.indicatorPreview = null;

		this.player = new PlayerActor(this, this.story.player);
		for (const layer of this.map.terrainLayers ?? []) addTerrainLayer(this, layer);
		applyTerrainLayerDepths(this);
		this.camera.setZoom(this.CAMERA_ZOOM);
		this.camera.startFollow(this.player, false);
		this.toolsController = isPlayMode(mode) ? null : (services.mapTools?.create(this) ?? null);
		createMapObjectSprites(this, this.story);
		for (const record of this.map.mapCollisions ?? []) new CollisionRect(this, record);
		services.gridOverlay?.attach(this);
		this.checkMode();
		this.events.on(Phaser.Scenes.Events.WAKE, this.checkMode, this);

		if (isPlayMode(mode)) {
			const saves = services.saves;
			if (saves?.hasSnapshot(this.map.id)) queueMicrotask(() => void saves.restoreSnapshot(this));
			else void this.storyRunner.playActions(this.map.initialActions ?? []);
		}
	}

	/** The end of one run of the map: a restart or the end of the game. */
	private endRun() {
		this.events.off(Phaser.Scenes.Events.WAKE, this.checkMode, this);
		this.events.off(Phaser.Scenes.Events.SHUTDOWN, this.endRun, this);
		this.events.off(Phaser.Scenes.Events.DESTROY, this.endRun, this);
		this.storyRunner.stopActions();
		this.unsubNpcPreviews?.();
		this.unsubNpcPreviews = null;
		this.sceneCreated = false;
	}

	update() {
		if (!this.sceneCreated) return;
		this.player.update();
		for (const npc of this.NPCs) npc.update();
		for (const trigger of this.touchTriggers) trigger.update();
	}

	checkMode() {
		const mode = appMode.mode;
		if (mode === 'editor') this.enterMapEditorMode();
		else this.exitMapEditorMode();
		if (mode === 'game-preview') this.player.disablePlayerMovement();
	}

	enterMapEditorMode() {
		const { gridOverlay, editorView } = servicesOf(this);
		this.inEditorMode = true;
		gridOverlay?.setVisible(editorView?.showSnapGrid() ?? true);
		this.camera.stopFollow();
		this.player.enterEditor();
		gridOverlay?.redraw(this);
		this.camera.setZoom(Math.max(EDITOR_MIN_ZOOM, (editorView?.mapZoom() ?? 1) * this.CAMERA_ZOOM));
		this.camera.setRoundPixels(false);
	}

	exitMapEditorMode() {
		const { gridOverlay } = servicesOf(this);
		this.inEditorMode = false;
		gridOverlay?.setVisible(false);
		this.camera.startFollow(this.player, false);
		this.camera.setZoom(this.CAMERA_ZOOM);
		gridOverlay?.redraw(this);
		if (isPlayMode(appMode.mode)) this.player.enablePlayerMovement();
		else this.player.disablePlayerMovement();
	}

	/** Plays the map again from the start: a fresh `create`. */
	reset() {
		this.NPCs = [];
		this.inMapStoryEvents = [];
		this.storyRunner.stopActions();
		emitGameEvent(this.game, 'images-overlay-clear');
		emitGameEvent(this.game, 'image-registry-clear');
		this.player.removeListeners();
		this.scene.restart({ map: this.map, story: this.story });
		storyRestartListener.increment();
	}

	remove() {
		this.NPCs = [];
		this.inMapStoryEvents = [];
		this.scene.remove();
	}

	addNPC(npc: NpcActor) {
		this.NPCs.push(npc);
	}

	removeNPC(inGameCharacterId: string) {
		const index = this.NPCs.findIndex((npc) => npc.inGameCharacterId === inGameCharacterId);
		if (index < 0) return;
		const [npc] = this.NPCs.splice(index, 1);
		npc.destroy();
	}

	getLayerVisibility(layerId: string): boolean {
		return terrainLayerVisible(this, layerId);
	}

	setLayerVisibility(layerId: string, visible: boolean) {
		setTerrainLayerVisible(this, layerId, visible);
	}

	toggleLayerVisibility(layerId: string): boolean {
		const visible = !this.getLayerVisibility(layerId);
		this.setLayerVisibility(layerId, visible);
		return visible;
	}

	addIndicator(x: number, y: number): SquareIndicator {
		return new SquareIndicator(this, x, y);
	}

	addIndicatorPreview(x: number, y: number): SquareIndicator {
		const marker = this.addIndicator(x, y).setAlpha(PREVIEW_ALPHA);
		this.indicatorPreview = marker;
		return marker;
	}

	addPositionMarker(x: number, y: number): CrossMarker {
		return new CrossMarker(this, x, y);
	}

	addPositionMarkerPreview(x: number, y: number): CrossMarker {
		const marker = this.addPositionMarker(x, y).setAlpha(PREVIEW_ALPHA);
		this.indicatorPreview = marker;
		return marker;
	}
}
