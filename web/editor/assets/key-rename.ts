// Renaming a speaker, portrait, sound profile or dialogue layout changes the key that dialogue
// scripts name it by. Each rename is a pure step from one story to the next (the tags rewritten and
// the owner renamed together), so a store holds either the old story or the new one, never scripts
// naming a key their owner no longer has. Nothing a store or a history holds is changed in place.
import { get, type Writable } from 'svelte/store';
import { isConditional } from '../../story/defaults';
import { toKey } from '../../story/ids';
import type {
	ActionListEntry,
	CharacterRecord,
	DialogueLayout,
	DialogueSoundProfile,
	MapRecord,
	PortraitRecord,
	StoryDocument
} from '../../story/types';

export type TagKind = 'npc' | 'portrait' | 'dialogue-layout' | 'dialogue-sound-profile';

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * One pattern per kind, matched ignoring case because the game reads command words in any case
 * ("@Portrait" follows a rename like "@portrait"); keys are compared exactly in `tagRewriter`.
 * Groups: the command and its blanks, the owner key (or ""), the blanks after it, the old key.
 */
function patternFor(kind: TagKind, oldKey: string, ownerKey: string): RegExp {
	const old = escapeRegExp(oldKey);
	const owner = escapeRegExp(ownerKey);
	switch (kind) {
		case 'npc':
			return new RegExp(`(@(?:portrait|dialogue_sound)\\s+)()()(${old})(?=\\s)`, 'gi');
		case 'portrait':
			return new RegExp(`(@portrait\\s+)(${owner})(\\s+)(${old})(?=\\s|$)`, 'gi');
		case 'dialogue-layout':
			return new RegExp(`(@dialogue_sound\\s+)()()(${old})(?=\\s)`, 'gi');
		case 'dialogue-sound-profile':
			return new RegExp(`(@dialogue_sound\\s+)(${owner})(\\s+)(${old})(?=\\s|$)`, 'gi');
	}
}

function tagRewriter(kind: TagKind, oldKey: string, newKey: string, ownerKey: string): (text: string) => string {
	const pattern = patternFor(kind, oldKey, ownerKey);
	const owned = kind === 'portrait' || kind === 'dialogue-sound-profile';
	// Through a function, so a "$" in the new key stays literal.
	const replace = (match: string, command: string, owner: string, gap: string, key: string) =>
		key === oldKey && (!owned || owner === ownerKey) ? command + owner + gap + newKey : match;
	return (text) => (text.includes(oldKey) ? text.replace(pattern, replace) : text);
}

function rewriteList(list: ActionListEntry[], rewrite: (text: string) => string): ActionListEntry[] {
	let next: ActionListEntry[] | null = null;
	list.forEach((entry, index) => {
		let changed: ActionListEntry = entry;
		if (isConditional(entry)) {
			const actions = rewriteList(entry.actions ?? [], rewrite);
			if (actions !== entry.actions) changed = { ...entry, actions };
		} else if (entry?.type === 'dialogueAction' && typeof entry.dialogueSource === 'string') {
			const text = rewrite(entry.dialogueSource);
			if (text !== entry.dialogueSource) changed = { ...entry, dialogueSource: text };
		}
		if (changed !== entry) (next ??= [...list])[index] = changed;
	});
	return next ?? list;
}

function rewriteMap(map: MapRecord, rewrite: (text: string) => string): MapRecord {
	const initialActions = rewriteList(map.initialActions ?? [], rewrite);
	let storyEvents: MapRecord['storyEvents'] | null = null;
	(map.storyEvents ?? []).forEach((event, index) => {
		const actions = rewriteList(event.actions ?? [], rewrite);
		if (actions !== event.actions) (storyEvents ??= [...map.storyEvents])[index] = { ...event, actions };
	});
	if (initialActions === map.initialActions && storyEvents === null) return map;
	return { ...map, initialActions, storyEvents: storyEvents ?? map.storyEvents };
}

/**
 * The story with every dialogue tag naming `oldKey` in the role `kind` naming `newKey`; the same
 * object when no script changes. Keys match case-sensitively; an empty old or owner key names
 * nothing a script can address, so it rewrites nothing.
 */
export function rewriteDialogueKeyTags(story: StoryDocument, oldKey: string, newKey: string, kind: TagKind, ownerKey = ''): StoryDocument {
	if (oldKey === newKey || oldKey === '') return story;
	if ((kind === 'portrait' || kind === 'dialogue-sound-profile') && ownerKey === '') return story;
	const rewrite = tagRewriter(kind, oldKey, newKey, ownerKey);
	let maps: MapRecord[] | null = null;
	(story.maps ?? []).forEach((map, index) => {
		const next = rewriteMap(map, rewrite);
		if (next !== map) (maps ??= [...story.maps])[index] = next;
	});
	return maps ? { ...story, maps } : story;
}

