// Templates and record makers of the story document. Templates are always copied, never changed.
import { version } from '../package.json';
import { makeId, toKey } from './ids';
import type {
	ActionListEntry,
	AnimationConfig,
	AnimationRecord,
	AnimationSet,
	ChoicesLayout,
	ConditionalEntry,
	DialogueLayout,
	DialogueSoundProfile,
	NineSliceBackground,
	PlainBackground,
	MapRecord,
	PortraitRecord,
	StoryDocument,
	TerrainLayer,
	TextStyle,
	VariableRecord,
	VariableType
} from './types';

// The product's one version number lives in package.json; the host and the package read it there too.
export const editorVersion: string = version;
export const latestStorySchemaVersion = 3;
export const defaultMapId = 'first-map-rakjdawa';

export const defaultAnimationConfig: Readonly<AnimationConfig> = Object.freeze({
	frameWidth: 16,
	frameHeight: 16,
	frameRate: 4,
	margin: 0,
	spacing: 0
});

const fallbackDirections = ['idle', 'right', 'up', 'down', 'left'] as const;
export type FallbackDirection = (typeof fallbackDirections)[number];

/** Built-in placeholder animations; `url` is the name of the built-in strip image. */
export const fallbackAnimations: readonly AnimationRecord[] = fallbackDirections.map((direction) => ({
	id: `actor-fallback-${direction}`,
	name: `fallback ${direction}`,
	url: `actor-fallback-${direction}`,
	frameWidth: 16,
	frameHeight: 16,
	frameRate: 3,
	margin: 0,
	spacing: 0
}));

export const fallbackAnimationSet: Readonly<AnimationSet> = Object.freeze({
	up: 'actor-fallback-up',
	down: 'actor-fallback-down',
	left: 'actor-fallback-left',
	right: 'actor-fallback-right',
	idleUp: 'actor-fallback-idle',
	idleDown: 'actor-fallback-idle',
	idleLeft: 'actor-fallback-idle',
	idleRight: 'actor-fallback-idle'
});

export function emptyAnimationSet(): AnimationSet {
	return { up: '', down: '', left: '', right: '', idleUp: '', idleDown: '', idleLeft: '', idleRight: '' };
}

export function defaultTextStyle(overrides: Partial<TextStyle> = {}): TextStyle {
	return { fontFamily: 'sans-serif', fontSize: 46, fontWeight: 400, color: '#FFFFFF', textAlign: 'left', ...overrides };
}

export function plainBackground(): PlainBackground {
	return { type: 'plain', backgroundColor: '#000000', borderColor: '#FFFFFF', borderWidth: 2, borderRadius: 6 };
}

export function nineSliceBackground(): NineSliceBackground {
	return { type: 'nine-slice', src: '', slice: { top: 8, right: 8, bottom: 8, left: 8 }, repeat: 'stretch' };
}

export function createDialogueLayout(id: string, name = 'Dialogue Layout'): DialogueLayout {
	return {
		id,
		key: toKey(name),
		name,
		bottomGap: 20,
		textBox: { width: 80, background: plainBackground(), textStyles: defaultTextStyle() },
		portrait: { enabled: false, style: 'box', side: 'left', vertical: 'above' },
		nameBox: {
			enabled: true,
			position: 'left',
			textStyles: defaultTextStyle({ fontSize: 36, fontWeight: 500 }),
			background: plainBackground()
		},
		preview: {
			sampleText:
				'Sample text to show how your dialogue UI will look in game. Adjust style and layout options to match your game identity.',
			sampleName: 'Name',
			samplePortraitId: null
		},
		dialogueSoundProfiles: []
	};
}

export function createChoicesLayout(id: string, name = 'Choices Layout'): ChoicesLayout {
	return {
		id,
		name,
		width: 80,
		bottomGap: 20,
		background: plainBackground(),
		textStyles: defaultTextStyle({ fontWeight: 500 }),
		hoverColor: '#2F2F2F',
		preview: {
			samplePrompt: 'What should we do next?',
			sampleChoices: ['Continue', 'Ask a question', 'Leave'],
			selectedIndex: 0
		}
	};
}

