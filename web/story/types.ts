// The story document: the content of "story.json". The types name exactly the known fields, so a
// misspelt one fails the type check. Fields a record read from a file has beyond these (from newer
// editors and plugins) survive a load and save because every change spreads the record it replaces.

export interface AttributionEntry {
	assetName: string;
	authorName: string;
	license: string;
	assetUrl: string;
}

export interface StoryMetadata {
	qmMakerVersion?: string;
	schemaVersion?: number;
	storyId?: string;
	lastUpdated?: number;
	attributionList?: AttributionEntry[];
}

export type ScaleMode = 'fit' | 'envelope';

export interface GameConfig {
	width: number;
	height: number;
	zoom: number;
	mode: ScaleMode | string;
	showSplashScreen?: boolean;
}

/** Column -> row -> cell reference; missing columns, rows or null values are empty cells. */
export type TerrainGrid = Record<string, Record<string, string | null> | undefined>;

export interface TerrainLayer {
	id: string;
	name: string;
	terrainGrid: TerrainGrid;
}

export interface Point {
	x: number;
	y: number;
}

export interface MapObjectPlacement {
	id: string;
	mapObjectId: string;
	position: Point;
}

export interface MapCollisionRecord {
	inGameId: string;
	x: number;
	y: number;
	width: number;
	height: number;
}

/** Each parameter of the action's definition is a further field, under the parameter's key. */
export interface ActionEntry {
	id: string;
	type: string;
	name: string;
	[parameter: string]: unknown;
}

export type ValueOperand =
	| { type: 'constant'; value: string | number | boolean }
	| { type: 'variable'; variableId: string };

export type Comparison = '=' | '!=' | '<' | '>' | '<=' | '>=';

export interface ConditionalEntry {
	isConditional: true;
	id: string;
	variableId: string;
	comparison: Comparison | string;
	eqaulsTo: ValueOperand;
	actions: ActionListEntry[];
}

export type ActionListEntry = ActionEntry | ConditionalEntry;

export interface StoryEventRecord {
	id: string;
	name: string;
	actions: ActionListEntry[];
	hidden?: boolean;
}

export interface MapRecord {
	id: string;
	name: string;
	tileSize: number;
	mapObjects: MapObjectPlacement[];
	terrainLayers: TerrainLayer[];
	initialActions: ActionListEntry[];
	storyEvents: StoryEventRecord[];
	mapCollisions?: MapCollisionRecord[];
	zoom?: number;
}

export type VariableType = 'string' | 'number' | 'boolean';

export interface VariableRecord {
	id: string;
	name: string;
	type: VariableType;
	defaultValue: string | number | boolean;
	mapId?: string;
}

export interface AssetPackInfo {
	packName?: string;
	author?: string;
	license?: string;
	category?: string;
}

export interface AnimationConfig {
	frameWidth: number;
	frameHeight: number;
	frameRate: number;
	margin: number;
	spacing: number;
}

export interface AnimationRecord extends AnimationConfig {
	id: string;
	name: string;
	url: string;
	hidden?: boolean;
	metadata?: AssetPackInfo;
}

export interface ImageRecord {
	id: string;
	name: string;
	url: string;
	hidden?: boolean;
	metadata?: AssetPackInfo;
}

export interface AudioRecord {
	id: string;
	name: string;
	key: string;
	hidden?: boolean;
	metadata?: AssetPackInfo;
}

export interface AnimationSet {
	up: string;
	down: string;
	left: string;
	right: string;
	idleUp: string;
	idleDown: string;
	idleLeft: string;
	idleRight: string;
}

export interface CollisionBox {
	x: number;
	y: number;
	width: number;
	height: number;
}

export type PortraitSourceType = 'static' | 'animated';

export interface PortraitRecord {
	id: string;
	name: string;
	key: string;
	sourceType: PortraitSourceType | string;
	assetId: string | null;
	/** Before schema version 2. */
	src?: string;
	animationConfig?: Partial<AnimationConfig>;
}

export interface DialogueSoundProfile {
	id: string;
	name: string;
	key: string;
	audioIds: string[];
	characterInterval: number;
	minPitch: number;
	maxPitch: number;
	volume: number;
	stopPreviousSource: boolean;
	skipSilentSpaces: boolean;
	skipSilentNewLines: boolean;
	silentCharacters: string;
}

