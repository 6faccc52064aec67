// The records of a pack's manifest, checked before anything of the pack is shown or written: an
// import copies them into the story, so each must pass what the story's own load check demands.
import { fileFieldsOf, PACK_LISTS, type PackAssets, type PackListName } from './format';

type Obj = Record<string, unknown>;

const isObject = (value: unknown): value is Obj => typeof value === 'object' && value !== null && !Array.isArray(value);

function fail(path: string, what: string): never {
	throw new Error(`pack.json: "${path}" must be ${what}`);
}

function textOrNull(record: Obj, field: string, path: string): void {
	const value = record[field];
	if (value !== undefined && value !== null && typeof value !== 'string') fail(`${path}.${field}`, 'a text');
}

function optionalObject(record: Obj, field: string, path: string, nullable = false): void {
	const value = record[field];
	if (value === undefined || (nullable && value === null)) return;
	if (!isObject(value)) fail(`${path}.${field}`, 'an object');
}

function textList(value: unknown, path: string): void {
	if (!Array.isArray(value) || value.some((item) => typeof item !== 'string')) fail(path, 'a list of texts');
}

function objectList(value: unknown, path: string, each: (item: Obj, path: string) => void): void {
	if (value === undefined) return;
	if (!Array.isArray(value)) fail(path, 'a list');
	value.forEach((item, index) => {
		if (!isObject(item)) fail(`${path}[${index}]`, 'an object');
		each(item, `${path}[${index}]`);
	});
}

function checkNpc(npc: Obj, path: string): void {
	if (npc.animations !== undefined) textList(npc.animations, `${path}.animations`);
	if (npc.animationSet !== undefined) {
		const set = npc.animationSet;
		if (!isObject(set) || Object.values(set).some((slot) => slot !== null && typeof slot !== 'string'))
			fail(`${path}.animationSet`, 'an object of texts');
	}
	optionalObject(npc, 'collisionBox', path);
	objectList(npc.portraits, `${path}.portraits`, (portrait, at) => {
		for (const field of ['assetId', 'src', 'name', 'sourceType']) textOrNull(portrait, field, at);
		optionalObject(portrait, 'animationConfig', at);
	});
	objectList(npc.dialogueSoundProfiles, `${path}.dialogueSoundProfiles`, (profile, at) =>
		textList(profile.audioIds ?? [], `${at}.audioIds`)
	);
}

function checkList(list: PackListName, records: unknown[]): void {
	const seen = new Set<string>();
	records.forEach((record, index) => {
		const path = `assets.${list}[${index}]`;
		if (!isObject(record)) fail(path, 'an object');
		if (typeof record.id !== 'string' || record.id === '') fail(`${path}.id`, 'a non-empty text');
		if (seen.has(record.id)) fail(`${path}.id`, 'unique in its list');
		seen.add(record.id);
		textOrNull(record, 'name', path);
		for (const field of fileFieldsOf(list)) textOrNull(record, field, path);
		optionalObject(record, 'metadata', path);
		if (list === 'mapObjects') {
			optionalObject(record, 'collisionBox', path, true);
			optionalObject(record, 'animationConfig', path);
		}
		if (list === 'npcs') checkNpc(record, path);
	});
}

/** Throws a text naming the first field of the first record that does not hold what it must. */
export function checkPackRecords(assets: PackAssets): void {
	for (const list of PACK_LISTS) checkList(list, assets[list] as unknown[]);
}
