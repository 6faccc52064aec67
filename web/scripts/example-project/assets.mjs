// Draws, synthesises and registers every asset of Mirefield, and returns the asset records the
// story lists. Records refer to files by the keys the bundle hands out.
import { drawRpgMakerSource, drawWangSource, generateAutotileSheet } from '../art/autotile.mjs';
import { hopStrip, idleStrip, walkStrip, waveStrip } from '../art/figures.mjs';
import { blinkingPortrait, drawPortrait, PORTRAIT_SIZE } from '../art/portraits.mjs';
import {
	drawBarrel,
	drawCottage,
	drawReedClump,
	drawRowboat,
	drawSignpost,
	drawWillow,
	lanternStrip
} from '../art/props.mjs';
import { rgba } from '../art/raster.mjs';
import { pathTerrain, waterTerrain } from '../art/terrains.mjs';
import { drawTileset } from '../art/tiles.mjs';
import { PATH_ID, TILESET_ID, TILE_SIZE, WATER_ID } from './maps.mjs';
import { glowChime, SAMPLE_RATE, villageTune, voiceBlip } from './synth.mjs';
import { encodeWav } from './wav.mjs';

/** @typedef {import('../../story/types').AnimationRecord} AnimationRecord */
/** @typedef {import('../../story/types').ImageRecord} ImageRecord */
/** @typedef {import('../../story/types').AudioRecord} AudioRecord */
/** @typedef {import('../../story/types').TilesetRecord} TilesetRecord */
/** @typedef {import('../../story/types').AutotileRecord} AutotileRecord */
/** @typedef {import('../../story/types').MapObjectRecord} MapObjectRecord */
/** @typedef {import('../../story/types').AnimationSet} AnimationSet */
/** @typedef {import('../art/figures.mjs').Look} Look */
/** @typedef {import('./bundle.mjs').AssetBundle} AssetBundle */

const OUTLINE = rgba('#2b1f1a');

/** @type {Record<'wren' | 'sedge' | 'pim', Look>} */
export const LOOKS = {
	wren: {
		skin: rgba('#f1c29a'),
		hair: rgba('#7a4a2a'),
		hairStyle: 'short',
		coat: rgba('#e8b53a'),
		legs: rgba('#3d4f6b'),
		shoes: rgba('#4a3322'),
		eyes: rgba('#2a1d18'),
		outline: OUTLINE,
		lantern: true
	},
	sedge: {
		skin: rgba('#e0a98a'),
		hair: rgba('#b8b8c4'),
		hairStyle: 'bun',
		coat: rgba('#5d7d4a'),
		legs: rgba('#5d7d4a'),
		shoes: rgba('#3b2a20'),
		eyes: rgba('#2a1d18'),
		outline: OUTLINE,
		shawl: rgba('#8a5a8f'),
		skirt: true
	},
	pim: {
		skin: rgba('#c98e66'),
		hair: rgba('#3b2418'),
		hairStyle: 'cap',
		cap: rgba('#4f8a3a'),
		coat: rgba('#d9743a'),
		legs: rgba('#3e5d8a'),
		shoes: rgba('#3a2a1a'),
		eyes: rgba('#1e1410'),
		outline: rgba('#24180f'),
		freckles: true
	}
};

/** @type {Array<import('../art/figures.mjs').Facing>} */
const FACINGS = ['up', 'down', 'left', 'right'];

/**
 * @typedef {object} ExampleAssets
 * @property {AnimationRecord[]} animations
 * @property {ImageRecord[]} images
 * @property {AudioRecord[]} audio
 * @property {TilesetRecord[]} tilesets
 * @property {AutotileRecord[]} terrains
 * @property {MapObjectRecord[]} mapObjects
 */

/**
 * @param {AssetBundle} bundle
 */
