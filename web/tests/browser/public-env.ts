// Test pages only: the build-time settings of an editor build, and the deployment settings a test
// sets on `window.qmPublicEnv` before the page's script runs.
export const PUBLIC_STANDALONE_GAME_CONTAINER = 'FALSE';
export const env: Record<string, string | undefined> = (globalThis as { qmPublicEnv?: Record<string, string> }).qmPublicEnv ?? {};
