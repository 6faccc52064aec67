// Test-only page entry for the asset previews and wizards: a project folder whose files live in
// memory (writes can be made to fail), sheets drawn here with one colour per cell, and a helper
// that mounts a component with the project context.
import { flushSync, mount } from 'svelte';
import type { Component } from 'svelte';
import { get } from 'svelte/store';
import { cloneDeep, defaultStory } from '../../../story/defaults';
import { activeProjectFolder } from '../../../story/folders';
import { contentBytes, type StorageBackend } from '../../../story/storage/backend';
import { useStorageBackend } from '../../../story/storage/facade';
import { activeMapId, storyStore } from '../../../story/store';
import type { StoryDocument } from '../../../story/types';
import AnimationStripPreview from '../../../editor/assets/AnimationStripPreview.svelte';
import AssetPreviewView from '../../../editor/assets/AssetPreviewView.svelte';
import AnimationEditPanel from '../../../editor/assets/AnimationEditPanel.svelte';
import AudioPreviewButton from '../../../editor/assets/AudioPreviewButton.svelte';
import AutotileEditPanel from '../../../editor/assets/AutotileEditPanel.svelte';
import MapObjectEditPanel from '../../../editor/assets/MapObjectEditPanel.svelte';
import CreateAnimationDialog from '../../../editor/assets/CreateAnimationDialog.svelte';
import CreateAudioDialog from '../../../editor/assets/CreateAudioDialog.svelte';
import CreateAutotileDialog from '../../../editor/assets/CreateAutotileDialog.svelte';
import CreateImageDialog from '../../../editor/assets/CreateImageDialog.svelte';
import CreateMapObjectDialog from '../../../editor/assets/CreateMapObjectDialog.svelte';
import CreateTilesetDialog from '../../../editor/assets/CreateTilesetDialog.svelte';
import SpritesheetGridSelector from '../../../editor/assets/SpritesheetGridSelector.svelte';
import { cutAnimationStrip, writeRunStrips } from '../../../editor/assets/strip-cutter';
import { listStoryAssets, writeLocalAsset, type AssetCategory } from '../../../story/assets';
import AssetDetailPage from '../../../editor/assets/AssetDetailPage.svelte';
import CollisionHarness from './CollisionHarness.svelte';
import { silentWavBytes } from '../test-media';

export { cutAnimationStrip, get, storyStore, writeRunStrips };

/** Writes a strip into the project as the animation wizard does. */
export const writeStrip = (strip: Blob) => writeLocalAsset(FOLDER, strip, 'anim');

const FOLDER = 'qm_fixture_assets';
const files = new Map<string, Blob>();
const urls = new Map<string, string>();
let writes = 0;
let failingWrite = Infinity;

/** The nth asset write (1-based) and every later one fails. */
export const failWritesFrom = (n: number) => void (failingWrite = n);

let urlGate: Promise<void> | null = null;
/** Holds every URL lookup until the returned function is called. */
export function holdUrlLookups(): () => void {
	let open = () => {};
	urlGate = new Promise((resolve) => (open = resolve));
	return () => {
		urlGate = null;
		open();
	};
}

const backend: Partial<StorageBackend> = {
	id: 'web-fsa',
	listAssets: async () => [...files.keys()],
	async getAssetUrl(_folder, key) {
		if (urlGate) await urlGate;
		const file = files.get(key);
		if (!file) return null;
		if (!urls.has(key)) urls.set(key, URL.createObjectURL(file));
		return urls.get(key)!;
	},
	async writeAsset(_folder, key, content) {
		if (++writes >= failingWrite) throw new Error('disk full');
		files.set(key, new Blob([(await contentBytes(content)) as BlobPart], { type: 'image/png' }));
	},
	writeStoryData: async () => {}
};
useStorageBackend(backend as StorageBackend);
activeProjectFolder.set(FOLDER);

