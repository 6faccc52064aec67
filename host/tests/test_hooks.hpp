#pragma once
#include <nlohmann/json.hpp>

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace qm::test {

// Writes one report line on standard output.
void emit(const nlohmann::json& message);

// Injects the page probe into `view` and lets standard input drive `window`; call before its page loads.
void attach_test_hooks(GtkWindow* window, WebKitWebView* view);

}  // namespace qm::test
