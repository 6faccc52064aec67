// The editor's page-wide view settings and the hooks through which the event editor's pickers
// borrow the map.
import { writable, type Writable } from 'svelte/store';
import type { Point } from '../../story/types';

const MAP_ZOOM_KEY = 'mapZoom';

/** A stored zoom counts only as a finite number above 0. */
export function parseStoredZoom(text: string | null): number {
	if (text === null || text === '') return 1;
	let value: unknown;
	try {
		value = JSON.parse(text);
	} catch (error) {
		console.error('Error reading localStorage:', error);
		return 1;
	}
	if (typeof value === 'number' && Number.isFinite(value) && value > 0) return value;
	console.error('Error reading localStorage:', new TypeError(`"${MAP_ZOOM_KEY}" holds no usable zoom`));
	return 1;
}

function storedZoom(): number {
	try {
		return parseStoredZoom(typeof localStorage === 'undefined' ? null : localStorage.getItem(MAP_ZOOM_KEY));
	} catch (error) {
		console.error('Error reading localStorage:', error);
		return 1;
	}
}

function persistedZoom(): Writable<number> {
	const store = writable(storedZoom());
	store.subscribe((value) => {
		try {
			if (typeof localStorage !== 'undefined') localStorage.setItem(MAP_ZOOM_KEY, JSON.stringify(value));
		} catch (error) {
			console.error('Error writing to localStorage:', error);
		}
	});
	return store;
}

export const mapZoom = persistedZoom();
export const snapToGrid = writable(true);

/** The snap grid's spacing in world pixels, never below 1. */
function gridSizeStore(): Writable<number> {
	const store = writable(4);
	const clamp = (value: number) => (Number.isFinite(value) ? Math.max(1, value) : 1);
	return { subscribe: store.subscribe, set: (value) => store.set(clamp(value)), update: (fn) => store.update((v) => clamp(fn(v))) };
}
export const gridSize = gridSizeStore();
export const showSnapGrid = writable(true);

/** Receives the snapped point of the next left release on the map; its owner clears it. */
export const getPositionCallback = writable<((point: Point) => void) | null>(null);

export interface MapPointerCallbacks {
	onPointerDown?(point: Point): boolean;
	onPointerMove?(point: Point): boolean;
	onPointerUp?(point: Point): boolean;
}
/** Consulted only while the tool is "pickArea". */
export const mapPointerCallbacks = writable<MapPointerCallbacks | null>(null);

/** The terrain layer the tile tools paint; a stroke reads it once, at its press. */
export const activeTerrainLayer = writable('');
