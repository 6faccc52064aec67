// Cutting runs of a sprite sheet into one-row PNG strips. A sheet is decoded once and every run
// is cut from that decode.
import { runCells, type Run } from './sheet-grid';

export function loadImage(url: string): Promise<HTMLImageElement> {
	return new Promise((resolve, reject) => {
		const image = new Image();
		image.crossOrigin = 'anonymous';
		image.onload = () => resolve(image);
		image.onerror = () => reject(new Error('Failed to load image'));
		image.src = url;
	});
}

export function cutStrip(sheet: CanvasImageSource, frameWidth: number, frameHeight: number, run: Run): Promise<Blob> {
	const cells = runCells(run);
	const canvas = document.createElement('canvas');
	canvas.width = frameWidth * cells.length;
	canvas.height = frameHeight;
	const context = canvas.getContext('2d');
	if (!context) return Promise.reject(new Error('Failed to create animation strip blob'));
	cells.forEach(({ col, row }, i) => {
		context.drawImage(sheet, col * frameWidth, row * frameHeight, frameWidth, frameHeight, i * frameWidth, 0, frameWidth, frameHeight);
	});
	return new Promise((resolve, reject) =>
		canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('Failed to create animation strip blob'))), 'image/png')
	);
}

export async function cutAnimationStrip(
	imageUrl: string,
	frameWidth: number,
	frameHeight: number,
	startCol: number,
	startRow: number,
	endCol: number,
	endRow: number
): Promise<Blob> {
	return cutStrip(await loadImage(imageUrl), frameWidth, frameHeight, { startCol, startRow, endCol, endRow });
}

/**
 * Cuts every run from one decode of the sheet and writes each strip in turn; the keys come back in
 * run order. Any failure stops the whole batch, so nothing is added for a partly written set.
 */
export async function writeRunStrips(
	imageUrl: string,
	frameWidth: number,
	frameHeight: number,
	runs: readonly Run[],
	write: (strip: Blob) => Promise<string>
): Promise<string[]> {
	const sheet = await loadImage(imageUrl);
	const keys: string[] = [];
	for (const run of runs) {
		const key = await write(await cutStrip(sheet, frameWidth, frameHeight, run));
		if (!key) throw new Error('Failed to save animation strip.');
		keys.push(key);
	}
	return keys;
}
