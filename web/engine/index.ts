// The engine as the rest of the front end uses it.
export { activeMap, SCENE_CREATE_FAILED, SCENE_CREATED } from './active-map';
export { appMode, type AppMode } from './app-mode';
export { installCrashHandler } from './crash-handler';
export { gameConfig } from './game-config';
export { storyRestartListener } from './restart-listener';
export * from './game-services';
export { standardGameServices } from './services';
export { isAimedAtPageControl } from './keyboard-focus';
export * from './actions/definitions';
export * from './actions/plugins';
export { StoryRunner, actionsRunning, sleep } from './actions/runner';
export { GameVariables, compareValues, evaluateConditional } from './actions/variables';
export { MusicManager } from './actions/music';
export { inGameCharacters, type InGameCharacter } from './actions/in-game-characters';
export * from './logic/dialogue-script';
export * from './logic/typing-sounds';
export * from './logic/choice-selection';
export * from './logic/image-values';
export * from './logic/save-record';
export * from './logic/visual-pages';
export { chooseLayout, choicesLayoutFor, dialogueLayoutFor } from './logic/layouts';
export { findPortrait, findSoundProfile } from './logic/dialogue-lookups';
export * from './overlays/dialogue';
export * from './overlays/choices';
export * from './overlays/images';
export * from './saves/slot-storage';
export { canSave, pendingLoadRecord, sceneSnapshots, SceneSnapshots } from './saves/snapshots';
export { restoreMapFromSnapshot } from './saves/restore';
export { buildSaveRecord, getSaveSlotStorage, loadGame } from './saves/save-game';
export { placeStoryEvent, removeStoryEventInstance, type EventInstance } from './triggers/place-event';
export { EventZone, InteractTrigger, TouchTrigger } from './triggers/zones';
export { restartGame, startGame, type StartOptions } from './start-game';
export { StoryGame } from './story-game';
export { toURL } from './asset-loading';
export { LOADING_SCENE, LoadingScene } from './scenes/loading-scene';
export { MapScene, type MapSceneData } from './scenes/map-scene';
export { UI_SCENE, UIScene } from './scenes/ui-scene';
export { addMapObjectSprite, MapObjectSprite } from './map/map-objects';
export { CollisionRect } from './map/collision-rects';
export { CrossMarker, SquareIndicator } from './map/markers';
export {
	addTerrainLayer,
	applyTerrainLayerDepths,
	buildTerrainLayer,
	rebuildTerrainLayer,
	refreshTerrainAround
} from './terrain/terrain-layers';
export { extrudeTileset } from './terrain/extrude-tileset';
export { ActorSprite } from './actors/actor-sprite';
export { setActorAnimations } from './actors/actor-animations';
export { PlayerActor, PLAYER_INTERACT } from './actors/player-actor';
export { NpcActor } from './actors/npc-actor';
