import { describe, expect, it } from 'vitest';
import { afterNextPaint, type FrameHost } from './after-paint';

/** A page whose frames and timers run only when the test says so. */
function fakePage(visibility: DocumentVisibilityState) {
	const frames: (() => void)[] = [];
	const timers: (() => void)[] = [];
	const listeners = new Set<() => void>();
	const document = {
		visibilityState: visibility,
		addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
		removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener)
	};
	const host = {
		requestAnimationFrame: (callback: () => void) => frames.push(callback),
		setTimeout: (callback: () => void) => timers.push(callback),
		document
	} as unknown as FrameHost;
	const run = (queue: (() => void)[]) => queue.splice(0).forEach((callback) => callback());
	return {
		host,
		frame: () => run(frames),
		timers: () => run(timers),
		hide() {
			document.visibilityState = 'hidden';
			[...listeners].forEach((listener) => listener());
		},
		listeners
	};
}

async function settled(promise: Promise<void>): Promise<boolean> {
	let done = false;
	void promise.then(() => (done = true));
	await new Promise((resolve) => setTimeout(resolve, 0));
	return done;
}

describe('afterNextPaint', () => {
	it('waits for the frame after the next one and then for the task after it', async () => {
		const page = fakePage('visible');
		const painted = afterNextPaint(page.host);
		page.timers();
		expect(await settled(painted)).toBe(false);
		page.frame();
		page.timers();
		expect(await settled(painted)).toBe(false);
		page.frame();
		expect(await settled(painted)).toBe(false);
		page.timers();
		expect(await settled(painted)).toBe(true);
		expect(page.listeners.size).toBe(0);
	});

	it.each([
		['is hidden from the start', 'hidden', false],
		['is hidden while it waits', 'visible', true]
	] as const)('does not wait for frames when the page %s', async (_case, visibility, hideWhileWaiting) => {
		const page = fakePage(visibility);
		const painted = afterNextPaint(page.host);
		if (hideWhileWaiting) page.hide();
		expect(await settled(painted)).toBe(true);
		expect(page.listeners.size).toBe(0);
	});
});
