// The shape of "story.json", checked once where a document enters from storage (after reading and
// migrating): every record the stores and the game walk is an object and every list is a list.
// Past this check nothing guesses at shapes. Missing optional records and lists stay allowed.
import type { StoryDocument } from './types';

export class StoryShapeError extends Error {
	constructor(message: string) {
		super(message);
		this.name = 'StoryShapeError';
	}
}

type Obj = Record<string, unknown>;

const isObject = (value: unknown): value is Obj => typeof value === 'object' && value !== null && !Array.isArray(value);

function kindOf(value: unknown): string {
	if (value === null) return 'null';
	if (Array.isArray(value)) return 'a list';
	return typeof value === 'string' ? 'a text' : `a ${typeof value}`;
}

/** Refuses a document that is not a JSON object at its top level. */
export function assertStoryObject(value: unknown): asserts value is Obj {
	if (!isObject(value)) throw new StoryShapeError(`story.json: the top level must be an object, not ${kindOf(value)}`);
}

function fail(path: string, what: string): never {
	throw new StoryShapeError(`story.json: "${path}" must be ${what}`);
}

function object(value: unknown, path: string): Obj | undefined {
	if (value === undefined) return undefined;
	if (!isObject(value)) fail(path, 'an object');
	return value;
}

function list(value: unknown, path: string): unknown[] {
	if (value === undefined) return [];
	if (!Array.isArray(value)) fail(path, 'a list');
	return value;
}

/** A list whose every element is an object, each handed to `each` when given. */
function records(value: unknown, path: string, each?: (record: Obj, path: string) => void): void {
	const items = list(value, path);
	for (let i = 0; i < items.length; i++) {
		const item = items[i];
		if (!isObject(item)) fail(`${path}[${i}]`, 'an object');
		each?.(item, `${path}[${i}]`);
	}
}

function objects(record: Obj, path: string, keys: readonly string[]): void {
	for (const key of keys) object(record[key], `${path}.${key}`);
}

function soundProfiles(value: unknown, path: string) {
	records(value, path, (profile, at) => list(profile.audioIds, `${at}.audioIds`));
}

function actor(record: Obj, path: string) {
	objects(record, path, ['animationSet', 'collisionBox', 'metadata', 'defaultAnimationConfig']);
	list(record.animations, `${path}.animations`);
	records(record.portraits, `${path}.portraits`, (portrait, at) => objects(portrait, at, ['animationConfig']));
	soundProfiles(record.dialogueSoundProfiles, `${path}.dialogueSoundProfiles`);
}

function background(value: unknown, path: string) {
	const record = object(value, path);
	if (record) objects(record, path, ['slice']);
}

function dialogueLayout(layout: Obj, path: string) {
	objects(layout, path, ['portrait', 'preview']);
	for (const box of ['textBox', 'nameBox']) {
		const record = object(layout[box], `${path}.${box}`);
		if (!record) continue;
		objects(record, `${path}.${box}`, ['textStyles']);
		background(record.background, `${path}.${box}.background`);
	}
	soundProfiles(layout.dialogueSoundProfiles, `${path}.dialogueSoundProfiles`);
}

function choicesLayout(layout: Obj, path: string) {
	objects(layout, path, ['textStyles']);
	background(layout.background, `${path}.background`);
	const preview = object(layout.preview, `${path}.preview`);
	if (preview) list(preview.sampleChoices, `${path}.preview.sampleChoices`);
}

function actionList(value: unknown, path: string) {
	records(value, path, (entry, at) => {
		if (entry.isConditional !== true) return;
		object(entry.eqaulsTo, `${at}.eqaulsTo`);
		actionList(entry.actions, `${at}.actions`);
	});
}

function terrainGrid(value: unknown, path: string) {
	if (!isObject(value)) fail(path, 'an object');
	for (const column in value) {
		const rows = value[column];
		if (rows === null) continue;
		if (!isObject(rows)) fail(`${path}.${column}`, 'an object');
		for (const row in rows) {
			const cell = rows[row];
			if (cell !== null && typeof cell !== 'string') fail(`${path}.${column}.${row}`, 'a text or null');
		}
	}
}

function map(record: Obj, path: string) {
	records(record.mapObjects, `${path}.mapObjects`, (placement, at) => object(placement.position, `${at}.position`));
	records(record.terrainLayers, `${path}.terrainLayers`, (layer, at) => terrainGrid(layer.terrainGrid, `${at}.terrainGrid`));
	actionList(record.initialActions, `${path}.initialActions`);
	records(record.storyEvents, `${path}.storyEvents`, (event, at) => actionList(event.actions, `${at}.actions`));
	records(record.mapCollisions, `${path}.mapCollisions`);
}

/** The document itself, typed, when its shape holds; else a `StoryShapeError` naming the first bad field. */
export function checkStoryShape(value: unknown): StoryDocument {
	assertStoryObject(value);
	const story = value;

	const metadata = object(story.metadata, 'metadata');
	if (metadata) records(metadata.attributionList, 'metadata.attributionList');
	list(story.thumbnails, 'thumbnails');
	object(story.gameConfig, 'gameConfig');

	const gameUI = object(story.gameUI, 'gameUI');
	if (gameUI) {
		records(gameUI.dialogLayouts, 'gameUI.dialogLayouts', dialogueLayout);
		records(gameUI.choiceLayouts, 'gameUI.choiceLayouts', choicesLayout);
	}

	const player = object(story.player, 'player');
	if (player) actor(player, 'player');
	records(story.characters, 'characters', actor);

	records(story.maps, 'maps', map);
	records(story.variables, 'variables');
	for (const key of ['animations', 'images', 'audio', 'terrainTilesets', 'terrains'])
		records(story[key], key, (record, at) => objects(record, at, ['metadata']));
	records(story.mapObjects, 'mapObjects', (record, at) => {
		if (record.collisionBox !== null) object(record.collisionBox, `${at}.collisionBox`);
		objects(record, at, ['animationConfig', 'metadata']);
	});
	records(story.plugins, 'plugins', (plugin, at) => list(plugin.assetKeys, `${at}.assetKeys`));
	return story as unknown as StoryDocument;
}
