// Work that can wait (reading the projects folder, copying the example project on a first start)
// starts once the page's next frame is on screen, so it never competes with that frame for the
// page's one thread.

export interface FrameHost {
	requestAnimationFrame(callback: () => void): unknown;
	setTimeout(callback: () => void, ms: number): unknown;
	readonly document: Pick<Document, 'visibilityState' | 'addEventListener' | 'removeEventListener'>;
}

/**
 * Resolves once the next frame is on screen: the browser begins a frame only after it has shown
 * the one before, and a timer set from that frame's callback runs after its paint. A hidden page
 * paints no frames, so there it resolves at once, also when the page is hidden while it waits.
 */
export function afterNextPaint(host: FrameHost = window): Promise<void> {
	return new Promise((resolve) => {
		const { document } = host;
		if (document.visibilityState === 'hidden') return resolve();
		const done = () => {
			document.removeEventListener('visibilitychange', onVisibility);
			resolve();
		};
		const onVisibility = () => {
			if (document.visibilityState === 'hidden') done();
		};
		document.addEventListener('visibilitychange', onVisibility);
		host.requestAnimationFrame(() => host.requestAnimationFrame(() => host.setTimeout(done, 0)));
	});
}
