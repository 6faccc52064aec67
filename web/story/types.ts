// The story document: the content of "story.json". Every record keeps fields it does not know,
// so documents from newer editors and plugins survive a load and save.

export type Unknown = { [field: string]: unknown };

export interface AttributionEntry extends Unknown {
	assetName: string;
	authorName: string;
	license: string;
	assetUrl: string;
}

export interface StoryMetadata extends Unknown {
	qmMakerVersion?: string;
	schemaVersion?: number;
	storyId?: string;
	lastUpdated?: number;
	attributionList?: AttributionEntry[];
}

export type ScaleMode = 'fit' | 'envelope';

export interface GameConfig extends Unknown {
	width: number;
	height: number;
	zoom: number;
	mode: ScaleMode | string;
	showSplashScreen?: boolean;
}

/** Column -> row -> cell reference; missing columns, rows or null values are empty cells. */
export type TerrainGrid = Record<string, Record<string, string | null> | undefined>;

export interface TerrainLayer extends Unknown {
	id: string;
	name: string;
	terrainGrid: TerrainGrid;
}

export interface Point extends Unknown {
	x: number;
	y: number;
}

export interface MapObjectPlacement extends Unknown {
	id: string;
	mapObjectId: string;
	position: Point;
}

export interface MapCollisionRecord extends Unknown {
	inGameId: string;
	x: number;
	y: number;
	width: number;
	height: number;
}

export interface ActionEntry extends Unknown {
	id: string;
	type: string;
	name: string;
}

export type ValueOperand =
	| ({ type: 'constant'; value: string | number | boolean } & Unknown)
	| ({ type: 'variable'; variableId: string } & Unknown);

export type Comparison = '=' | '!=' | '<' | '>' | '<=' | '>=';

export interface ConditionalEntry extends Unknown {
	isConditional: true;
	id: string;
	variableId: string;
	comparison: Comparison | string;
	eqaulsTo: ValueOperand;
	actions: ActionListEntry[];
}

export type ActionListEntry = ActionEntry | ConditionalEntry;

export interface StoryEventRecord extends Unknown {
	id: string;
	name: string;
	actions: ActionListEntry[];
	hidden?: boolean;
}

export interface MapRecord extends Unknown {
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

export interface VariableRecord extends Unknown {
	id: string;
	name: string;
	type: VariableType;
	defaultValue: string | number | boolean;
	mapId?: string;
}

export interface AssetPackInfo extends Unknown {
	packName?: string;
	author?: string;
	license?: string;
	category?: string;
}

export interface AnimationConfig extends Unknown {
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

export interface ImageRecord extends Unknown {
	id: string;
	name: string;
	url: string;
	hidden?: boolean;
	metadata?: AssetPackInfo;
}

export interface AudioRecord extends Unknown {
	id: string;
	name: string;
	key: string;
	hidden?: boolean;
	metadata?: AssetPackInfo;
}

export interface AnimationSet extends Unknown {
	up: string;
	down: string;
	left: string;
	right: string;
	idleUp: string;
	idleDown: string;
	idleLeft: string;
	idleRight: string;
}

export interface CollisionBox extends Unknown {
	x: number;
	y: number;
	width: number;
	height: number;
}

export type PortraitSourceType = 'static' | 'animated';

export interface PortraitRecord extends Unknown {
	id: string;
	name: string;
	key: string;
	sourceType: PortraitSourceType | string;
	assetId: string | null;
	/** Before schema version 2. */
	src?: string;
	animationConfig?: Partial<AnimationConfig>;
}

export interface DialogueSoundProfile extends Unknown {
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

export interface PlayerRecord extends Unknown {
	animationSet: AnimationSet;
	animations?: string[];
	portraits: PortraitRecord[];
	dialogueSoundProfiles: DialogueSoundProfile[];
	defaultAnimationConfig: AnimationConfig;
	startingMap: string;
	collisionBox?: CollisionBox;
}

export interface CharacterRecord extends Unknown {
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

export interface TilesetRecord extends Unknown {
	id: string;
	name: string;
	tileSize: number;
	src: string;
	metadata?: AssetPackInfo;
}

export type TerrainMode = 'wang' | 'rpgmaker';

export interface AutotileRecord extends Unknown {
	id: string;
	name: string;
	terrainMode: TerrainMode | string;
	tileSize: number;
	terrainSrc: string;
	autoTilesetSrc: string;
	metadata?: AssetPackInfo;
}

export interface MapObjectRecord extends Unknown {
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

export interface TextStyle extends Unknown {
	fontFamily: FontFamily | string;
	fontSize: number;
	fontWeight: number;
	color: string;
	textAlign: 'left' | 'center' | 'right' | string;
}

export type LayoutBackground =
	| ({ type: 'plain'; backgroundColor: string; borderColor: string; borderWidth: number; borderRadius: number } & Unknown)
	| ({
			type: 'nine-slice';
			src: string;
			slice: { top: number; right: number; bottom: number; left: number };
			repeat: 'stretch' | 'repeat' | string;
	  } & Unknown);

export interface DialogueLayout extends Unknown {
	id: string;
	key: string;
	name: string;
	bottomGap: number;
	textBox: { width: number; background: LayoutBackground; textStyles: TextStyle } & Unknown;
	portrait: {
		enabled: boolean;
		style: 'box' | 'full' | string;
		side: 'left' | 'right' | string;
		vertical: 'above' | 'below' | string;
	} & Unknown;
	nameBox: {
		enabled: boolean;
		position: 'left' | 'right' | string;
		textStyles: TextStyle;
		background: LayoutBackground;
	} & Unknown;
	preview: { sampleText: string; sampleName: string; samplePortraitId: string | null } & Unknown;
	dialogueSoundProfiles: DialogueSoundProfile[];
}

export interface ChoicesLayout extends Unknown {
	id: string;
	name: string;
	width: number;
	bottomGap: number;
	background: LayoutBackground;
	textStyles: TextStyle;
	hoverColor: string;
	preview: { samplePrompt: string; sampleChoices: string[]; selectedIndex: number } & Unknown;
}

export interface GameUiSettings extends Unknown {
	dialogLayouts: DialogueLayout[];
	defaultDialogLayoutId: string | null;
	choiceLayouts: ChoicesLayout[];
	defaultChoiceLayoutId: string | null;
}

export interface StoryPluginEntry extends Unknown {
	enabled: boolean;
	assetKeys: string[];
}

export interface StoryDocument extends Unknown {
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
