// The short text a list row shows for an entry, and when a row is greyed out.
import '../../../engine/actions/catalogue';
import { getActionDefinition, type ParameterDefinition } from '../../../engine/actions/definitions';
import { isPluginActionType, pluginRegistry } from '../../../engine/actions/plugins';
import { getAllActions, isConditional } from '../../../story/defaults';
import type { ActionEntry, ActionListEntry, MapRecord, StoryDocument } from '../../../story/types';

export const PREVIEW_LENGTH = 30;

/** What previews look names up in: the story and its map. */
export interface PreviewLookup {
	story: Pick<StoryDocument, 'characters' | 'animations' | 'images' | 'audio' | 'variables' | 'maps'>;
	map: MapRecord | undefined;
}

const cut = (text: string) => (text.length > PREVIEW_LENGTH ? text.slice(0, PREVIEW_LENGTH) + '…' : text);
const nameIn = (list: readonly { id: string; name: string }[] | undefined, id: unknown) => list?.find((item) => item.id === id)?.name;
const field = (value: unknown, key: string) => (typeof value === 'object' && value !== null ? (value as Record<string, unknown>)[key] : undefined);
const rounded = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? String(Math.round(value)) : '0');

function mapEntries(map: MapRecord | undefined): ActionEntry[] {
	return map ? getAllActions(map).filter((entry): entry is ActionEntry => !isConditional(entry)) : [];
}

/** The character name of the NPC an entry of the map spawns under that in-game id. */
function spawnedName(lookup: PreviewLookup, inGameId: unknown): string | undefined {
	if (inGameId === 'player') return 'Player';
	const spawn = mapEntries(lookup.map).find((entry) => entry.type === 'spawnNPCAction' && entry.inGameCharacterId === inGameId);
	return spawn ? nameIn(lookup.story.characters, spawn.characterId) : undefined;
}

function shownImageName(lookup: PreviewLookup, inGameImageId: unknown): string | undefined {
	const show = mapEntries(lookup.map).find((entry) => entry.type === 'showImageAction' && field(entry.imageProperties, 'inGameImageId') === inGameImageId);
	return show ? nameIn(lookup.story.images, show.imageId) : undefined;
}

/** The preview text of a value, or undefined when it has none. */
export function formatParameterPreview(param: Pick<ParameterDefinition, 'type' | 'options'>, value: unknown, lookup: PreviewLookup): string | undefined {
	if (value === null || value === undefined || value === '') return undefined;
	const text = (() => {
		switch (param.type) {
			case 'string':
			case 'dialogue-source':
				return cut(String(value));
			case 'number':
				return rounded(value);
			case 'boolean':
				return undefined;
			case 'string-enum':
				return param.options?.find((option) => option.value === value)?.label ?? String(value);
			case 'position':
			case 'map-position': {
				const [x, y] = [field(value, 'x'), field(value, 'y')];
				return typeof x === 'number' && typeof y === 'number' ? `x: ${Math.round(x)}, y: ${Math.round(y)}` : undefined;
			}
			case 'image':
				return nameIn(lookup.story.images, value);
			case 'animation':
			case 'player-animation-picker':
				return nameIn(lookup.story.animations, value);
			case 'npc-animation-picker': {
				const parts = [spawnedName(lookup, field(value, 'inGameCharacterId')), nameIn(lookup.story.animations, field(value, 'animationId'))];
				return parts.filter(Boolean).join(' - ');
			}
			case 'npc-animation-set-picker':
				return spawnedName(lookup, field(value, 'inGameCharacterId'));
			case 'in-map-npc':
				return spawnedName(lookup, value);
			case 'audio':
				return nameIn(lookup.story.audio, value);
			case 'npc':
				return nameIn(lookup.story.characters, value);
			case 'in-map-image':
				return shownImageName(lookup, value);
			case 'set-image-properties':
				return shownImageName(lookup, field(value, 'inGameImageId'));
			case 'story-event-id':
				return nameIn(lookup.map?.storyEvents, value);
			case 'in-map-story-event': {
				const add = mapEntries(lookup.map).find((entry) => entry.type === 'addStoryEventAction' && entry.instanceId === value);
				return add ? nameIn(lookup.map?.storyEvents, add.storyEventId) : undefined;
			}
			case 'map-and-position':
				return nameIn(lookup.story.maps, field(value, 'mapId'));
			case 'variable':
				return nameIn(lookup.story.variables, value);
			case 'variable-value': {
				if (field(value, 'type') === 'variable') return nameIn(lookup.story.variables, field(value, 'variableId'));
				const constant = field(value, 'value');
				if (typeof constant === 'number') return rounded(constant);
				return constant === undefined || constant === null || constant === '' ? undefined : cut(String(constant));
			}
			default:
				return undefined;
		}
	})();
	return text ? text : undefined;
}

/** The whole first line of a long text value, for the preview's tooltip. */
export function previewHoverText(param: Pick<ParameterDefinition, 'type'>, value: unknown): string | undefined {
	if ((param.type !== 'string' && param.type !== 'dialogue-source') || typeof value !== 'string') return undefined;
	const line = value.split('\n')[0];
	return line.length > PREVIEW_LENGTH ? line : undefined;
}

/** The parameter definitions of an entry and where its values live (plugins keep theirs in `pluginParams`). */
export function entryParameters(entry: ActionEntry): { defs: Record<string, ParameterDefinition>; values: Record<string, unknown> } | null {
	if (isPluginActionType(entry.type)) {
		const plugin = pluginRegistry.getAction(entry.type);
		if (!plugin) return null;
		const params = entry.pluginParams;
		return { defs: plugin.actionDef.parameterDefs ?? {}, values: typeof params === 'object' && params !== null ? (params as Record<string, unknown>) : {} };
	}
	const definition = getActionDefinition(entry.type);
	return definition ? { defs: definition.parameterDefs ?? {}, values: entry } : null;
}

/** The first non-empty preview of a parameter marked for the list, with its tooltip. */
export function entryPreview(entry: ActionEntry, lookup: PreviewLookup): { text: string; title: string } | undefined {
	const found = entryParameters(entry);
	if (!found) return undefined;
	for (const [key, param] of Object.entries(found.defs)) {
		if (!param.previewInActionsList) continue;
		const text = formatParameterPreview(param, found.values[key], lookup);
		if (text) return { text, title: previewHoverText(param, found.values[key]) ?? text };
	}
	return undefined;
}

/** Ids of entries drawn greyed: those after a change of map in their list, and cut ones. */
export function greyedIds(list: readonly ActionListEntry[], cutIds: ReadonlySet<string>): Set<string> {
	const greyed = new Set<string>();
	let afterMapChange = false;
	for (const entry of list) {
		if (afterMapChange || cutIds.has(entry.id)) greyed.add(entry.id);
		if (!isConditional(entry) && entry.type === 'changeActiveMapAction') afterMapChange = true;
	}
	return greyed;
}
