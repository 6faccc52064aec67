// The browser side of the autotile generator: load and decode the source, compose, encode PNGs.
import { composeAutotile, SHEET_COLUMNS, SHEET_ROWS, type Pixels } from './compose.js';

export interface AutotileTileset {
	/** PNG data URL of the 12 by 4 blob sheet, "" for no source. */
	output: string;
	/** PNG data URL of the preview map, "" for no source. */
	preview: string;
}

/** Beyond this a sheet and its preview would take hundreds of megabytes of canvas. */
export const MAX_AUTOTILE_TILE_SIZE = 256;

async function loadImage(url: string): Promise<HTMLImageElement> {
	const image = new Image();
	image.crossOrigin = 'anonymous';
	image.src = url;
	try {
		await image.decode();
	} catch {
		throw new Error('The autotile image could not be loaded.');
	}
	return image;
}

function context(width: number, height: number): CanvasRenderingContext2D {
	const canvas = document.createElement('canvas');
	canvas.width = width;
	canvas.height = height;
	const ctx = canvas.getContext('2d', { willReadFrequently: true });
	if (!ctx) throw new Error('This browser cannot draw on a canvas.');
	return ctx;
}

/** The pixels of the image's top-left area that any layout can read: at most 12 by 4 tiles. */
function readPixels(image: HTMLImageElement, tileSize: number): Pixels {
	const width = Math.min(image.naturalWidth, SHEET_COLUMNS * tileSize);
	const height = Math.min(image.naturalHeight, SHEET_ROWS * tileSize);
	if (width < 1 || height < 1) throw new Error('The autotile image is empty.');
	const ctx = context(width, height);
	ctx.drawImage(image, 0, 0);
	return ctx.getImageData(0, 0, width, height);
}

function toPng(pixels: Pixels): string {
	const ctx = context(pixels.width, pixels.height);
	ctx.putImageData(new ImageData(new Uint8ClampedArray(pixels.data), pixels.width, pixels.height), 0, 0);
	return ctx.canvas.toDataURL('image/png');
}

/** The blob sheet of an autotile source in a layout, and a preview map painted with it. */
export async function generateAutotileTileset(url: string, layout: string, tileSize: number): Promise<AutotileTileset> {
	if (!url) return { output: '', preview: '' };
	if (!Number.isInteger(tileSize) || tileSize < 1 || tileSize > MAX_AUTOTILE_TILE_SIZE)
		throw new Error(`The tile size must be a whole number from 1 to ${MAX_AUTOTILE_TILE_SIZE}.`);
	const image = await loadImage(url);
	const { output, preview } = composeAutotile(readPixels(image, tileSize), layout, tileSize);
	return { output: toPng(output), preview: toPng(preview) };
}