export const fileKeys = () => [...files.keys()];
export const putFile = (key: string, blob: Blob) => void files.set(key, blob);

type Rgb = [number, number, number];
export const cellColour = (col: number, row: number): Rgb => [20 + col * 50, 20 + row * 50, 200];

/** A PNG sheet of cols × rows cells of the given size, each cell of its own colour. */
export async function sheet(cols: number, rows: number, frameWidth = 16, frameHeight = 16, name = 'sheet.png'): Promise<File> {
	const canvas = document.createElement('canvas');
	canvas.width = cols * frameWidth;
	canvas.height = rows * frameHeight;
	const ctx = canvas.getContext('2d')!;
	for (let c = 0; c < cols; c++)
		for (let r = 0; r < rows; r++) {
			ctx.fillStyle = `rgb(${cellColour(c, r).join(',')})`;
			ctx.fillRect(c * frameWidth, r * frameHeight, frameWidth, frameHeight);
		}
	const blob = await new Promise<Blob>((resolve) => canvas.toBlob((b) => resolve(b!), 'image/png'));
	return new File([blob], name, { type: 'image/png' });
}

export const wavFile = (name = 'theme.wav') => new File([silentWavBytes() as BlobPart], name, { type: 'audio/wav' });

/** Size and the colour at the centre of each frame of a PNG. */
export async function describePng(source: Blob | string, frameWidth = 16, frameHeight = 16) {
	const blob = typeof source === 'string' ? files.get(source) : source;
	if (!blob) return null;
	const bitmap = await createImageBitmap(blob);
	const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
	const ctx = canvas.getContext('2d')!;
	ctx.drawImage(bitmap, 0, 0);
	const frames: Rgb[] = [];
	for (let x = 0; x + frameWidth <= bitmap.width; x += frameWidth) {
		const [r, g, b] = ctx.getImageData(x + frameWidth / 2, frameHeight / 2, 1, 1).data;
		frames.push([r, g, b]);
	}
	return { width: bitmap.width, height: bitmap.height, frames };
}

/** Drops a file on the drop zone with the given label, as a file manager does. */
export function drop(label: string, file: File): void {
	const zone = document.querySelector(`[role="group"][aria-label="${label}"]`);
	if (!zone) throw new Error(`no drop zone "${label}"`);
	const data = new DataTransfer();
	data.items.add(file);
	zone.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
}

export function setStory(fields: Partial<StoryDocument> = {}, mapTileSize?: number): void {
	const story = { ...(cloneDeep(defaultStory) as StoryDocument), ...fields };
	if (mapTileSize !== undefined) {
		story.maps = [{ ...story.maps[0], tileSize: mapTileSize }];
		activeMapId.set(story.maps[0].id);
	}
	storyStore.set(story);
}

export const story = () => get(storyStore);

/** Stands in for the autotile generator: a 12 × 4 tile sheet; the layouts named in `slow` answer late. */
export const generatorCalls: string[] = [];
export const slowLayouts = new Set<string>();
async function generateAutotile(sourceUrl: string, layout: string, tileSize: number) {
	generatorCalls.push(layout);
	const image = await createImageBitmap(await (await fetch(sourceUrl)).blob());
	if (slowLayouts.has(layout)) await new Promise((resolve) => setTimeout(resolve, 500));
	const canvas = document.createElement('canvas');
	canvas.width = 12 * tileSize;
	canvas.height = 4 * tileSize;
	const ctx = canvas.getContext('2d')!;
	ctx.fillStyle = layout === 'wang' ? 'rgb(0, 200, 0)' : 'rgb(200, 0, 0)';
	ctx.fillRect(0, 0, canvas.width, canvas.height);
	ctx.drawImage(image, 0, 0);
	const tilesetDataUrl = canvas.toDataURL('image/png');
	return { tilesetDataUrl, previewDataUrl: tilesetDataUrl };
}

