// Draw order: terrain below everything, actors and map objects by their feet, markers on top.

export const MARKER_DEPTH = 1_000_000;
export const STAMP_PREVIEW_DEPTH = 100;

/** An actor sorts by the bottom of its sprite; a broken value sorts at 0. */
export function actorDepth(centreY: number, displayHeight: number): number {
	const bottom = centreY + displayHeight / 2;
	return Number.isFinite(bottom) ? bottom : 0;
}

/** A map object sorts by its bottom, raised by `depthOrigin` percent of its height. */
export function mapObjectDepth(centreY: number, displayHeight: number, depthOrigin?: number): number {
	return centreY + displayHeight / 2 - ((depthOrigin ?? 0) / 100) * displayHeight;
}
