import { e as escape_html } from "../../../chunks/escaping.js";
import "clsx";
function isDesktopHost() {
  const g = globalThis;
  return g.__QM_HOST__ === true || g.__QM_BRIDGE__ !== void 0;
}
function _page($$renderer, $$props) {
  $$renderer.component(($$renderer2) => {
    $$renderer2.push(`<main class="flex h-full flex-col items-center justify-center gap-2" data-testid="editor-home"><h1 class="text-2xl font-semibold">QM Maker</h1> <p class="opacity-70">${escape_html(isDesktopHost() ? "Desktop editor" : "Browser editor")}</p></main>`);
  });
}
export {
  _page as default
};