export function createAssets(bundle) {
	/** @type {ExampleAssets} */
	const assets = { animations: [], images: [], audio: [], tilesets: [], terrains: [], mapObjects: [] };

	/**
	 * @param {string} id
	 * @param {string} name
	 * @param {import('../art/raster.mjs').Raster} frames
	 * @param {number} frameRate
	 * @param {{ size?: number, hidden?: boolean }} [options]
	 */
	const animation = (id, name, frames, frameRate, options = {}) => {
		const size = options.size ?? 16;
		/** @type {AnimationRecord} */
		const record = {
			id,
			name,
			url: bundle.addPng('anim', `${id}.png`, frames),
			frameWidth: size,
			frameHeight: size,
			frameRate,
			margin: 0,
			spacing: 0
		};
		if (options.hidden) record.hidden = true;
		assets.animations.push(record);
		return id;
	};

	/**
	 * Walking and standing animations in the four directions.
	 * @param {string} prefix
	 * @param {string} who
	 * @param {Look} look
	 * @param {boolean} hidden
	 * @returns {AnimationSet}
	 */
	const movementSet = (prefix, who, look, hidden) => {
		/** @type {Record<string, string>} */
		const set = {};
		for (const facing of FACINGS) {
			set[facing] = animation(`${prefix}-walk-${facing}`, `${who} walk ${facing}`, walkStrip(look, facing), 8, { hidden });
		}
		for (const facing of FACINGS) {
			const key = `idle${facing[0].toUpperCase()}${facing.slice(1)}`;
			set[key] = animation(`${prefix}-idle-${facing}`, `${who} idle ${facing}`, idleStrip(look, facing), 3, { hidden });
		}
		return /** @type {AnimationSet} */ (/** @type {unknown} */ (set));
	};

	/**
	 * @param {string} id
	 * @param {string} name
	 * @param {import('../art/raster.mjs').Raster} image
	 */
	const portraitImage = (id, name, image) => {
		assets.images.push({ id, name, url: bundle.addPng('asset', `${id}.png`, image), hidden: true });
		return id;
	};

	const player = movementSet('wren', 'Wren', LOOKS.wren, false);
	const sedge = movementSet('sedge', 'Auntie Sedge', LOOKS.sedge, true);
	const sedgeWave = animation('sedge-wave', 'Auntie Sedge wave', waveStrip(LOOKS.sedge), 6, { hidden: true });
	const pim = movementSet('pim', 'Pim', LOOKS.pim, true);
	const pimHop = animation('pim-hop', 'Pim hop', hopStrip(LOOKS.pim), 10, { hidden: true });
	const pimGrin = animation('pim-portrait-grin', 'Pim portrait grin', blinkingPortrait(LOOKS.pim, { backdrop: rgba('#7a8fb0'), mouth: 'grin' }), 3, {
		size: PORTRAIT_SIZE,
		hidden: true
	});

	const portraits = {
		wrenSmile: portraitImage('wren-portrait-smile', 'Wren smile', drawPortrait(LOOKS.wren, { backdrop: rgba('#6a9a8a') })),
		wrenSurprised: portraitImage(
			'wren-portrait-surprised',
			'Wren surprised',
			drawPortrait(LOOKS.wren, { backdrop: rgba('#6a9a8a'), mouth: 'surprised' })
		),
		sedgeSmile: portraitImage(
			'sedge-portrait-smile',
			'Auntie Sedge smile',
			drawPortrait(LOOKS.sedge, { backdrop: rgba('#9a8a6a'), spectacles: true })
		),
		sedgeGrin: portraitImage(
			'sedge-portrait-grin',
			'Auntie Sedge grin',
			drawPortrait(LOOKS.sedge, { backdrop: rgba('#9a8a6a'), spectacles: true, mouth: 'grin' })
		),
		pimGrin
	};

	assets.audio.push(
		{ id: 'mirefield-at-dusk', name: 'Mirefield at Dusk', key: bundle.add('asset', 'mirefield-at-dusk.wav', encodeWav(villageTune(), SAMPLE_RATE)) },
		{ id: 'glow-chime', name: 'Glow chime', key: bundle.add('asset', 'glow-chime.wav', encodeWav(glowChime(), SAMPLE_RATE)) },
		{ id: 'voice-blip', name: 'Voice blip', key: bundle.add('asset', 'voice-blip.wav', encodeWav(voiceBlip(), SAMPLE_RATE)), hidden: true }
	);

	assets.tilesets.push({
		id: TILESET_ID,
		name: 'Mirefield tiles',
		tileSize: TILE_SIZE,
		src: bundle.addPng('asset', 'mirefield-tiles.png', drawTileset()),
		metadata: { category: 'Mirefield' }
	});

	const waterSource = drawWangSource(TILE_SIZE, waterTerrain);
	const pathSource = drawRpgMakerSource(TILE_SIZE, pathTerrain);
	assets.terrains.push(
		{
			id: WATER_ID,
			name: 'Fen water',
			terrainMode: 'wang',
			tileSize: TILE_SIZE,
			terrainSrc: bundle.addPng('asset', 'fen-water-wang.png', waterSource),
			autoTilesetSrc: bundle.addPng('autotile', 'blob', generateAutotileSheet(waterSource, 'wang', TILE_SIZE)),
			metadata: { category: 'Mirefield' }
		},
		{
			id: PATH_ID,
			name: 'Village path',
			terrainMode: 'rpgmaker',
			tileSize: TILE_SIZE,
			terrainSrc: bundle.addPng('asset', 'village-path-rpgmaker.png', pathSource),
			autoTilesetSrc: bundle.addPng('autotile', 'blob', generateAutotileSheet(pathSource, 'rpgmaker', TILE_SIZE)),
			metadata: { category: 'Mirefield' }
		}
	);

	/**
	 * @param {string} id
	 * @param {string} name
	 * @param {import('../art/raster.mjs').Raster} image
	 * @param {import('../../story/types').CollisionBox | null} collisionBox
	 * @param {string} category
	 */
	const staticObject = (id, name, image, collisionBox, category) => {
		assets.mapObjects.push({ id, name, src: bundle.addPng('asset', `${id}.png`, image), type: 'static', collisionBox, metadata: { category } });
	};
	staticObject('cottage', 'Cottage', drawCottage(), { x: 5, y: 26, width: 38, height: 20 }, 'Buildings');
	staticObject('willow', 'Willow', drawWillow(), { x: 12, y: 38, width: 8, height: 8 }, 'Nature');
	staticObject('reed-clump', 'Reed clump', drawReedClump(), null, 'Nature');
	staticObject('signpost', 'Signpost', drawSignpost(), { x: 6, y: 11, width: 4, height: 4 }, 'Props');
	staticObject('rain-barrel', 'Rain barrel', drawBarrel(), { x: 3, y: 6, width: 10, height: 9 }, 'Props');
	staticObject('rowboat', 'Rowboat', drawRowboat(), null, 'Props');
	assets.mapObjects.push({
		id: 'lantern-post',
		name: 'Lantern post',
		src: bundle.addPng('mapobj', 'blob', lanternStrip()),
		type: 'animated',
		collisionBox: { x: 5, y: 26, width: 6, height: 5 },
		animationConfig: { frameWidth: 16, frameHeight: 32, frameRate: 5, margin: 0, spacing: 0 },
		metadata: { category: 'Props' }
	});

	return Object.assign(assets, { sets: { player, sedge, pim }, extras: { sedgeWave, pimHop }, portraits });
}

/** @typedef {ReturnType<typeof createAssets>} CreatedAssets */
