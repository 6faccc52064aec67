// Puts the Mirefield story document together from its assets, maps and events.
import { readFileSync } from 'node:fs';
import { IdMaker } from './actions.mjs';
import { createAssets } from './assets.mjs';
import { AssetBundle } from './bundle.mjs';
import { fenEvents, QUEST, villageEvents } from './events.mjs';
import { choicesLayout, dialogueLayout } from './layouts.mjs';
import { buildCollisions, buildLayers, FEN, standingOn, TILE_SIZE, VILLAGE } from './maps.mjs';

/** @typedef {import('../../story/types').StoryDocument} StoryDocument */
/** @typedef {import('../../story/types').MapRecord} MapRecord */
/** @typedef {import('../../story/types').MapObjectPlacement} MapObjectPlacement */
/** @typedef {import('../../story/types').DialogueSoundProfile} DialogueSoundProfile */
/** @typedef {import('../../story/types').PortraitRecord} PortraitRecord */
/** @typedef {import('../../story/types').AnimationSet} AnimationSet */

export const STORY_ID = 'mirefield0001';
// 2025-01-01T00:00:00Z: a fixed save time keeps the archive identical between builds.
const LAST_UPDATED = 1735689600000;
// The example is stamped with the editor that ships it.
const EDITOR_VERSION = JSON.parse(readFileSync(new URL('../../package.json', import.meta.url), 'utf8')).version;

/**
 * The animation ids of a movement set.
 * @param {AnimationSet} set
 */
const idsOf = (set) => [set.up, set.down, set.left, set.right, set.idleUp, set.idleDown, set.idleLeft, set.idleRight];

/**
 * A typing voice: the shared blip at a speaker's own pitch range.
 * @param {string} id
 * @param {number} minPitch
 * @param {number} maxPitch
 * @returns {DialogueSoundProfile}
 */
function voice(id, minPitch, maxPitch) {
	return {
		id,
		name: 'Voice',
		key: 'voice',
		audioIds: ['voice-blip'],
		characterInterval: 2,
		minPitch,
		maxPitch,
		volume: 0.45,
		stopPreviousSource: true,
		skipSilentSpaces: true,
		skipSilentNewLines: true,
		silentCharacters: '. , ! ? ; :'
	};
}

/**
 * @param {string} id
 * @param {string} name its key is the name in lower case
 * @param {'static' | 'animated'} sourceType
 * @param {string} assetId
 * @returns {PortraitRecord}
 */
const portrait = (id, name, sourceType, assetId) => ({ id, name, key: name.toLowerCase(), sourceType, assetId });

/**
 * @param {IdMaker} ids
 * @param {string} mapObjectId
 * @param {number} cellX
 * @param {number} cellY
 * @param {number} height sprite height
 * @returns {MapObjectPlacement}
 */
const place = (ids, mapObjectId, cellX, cellY, height) => ({ id: ids.next(), mapObjectId, position: standingOn(cellX, cellY, height) });

/**
 * @param {IdMaker} ids
 * @returns {MapRecord}
 */
function villageMap(ids) {
	return {
		id: VILLAGE.id,
		name: VILLAGE.name,
		tileSize: TILE_SIZE,
		mapObjects: [
			place(ids, 'cottage', 4, 4, 48),
			place(ids, 'cottage', 18, 4, 48),
			place(ids, 'rain-barrel', 6, 4, 16),
			place(ids, 'rain-barrel', 20, 4, 16),
			place(ids, 'lantern-post', 9, 8, 32),
			place(ids, 'lantern-post', 13, 8, 32),
			place(ids, 'lantern-post', 17, 6, 32),
			place(ids, 'signpost', 21, 8, 16),
			place(ids, 'willow', 14, 11, 48),
			place(ids, 'reed-clump', 16, 12, 16),
			place(ids, 'reed-clump', 23, 13, 16),
			place(ids, 'reed-clump', 15, 14, 16)
		],
		terrainLayers: buildLayers(VILLAGE),
		...villageEvents(ids),
		mapCollisions: buildCollisions(VILLAGE, ids)
	};
}

/**
 * @param {IdMaker} ids
 * @returns {MapRecord}
 */
