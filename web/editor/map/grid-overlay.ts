// One canvas over the game that draws the tile grid, following the camera. Lines stay at least
// 14 CSS pixels apart; below 4 CSS pixels a tile the grid is hidden.
import type { EditorScene } from '../../engine/game-services';
import { get } from 'svelte/store';
import { clampZoom, gridLines, MIN_GRID_TILE_CSS, onScreenTileSize } from './camera-math';
import { showSnapGrid } from './editor-stores';
import { tileSizeOf } from './map-tool';

const OVERLAY_ID = 'grid-overlay-canvas';
const LINE_COLOUR = 'rgba(224,224,224,0.25)';

const container = () => document.getElementById('game');
const overlay = () => document.getElementById(OVERLAY_ID) as HTMLCanvasElement | null;
const gameCanvas = () => (container()?.querySelector(`canvas:not(#${OVERLAY_ID})`) as HTMLCanvasElement | null) ?? null;

const resizeHooked = new WeakSet<object>();

export function attachGridOverlay(scene: EditorScene): void {
	const host = container();
	if (host && !overlay()?.isConnected) {
		const canvas = document.createElement('canvas');
		canvas.id = OVERLAY_ID;
		Object.assign(canvas.style, { position: 'absolute', top: '0', left: '0', pointerEvents: 'none', zIndex: '1', display: 'none' });
		host.appendChild(canvas);
	}
	if (resizeHooked.has(scene)) return;
	resizeHooked.add(scene);
	const onResize = () => redrawGridOverlay(scene);
	scene.scale.on('resize', onResize);
	scene.events.once('shutdown', () => {
		scene.scale.off('resize', onResize);
		resizeHooked.delete(scene);
	});
}

export function setGridOverlayVisible(visible: boolean): void {
	const canvas = overlay();
	if (canvas) canvas.style.display = visible ? 'block' : 'none';
}

function cameraZooms(scene: EditorScene) {
	const camera = scene.cameras.main;
	return { zoomX: camera.zoomX || camera.zoom, zoomY: camera.zoomY || camera.zoom };
}

export function onScreenTile(scene: EditorScene): number {
	const canvas = gameCanvas();
	const camera = scene.cameras.main;
	if (!canvas || !canvas.clientWidth || !camera.width || !camera.zoom) return 0;
	return onScreenTileSize({ cssWidth: canvas.clientWidth, cameraWidth: camera.width, zoomX: cameraZooms(scene).zoomX, tileSize: tileSizeOf(scene) });
}

export function redrawGridOverlay(scene: EditorScene): void {
	const canvas = overlay();
	const context = canvas?.getContext('2d');
	const game = gameCanvas();
	if (!canvas || !context || !game || canvas.style.display === 'none' || !game.clientWidth) return;
	const camera = scene.cameras.main;
	canvas.style.width = `${game.clientWidth}px`;
	canvas.style.height = `${game.clientHeight}px`;
	canvas.style.marginLeft = game.style.marginLeft || '0';
	canvas.style.marginTop = game.style.marginTop || '0';
	const lines = gridLines({
		cssWidth: game.clientWidth,
		cssHeight: game.clientHeight,
		pixelRatio: window.devicePixelRatio || 1,
		cameraWidth: camera.width,
		cameraHeight: camera.height,
		...cameraZooms(scene),
		scrollX: camera.scrollX,
		scrollY: camera.scrollY,
		originX: camera.originX,
		originY: camera.originY,
		tileSize: tileSizeOf(scene)
	});
	if (canvas.width !== lines.backingWidth || canvas.height !== lines.backingHeight) {
		canvas.width = lines.backingWidth;
		canvas.height = lines.backingHeight;
	}
	context.clearRect(0, 0, canvas.width, canvas.height);
	context.beginPath();
	context.strokeStyle = LINE_COLOUR;
	context.lineWidth = 1;
	for (const x of lines.xs) {
		context.moveTo(x, 0);
		context.lineTo(x, canvas.height);
	}
	for (const y of lines.ys) {
		context.moveTo(0, y);
		context.lineTo(canvas.width, y);
	}
	context.stroke();
}

const refreshPending = new WeakSet<object>();

/** Sets the camera's zoom (never below 0.25) and, after the next render, shows or hides the grid. */
export function setCameraZoom(scene: EditorScene, zoom: number): void {
	const camera = scene.cameras.main;
	camera.setZoom(clampZoom(zoom));
	if (refreshPending.has(scene)) return;
	refreshPending.add(scene);
	camera.once('postrender', () => {
		refreshPending.delete(scene);
		if (onScreenTile(scene) < MIN_GRID_TILE_CSS) setGridOverlayVisible(false);
		else {
			setGridOverlayVisible(get(showSnapGrid));
			redrawGridOverlay(scene);
		}
	});
}