// Owners -----------------------------------------------------------------------------------------

/** Whose portraits or sound profiles are renamed: the player, an NPC or a dialogue layout, by id. */
export type OwnerRef = { kind: 'player' } | { kind: 'npc'; id: string } | { kind: 'layout'; id: string };

type ProfileOwner = { dialogueSoundProfiles?: DialogueSoundProfile[]; portraits?: PortraitRecord[] };

export const effectiveLayoutKey = (layout: Pick<DialogueLayout, 'key' | 'name'>) => layout.key || toKey(String(layout.name ?? ''));

const dialogLayouts = (story: StoryDocument) => story.gameUI?.dialogLayouts ?? [];

export function findOwner(story: StoryDocument, ref: OwnerRef): ProfileOwner | undefined {
	if (ref.kind === 'player') return story.player;
	if (ref.kind === 'npc') return (story.characters ?? []).find((c) => c.id === ref.id);
	return dialogLayouts(story).find((l) => l.id === ref.id);
}

/** The key dialogue scripts name the owner by. */
export function ownerKeyOf(story: StoryDocument, ref: OwnerRef): string {
	if (ref.kind === 'player') return 'player';
	if (ref.kind === 'npc') return (story.characters ?? []).find((c) => c.id === ref.id)?.key ?? '';
	const layout = dialogLayouts(story).find((l) => l.id === ref.id);
	return layout ? effectiveLayoutKey(layout) : '';
}

/** The story with the owner replaced by `change` of it (copied, never changed in place). */
export function withOwner<T extends ProfileOwner>(story: StoryDocument, ref: OwnerRef, change: (owner: T) => T): StoryDocument {
	const apply = <R>(owner: R) => change(owner as unknown as T) as unknown as R;
	if (ref.kind === 'player') return story.player ? { ...story, player: apply(story.player) } : story;
	if (ref.kind === 'npc') {
		const list = story.characters ?? [];
		const index = list.findIndex((c) => c.id === ref.id);
		if (index < 0) return story;
		const characters = [...list];
		characters[index] = apply(list[index]);
		return { ...story, characters };
	}
	const list = dialogLayouts(story);
	const index = list.findIndex((l) => l.id === ref.id);
	if (index < 0) return story;
	const layouts = [...list];
	layouts[index] = apply(list[index]);
	return { ...story, gameUI: { ...story.gameUI, dialogLayouts: layouts } };
}

// Renames ---------------------------------------------------------------------------------------

/** The next story, or null when the rename is refused and nothing changes. */
export type RenameResult = StoryDocument | null;

/** A rewrite that throws aborts the rename: nothing changes and the reason goes to the console. */
function rewriteOrLog(message: string, rewrite: () => StoryDocument): StoryDocument | null {
	try {
		return rewrite();
	} catch (error) {
		console.error(message, error);
		return null;
	}
}

const RESERVED_OWNER_KEYS = ['player', 'none'];

export function renameNpc(story: StoryDocument, npcId: string, text: string): RenameResult {
	const npc = (story.characters ?? []).find((c) => c.id === npcId);
	if (!npc) return null;
	const key = toKey(text);
	// Scripts read owner keys in one namespace: "player", then NPCs, then layouts; a key taken
	// there would make the NPC's tags name something else, so only the name changes.
	const clashes = RESERVED_OWNER_KEYS.includes(key) || dialogLayouts(story).some((l) => effectiveLayoutKey(l) === key);
	let next = story;
	let nextKey = npc.key;
	if (key !== '' && key !== npc.key && !clashes) {
		const rewritten = rewriteOrLog('Failed to migrate dialogue sources for NPC key rename:', () =>
			rewriteDialogueKeyTags(story, npc.key, key, 'npc')
		);
		if (!rewritten) return null;
		next = rewritten;
		nextKey = key;
	}
	return withOwner<CharacterRecord>(next, { kind: 'npc', id: npcId }, (c) => ({ ...c, name: text, key: nextKey }));
}

