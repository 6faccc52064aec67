import "clsx";
function StandaloneGamePage($$renderer) {
  $$renderer.push(`<main class="flex h-full items-center justify-center" data-testid="player-home"><div id="game"></div></main>`);
}
function _page($$renderer) {
  {
    $$renderer.push("<!--[0-->");
    StandaloneGamePage($$renderer);
  }
  $$renderer.push(`<!--]-->`);
}
export {
  _page as default
};
