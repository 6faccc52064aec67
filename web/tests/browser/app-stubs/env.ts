// Test pages only: the deployment settings a test sets on `window.qmPublicEnv` before the page's script runs.
export const env: Record<string, string | undefined> = (globalThis as { qmPublicEnv?: Record<string, string> }).qmPublicEnv ?? {};
