// The page side of the desktop host's command bridge. The host injects `__QM_BRIDGE__` into the
// page origin's top frame before any page script runs; in a plain browser it is absent.

export interface HostEvent<T> {
	event: string;
	id: number;
	payload: T;
}

interface QmBridge {
	invoke(cmd: string, args?: unknown, options?: { headers?: Record<string, string>; text?: boolean }): Promise<unknown>;
	invokeText(cmd: string, args?: unknown): Promise<unknown>;
	invokeBytes(cmd: string, args?: unknown): Promise<Uint8Array>;
	transformCallback(fn: (message: unknown) => void, once?: boolean): number;
	unregisterCallback(id: number): void;
	convertFileSrc(path: string, protocol?: string): string;
}

type HostGlobals = { __QM_HOST__?: boolean; __QM_BRIDGE__?: QmBridge };

function globals(): HostGlobals {
	return globalThis as HostGlobals;
}

export function isDesktopHost(): boolean {
	const g = globals();
	return g.__QM_HOST__ === true || g.__QM_BRIDGE__ !== undefined;
}

function bridge(): QmBridge {
	const b = globals().__QM_BRIDGE__;
	if (!b) throw new Error('This needs the QM Maker desktop app.');
	return b;
}

/** Calls a host command with JSON arguments; rejects with the host's error text. */
export async function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
	return (await bridge().invoke(cmd, args)) as T;
}

/**
 * Calls a host command whose answer is text and gets it whole as a string, which is far faster for a
 * large file than bytes; null when the answer's bytes are not UTF-8.
 */
export async function invokeText(cmd: string, args: Record<string, unknown> = {}): Promise<string | null> {
	return (await bridge().invokeText(cmd, args)) as string | null;
}

/** Calls a host command whose answer is bytes, by the faster of the bridge's two channels. */
export async function invokeBytes(cmd: string, args: Record<string, unknown> = {}): Promise<Uint8Array> {
	return bridge().invokeBytes(cmd, args);
}

/** Calls a host command with a raw body (bytes, or text sent as UTF-8) and named headers. */
export async function invokeWithBody<T>(cmd: string, body: Uint8Array | string, headers: Record<string, string>): Promise<T> {
	return (await bridge().invoke(cmd, body, { headers, text: typeof body === 'string' })) as T;
}

/** Subscribes to a host event for the life of this page; resolves with the function that ends it. */
export async function listen<T>(event: string, handler: (event: HostEvent<T>) => void): Promise<() => Promise<void>> {
	const b = bridge();
	const callback = b.transformCallback((message) => handler(message as HostEvent<T>));
	const eventId = await invoke<number>('plugin:event|listen', { event, target: { kind: 'Any' }, handler: callback });
	return async () => {
		b.unregisterCallback(callback);
		await invoke('plugin:event|unlisten', { event, eventId });
	};
}

/** A page function the host may call while one command runs; `close` forgets it. */
export function hostCallback(fn: (message: unknown) => void): { id: number; close: () => void } {
	const b = bridge();
	const id = b.transformCallback(fn);
	return { id, close: () => b.unregisterCallback(id) };
}

/** A URL under which the webview can load a local file. */
export function convertFileSrc(path: string): string {
	return bridge().convertFileSrc(path, 'asset');
}