export interface PlayerRecord {
	animationSet: AnimationSet;
	animations?: string[];
	portraits: PortraitRecord[];
	dialogueSoundProfiles: DialogueSoundProfile[];
	defaultAnimationConfig: AnimationConfig;
	startingMap: string;
	collisionBox?: CollisionBox;
}

export interface CharacterRecord {
	id: string;
	name: string;
	key: string;
	description: string;
	animations: string[];
	animationSet: AnimationSet;
	portraits?: PortraitRecord[];
	dialogueSoundProfiles?: DialogueSoundProfile[];
	collisionBox?: CollisionBox;
	metadata?: AssetPackInfo;
}

export interface TilesetRecord {
	id: string;
	name: string;
	tileSize: number;
	src: string;
	metadata?: AssetPackInfo;
}

export type TerrainMode = 'wang' | 'rpgmaker';

export interface AutotileRecord {
	id: string;
	name: string;
	terrainMode: TerrainMode | string;
	tileSize: number;
	terrainSrc: string;
	autoTilesetSrc: string;
	metadata?: AssetPackInfo;
}

export interface MapObjectRecord {
	id: string;
	name: string;
	src: string;
	type?: 'static' | 'animated' | string;
	collisionBox?: CollisionBox | null;
	animationConfig?: AnimationConfig;
	depthOrigin?: number;
	metadata?: AssetPackInfo;
}

export type FontFamily = 'sans-serif' | 'serif' | 'monospace' | 'cursive' | 'fantasy' | 'system-ui';

export interface TextStyle {
	fontFamily: FontFamily | string;
	fontSize: number;
	fontWeight: number;
	color: string;
	textAlign: 'left' | 'center' | 'right' | string;
}

export interface PlainBackground {
	type: 'plain';
	backgroundColor: string;
	borderColor: string;
	borderWidth: number;
	borderRadius: number;
}

export interface NineSliceBackground {
	type: 'nine-slice';
	src: string;
	slice: { top: number; right: number; bottom: number; left: number };
	repeat: 'stretch' | 'repeat' | string;
}

export type LayoutBackground = PlainBackground | NineSliceBackground;

export interface DialogueLayout {
	id: string;
	key: string;
	name: string;
	bottomGap: number;
	textBox: { width: number; background: LayoutBackground; textStyles: TextStyle };
	portrait: {
		enabled: boolean;
		style: 'box' | 'full' | string;
		side: 'left' | 'right' | string;
		vertical: 'above' | 'below' | string;
	};
	nameBox: {
		enabled: boolean;
		position: 'left' | 'right' | string;
		textStyles: TextStyle;
		background: LayoutBackground;
	};
	preview: { sampleText: string; sampleName: string; samplePortraitId: string | null };
	dialogueSoundProfiles: DialogueSoundProfile[];
}

export interface ChoicesLayout {
	id: string;
	name: string;
	width: number;
	bottomGap: number;
	background: LayoutBackground;
	textStyles: TextStyle;
	hoverColor: string;
	preview: { samplePrompt: string; sampleChoices: string[]; selectedIndex: number };
}

export interface GameUiSettings {
	dialogLayouts: DialogueLayout[];
	defaultDialogLayoutId: string | null;
	choiceLayouts: ChoicesLayout[];
	defaultChoiceLayoutId: string | null;
}

export interface StoryPluginEntry {
	enabled: boolean;
	assetKeys: string[];
}

export interface StoryDocument {
	metadata: StoryMetadata;
	gameUI: GameUiSettings;
	storyName: string;
	storyDescription: string;
	thumbnails: unknown[];
	characters: CharacterRecord[];
	animations: AnimationRecord[];
	variables: VariableRecord[];
	maps: MapRecord[];
	player: PlayerRecord;
	gameConfig: GameConfig;
	terrainTilesets?: TilesetRecord[];
	terrains?: AutotileRecord[];
	mapObjects?: MapObjectRecord[];
	audio?: AudioRecord[];
	images?: ImageRecord[];
	plugins?: StoryPluginEntry[];
}
