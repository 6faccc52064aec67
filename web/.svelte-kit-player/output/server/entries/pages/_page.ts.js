import "@sveltejs/kit";
const PUBLIC_STANDALONE_GAME_CONTAINER = "TRUE";
const isStandaloneGameContainer = PUBLIC_STANDALONE_GAME_CONTAINER === "TRUE";
const prerender = isStandaloneGameContainer;
function load() {
}
export {
  load,
  prerender
};
