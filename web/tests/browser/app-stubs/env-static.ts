// Test pages only: the editor build's static settings.
export const PUBLIC_STANDALONE_GAME_CONTAINER = '';
