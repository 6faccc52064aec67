// What the player's games register in place of the editor's rex plugins: nothing, as an exported
// story loads no action plugins to use them.
export const gamePlugins = {};
