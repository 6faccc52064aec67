// The zoom field's text: the editor zoom as a whole percentage, and typed text back to a zoom.

export const zoomPercentText = (zoom: number): string => `${Math.round(zoom * 100)}%`;

const DECIMAL = /^[+-]?(\d+(\.\d*)?|\.\d+)$/;

/** The relative zoom a typed percentage asks for ("150" and "150%" give 1.5); null when it names none. */
export function parseZoomText(text: string): number | null {
	const bare = text.replace('%', '').trim();
	if (!DECIMAL.test(bare)) return null;
	const zoom = Number(bare) / 100;
	return Number.isFinite(zoom) && zoom > 0 ? zoom : null;
}