export function createPortrait(id: string, name = 'Dialogue Portrait', key = ''): PortraitRecord {
	return { id, name, key, sourceType: 'static', assetId: null };
}

export function createDialogueSoundProfile(id: string, name = 'Dialogue Sound', key = ''): DialogueSoundProfile {
	return {
		id,
		name,
		key,
		audioIds: [],
		characterInterval: 1,
		minPitch: 1,
		maxPitch: 1,
		volume: 1,
		stopPreviousSource: false,
		skipSilentSpaces: true,
		skipSilentNewLines: true,
		silentCharacters: '. , ! ? ; :'
	};
}

function defaultTerrainLayers(): TerrainLayer[] {
	return [
		{ id: 'default-terrain-layer-1', name: 'Details layer', terrainGrid: {} },
		{ id: 'default-terrain-layer-2', name: 'Ground layer', terrainGrid: {} }
	];
}

export const defaultMapTemplate: Readonly<MapRecord> = deepFreeze({
	name: 'Untitled Map',
	id: '',
	mapObjects: [],
	terrainLayers: defaultTerrainLayers(),
	initialActions: [],
	storyEvents: [],
	tileSize: 0
});

export const defaultStory: Readonly<StoryDocument> = deepFreeze({
	metadata: { qmMakerVersion: editorVersion, schemaVersion: latestStorySchemaVersion },
	gameUI: {
		dialogLayouts: [createDialogueLayout('dialogue-layout-1', 'Dialogue layout')],
		defaultDialogLayoutId: 'dialogue-layout-1',
		choiceLayouts: [createChoicesLayout('choice-layout-1', 'Choices layout')],
		defaultChoiceLayoutId: 'choice-layout-1'
	},
	storyName: '',
	storyDescription: '',
	thumbnails: [],
	characters: [],
	animations: [],
	variables: [],
	maps: [
		{
			id: defaultMapId,
			name: 'Map 1',
			tileSize: 16,
			mapObjects: [],
			terrainLayers: defaultTerrainLayers(),
			initialActions: [],
			storyEvents: []
		}
	],
	player: {
		animationSet: { ...fallbackAnimationSet },
		portraits: [],
		dialogueSoundProfiles: [],
		defaultAnimationConfig: { ...defaultAnimationConfig },
		startingMap: ''
	},
	gameConfig: { width: 1280, height: 960, zoom: 5, mode: 'fit', showSplashScreen: false }
});

export const defaultConditionalEntry: Readonly<ConditionalEntry> = deepFreeze({
	isConditional: true,
	id: '',
	variableId: '',
	comparison: '=',
	eqaulsTo: { type: 'constant', value: '' },
	actions: []
});

/** A mutable deep copy of a template or document. */
export function cloneDeep<T>(value: T): T {
	return structuredClone(value) as T;
}

export function defaultValueForType(type: VariableType): string | number | boolean {
	return type === 'number' ? 0 : type === 'boolean' ? false : '';
}

export function createVariable(type: VariableType, takenIds: readonly string[] = []): VariableRecord {
	return { id: makeId('', takenIds), name: 'Untitled variable', type, defaultValue: defaultValueForType(type) };
}

export function isConditional(entry: unknown): entry is ConditionalEntry {
	return typeof entry === 'object' && entry !== null && (entry as ConditionalEntry).isConditional === true;
}

/**
 * Every entry of a map in one flat list: the top-level entries first (initial actions, then each
 * event's actions), then the contents of conditionals, depth first from the last one pushed.
 */
export function getAllActions(map: MapRecord): ActionListEntry[] {
	const all: ActionListEntry[] = [...(map.initialActions ?? [])];
	for (const event of map.storyEvents ?? []) all.push(...(event.actions ?? []));
	const stack = all.filter(isConditional);
	while (stack.length > 0) {
		const conditional = stack.pop()!;
		const inner = conditional.actions ?? [];
		all.push(...inner);
		stack.push(...inner.filter(isConditional));
	}
	return all;
}

function deepFreeze<T>(value: T): T {
	if (typeof value === 'object' && value !== null) {
		for (const inner of Object.values(value)) deepFreeze(inner);
		Object.freeze(value);
	}
	return value;
}
