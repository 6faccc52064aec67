#pragma once
#include <functional>

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace qm {

struct RunHooks {
    // Called for each window once its webview exists, before its page loads.
    std::function<void(GtkWindow*, WebKitWebView*)> window_created;
    // Lets a WebDriver session take over the window "main". Only the test host sets it.
    bool allow_automation = false;
};

// The whole host: start-up, the window and the event loop. Returns the process exit code.
int run(int argc, char** argv, const RunHooks& hooks = {});

}  // namespace qm