function fenMap(ids) {
	return {
		id: FEN.id,
		name: FEN.name,
		tileSize: TILE_SIZE,
		mapObjects: [
			place(ids, 'willow', 1, 6, 48),
			place(ids, 'signpost', 1, 10, 16),
			place(ids, 'lantern-post', 19, 9, 32),
			place(ids, 'rowboat', 8, 12, 16),
			place(ids, 'reed-clump', 3, 4, 16),
			place(ids, 'reed-clump', 26, 6, 16),
			place(ids, 'reed-clump', 5, 13, 16),
			place(ids, 'reed-clump', 17, 11, 16)
		],
		terrainLayers: buildLayers(FEN),
		...fenEvents(ids),
		mapCollisions: buildCollisions(FEN, ids)
	};
}

/**
 * The story and the bundle holding every file it names.
 * @returns {{ story: StoryDocument, bundle: AssetBundle }}
 */
export function buildExampleStory() {
	const bundle = new AssetBundle();
	const assets = createAssets(bundle);
	const ids = new IdMaker('mirefield');
	const { sets, portraits } = assets;

	/** @type {StoryDocument} */
	const story = {
		metadata: { qmMakerVersion: EDITOR_VERSION, schemaVersion: 3, storyId: STORY_ID, lastUpdated: LAST_UPDATED },
		gameUI: {
			dialogLayouts: [dialogueLayout()],
			defaultDialogLayoutId: 'dialogue-layout-1',
			choiceLayouts: [choicesLayout()],
			defaultChoiceLayoutId: 'choice-layout-1'
		},
		storyName: 'Mirefield',
		storyDescription:
			'Lantern Night in a little marsh village. Help Auntie Sedge find a glow-moth in the fen. An example project: open its maps, events and assets to see how it is made.',
		thumbnails: [],
		characters: [
			{
				id: 'auntie-sedge',
				name: 'Auntie Sedge',
				key: 'auntie_sedge',
				description: "Mirefield's lamplighter. Knows every frog by name and every lantern by its hum.",
				animations: [...idsOf(sets.sedge), assets.extras.sedgeWave],
				animationSet: sets.sedge,
				portraits: [
					portrait('sedge-smile', 'Smile', 'static', portraits.sedgeSmile),
					portrait('sedge-grin', 'Grin', 'static', portraits.sedgeGrin)
				],
				dialogueSoundProfiles: [voice('dialogue-sound-s3dgev01', 0.72, 0.86)],
				collisionBox: { x: 3, y: 8, width: 10, height: 8 }
			},
			{
				id: 'pim',
				name: 'Pim',
				key: 'pim',
				description: 'Counts the frogs of the fen every Lantern Night. Has never once agreed with last year.',
				animations: [...idsOf(sets.pim), assets.extras.pimHop, portraits.pimGrin],
				animationSet: sets.pim,
				portraits: [portrait('pim-grin', 'Grin', 'animated', portraits.pimGrin)],
				dialogueSoundProfiles: [voice('dialogue-sound-p1mv01ce', 1.45, 1.75)]
			}
		],
		animations: assets.animations,
		variables: [{ id: QUEST, name: 'Quest stage', type: 'number', defaultValue: 0 }],
		maps: [villageMap(ids), fenMap(ids)],
		player: {
			animationSet: sets.player,
			animations: idsOf(sets.player),
			portraits: [
				portrait('wren-smile', 'Smile', 'static', portraits.wrenSmile),
				portrait('wren-surprised', 'Surprised', 'static', portraits.wrenSurprised)
			],
			dialogueSoundProfiles: [voice('dialogue-sound-w7r3nv01', 1.1, 1.3)],
			defaultAnimationConfig: { frameWidth: 16, frameHeight: 16, frameRate: 4, margin: 0, spacing: 0 },
			startingMap: VILLAGE.id,
			collisionBox: { x: 3, y: 8, width: 10, height: 8 }
		},
		gameConfig: { width: 1280, height: 960, zoom: 4, mode: 'fit', showSplashScreen: false },
		terrainTilesets: assets.tilesets,
		terrains: assets.terrains,
		mapObjects: assets.mapObjects,
		audio: assets.audio,
		images: assets.images
	};
	return { story, bundle };
}