const WIZARDS: Record<string, Component<Record<string, unknown>>> = {
	tileset: CreateTilesetDialog as never,
	autotile: CreateAutotileDialog as never,
	mapObject: CreateMapObjectDialog as never,
	animation: CreateAnimationDialog as never,
	image: CreateImageDialog as never,
	audio: CreateAudioDialog as never
};
const VIEWS: Record<string, Component<Record<string, unknown>>> = {
	strip: AnimationStripPreview as never,
	preview: AssetPreviewView as never,
	audioButton: AudioPreviewButton as never,
};

const log = (entry: unknown) => (window as unknown as { qmLog: unknown[] }).qmLog.push(entry);
(window as unknown as { qmLog: unknown[] }).qmLog = [];
const context = () => new Map<string, unknown>([['folder_name', FOLDER]]);

/** Mounts a wizard with callbacks that log, and opens it. */
export function openWizard(name: string, props: Record<string, unknown> = {}): void {
	const target = document.getElementById('app')!;
	const wizard = mount(WIZARDS[name], {
		target,
		context: context(),
		props: {
			generateAutotile,
			restartOnCreate: false,
			oncreated: (id: string) => log(['created', id]),
			oncreatedall: (ids: string[], roles?: unknown) => log(['createdall', ids, roles ?? null]),
			...props
		}
	}) as { open(): void };
	flushSync();
	wizard.open();
}

/** Mounts a preview or editor inside a card marked as a preview container; props live in `state`. */
export function showView(name: string, props: Record<string, unknown>) {
	const card = document.createElement('div');
	card.setAttribute('data-preview-container', '');
	card.setAttribute('data-testid', 'card');
	card.style.cssText = 'width: 200px; height: 200px; padding: 20px; border: 1px solid';
	const label = document.createElement('span');
	label.textContent = 'Card name';
	card.append(label);
	document.getElementById('app')!.append(card);
	const state = $state({ ...props });
	if (name === 'collision') mount(CollisionHarness, { target: card, context: context(), props: { values: state as never } });
	else mount(VIEWS[name], { target: card, context: context(), props: state });
	return state;
}

/** Mounts the sprite sheet grid alone, as the rows table shows it. */
export function showGrid(imageUrl: string, frameWidth: number, frameHeight: number): void {
	const target = document.createElement('div');
	document.getElementById('app')!.append(target);
	const props = $state({ imageUrl, frameWidth, frameHeight, animations: [] as never[], onAddAnimation: () => {} });
	mount(SpritesheetGridSelector, { target, props });
}

const PANELS: Record<string, Component<Record<string, unknown>>> = {
	autotile: AutotileEditPanel as never,
	mapObject: MapObjectEditPanel as never,
	animation: AnimationEditPanel as never
};

/** Mounts an edit panel over a record the test reads back; `onDelete` logs. */
export function showPanel(name: string, record: Record<string, unknown>) {
	const state = $state({ record, animation: record });
	const target = document.createElement('div');
	document.getElementById('app')!.append(target);
	mount(PANELS[name], {
		target,
		context: context(),
		props: {
			get record() {
				return state.record;
			},
			get animation() {
				return state.record;
			},
			generateAutotile,
			onDelete: () => log('deleted')
		}
	});
	return state.record;
}

/** Mounts an asset's page over the store's entry, refreshed on every story change as the library does. */
export function showDetail(category: AssetCategory, id: string): void {
	// Raw, as the library's store holds it: the page clones the record it is given.
	let entry = $state.raw<ReturnType<typeof listStoryAssets>[number] | null>(null);
	storyStore.subscribe((story) => (entry = listStoryAssets(story).find((e) => e.category === category && e.id === id) ?? null));
	const target = document.createElement('div');
	document.getElementById('app')!.append(target);
	mount(AssetDetailPage, {
		target,
		context: context(),
		props: {
			get entry() {
				return entry!;
			},
			onback: () => log('back')
		}
	});
}
