// Presence test for the desktop host: it defines these before any page script runs.
export function isDesktopHost(): boolean {
	const g = globalThis as { __QM_HOST__?: unknown; __QM_BRIDGE__?: unknown };
	return g.__QM_HOST__ === true || g.__QM_BRIDGE__ !== undefined;
}
