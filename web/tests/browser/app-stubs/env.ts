// Test pages only: a deployment with no settings.
export const env: Record<string, string | undefined> = {};
