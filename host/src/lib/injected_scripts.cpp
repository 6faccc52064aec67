/*
 * Supplies two scripts that catch clicks on links in a page and pass the address to the host
 * through window.__QM_BRIDGE__. Both cancel the browser's own handling with preventDefault. The
 * first listens on the body and the second on the window, so in a page with both, a click bubbles
 * to the first one first, and the second skips what it has already cancelled.
 */
#include "injected_scripts.hpp"

namespace qm {

// Climbs from the clicked element to the nearest anchor, so a click on an icon inside a link
// counts. Attaching waits for DOMContentLoaded while the page loads, because document.body may not
// exist yet.
std::string_view shell_link_script() {
    return R"JS((() => {
  const attach = () => {
    document.body.addEventListener('click', (event) => {
      let target = event.target;
      while (target != null) {
        if (target.matches && target.matches('a')) {
          const href = target.href;
          if (href !== '' && ['http://', 'https://', 'mailto:', 'tel:'].some((p) => href.startsWith(p)) && target.target === '_blank') {
            const bridge = window.__QM_BRIDGE__;
            if (bridge && typeof bridge.invoke === 'function') bridge.invoke('plugin:shell|open', { path: href }).catch(() => {});
            event.preventDefault();
          }
          break;
        }
        target = target.parentElement;
      }
    });
  };
  if (document.readyState === 'complete' || document.readyState === 'interactive') attach();
  else window.addEventListener('DOMContentLoaded', attach, true);
})();
)JS";
}

// composedPath also finds links inside open shadow roots, which event.target would hide from a
// window listener.
std::string_view opener_link_script() {
    return R"JS((() => {
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.composedPath().find((el) => el instanceof Node && el.nodeName.toUpperCase() === 'A');
    if (!link || !link.href) return;
    if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
    const url = new URL(link.href);
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(url.protocol)) return;
    event.preventDefault();
    const bridge = window.__QM_BRIDGE__;
    if (bridge && typeof bridge.invoke === 'function') bridge.invoke('plugin:opener|open_url', { url: url.toString() }).catch(() => {});
  });
})();
)JS";
}

}  // namespace qm