export function renamePortrait(story: StoryDocument, owner: Exclude<OwnerRef, { kind: 'layout' }>, portraitId: string, text: string): RenameResult {
	const portraits = findOwner(story, owner)?.portraits ?? [];
	const portrait = portraits.find((p) => p.id === portraitId);
	if (!portrait) return null;
	const key = toKey(text);
	if (key === '' || key === 'none') return null;
	const rename = (s: StoryDocument, nextKey: string) =>
		withOwner(s, owner, (o) => ({
			...o,
			portraits: (o.portraits ?? []).map((p) => (p.id === portraitId ? { ...p, name: text, key: nextKey } : p))
		}));
	if (key === portrait.key) return rename(story, key);
	if (portraits.some((p) => p.id !== portraitId && p.key === key)) return null;
	const message =
		owner.kind === 'player'
			? 'Failed to migrate dialogue sources for player portrait key rename:'
			: 'Failed to migrate dialogue sources for portrait key rename:';
	const rewritten = rewriteOrLog(message, () => rewriteDialogueKeyTags(story, portrait.key, key, 'portrait', ownerKeyOf(story, owner)));
	return rewritten && rename(rewritten, key);
}

const profileRenameMessages: Record<OwnerRef['kind'], string> = {
	player: 'Failed to migrate dialogue sources for player sound profile key rename:',
	npc: 'Failed to migrate dialogue sources for sound profile key rename:',
	layout: 'Failed to migrate dialogue sources for layout sound profile key rename:'
};

export function renameSoundProfile(story: StoryDocument, owner: OwnerRef, profileId: string, text: string): RenameResult {
	const profiles = findOwner(story, owner)?.dialogueSoundProfiles ?? [];
	const profile = profiles.find((p) => p.id === profileId);
	if (!profile) return null;
	const key = toKey(text);
	if (key === '') return null;
	const rename = (s: StoryDocument, nextKey: string) =>
		withOwner(s, owner, (o) => ({
			...o,
			dialogueSoundProfiles: (o.dialogueSoundProfiles ?? []).map((p) => (p.id === profileId ? { ...p, name: text, key: nextKey } : p))
		}));
	if (key === profile.key) return rename(story, key);
	if (profiles.some((p) => p.id !== profileId && p.key === key)) return null;
	const rewritten = rewriteOrLog(profileRenameMessages[owner.kind], () =>
		rewriteDialogueKeyTags(story, profile.key, key, 'dialogue-sound-profile', ownerKeyOf(story, owner))
	);
	return rewritten && rename(rewritten, key);
}

/** The next story, null when a rewrite failed, or "taken" when another owner holds the key. */
function setLayoutKey(story: StoryDocument, layoutId: string, oldKey: string, text: string): RenameResult | 'taken' {
	const key = toKey(text);
	const setKey = (s: StoryDocument, next: string) =>
		withOwner<DialogueLayout>(s, { kind: 'layout', id: layoutId }, (l) => ({ ...l, key: next }));
	if (key === '' || key === oldKey) return setKey(story, key || oldKey);
	const taken =
		RESERVED_OWNER_KEYS.includes(key) ||
		(story.characters ?? []).some((c) => c.key === key) ||
		dialogLayouts(story).some((l) => l.id !== layoutId && effectiveLayoutKey(l) === key);
	if (taken) return 'taken';
	const rewritten = rewriteOrLog('Failed to migrate dialogue sources for layout key rename:', () =>
		rewriteDialogueKeyTags(story, oldKey, key, 'dialogue-layout')
	);
	return rewritten && setKey(rewritten, key);
}

/** The "Command key" field: the layout's effective key becomes the key of the committed text. */
export function renameLayoutKey(story: StoryDocument, layoutId: string, text: string): RenameResult {
	const layout = dialogLayouts(story).find((l) => l.id === layoutId);
	const next = layout ? setLayoutKey(story, layoutId, effectiveLayoutKey(layout), text) : null;
	return next === 'taken' ? null : next;
}

/** The "Layout name" field: the name changes, and the key follows it unless that key is refused. */
export function renameLayout(story: StoryDocument, layoutId: string, text: string): RenameResult {
	const layout = dialogLayouts(story).find((l) => l.id === layoutId);
	if (!layout) return null;
	const oldKey = effectiveLayoutKey(layout);
	const named = withOwner<DialogueLayout>(story, { kind: 'layout', id: layoutId }, (l) => ({ ...l, name: text }));
	const next = setLayoutKey(named, layoutId, oldKey, text);
	return next === 'taken' ? named : next;
}

/**
 * Runs a rename against the store's current story and sets the result in one notification; a
 * refused rename notifies nothing. Returns whether the story changed.
 */
export function applyRename(store: Writable<StoryDocument>, rename: (story: StoryDocument) => RenameResult): boolean {
	const current = get(store);
	const next = rename(current);
	if (!next || next === current) return false;
	store.set(next);
	return true;
}
