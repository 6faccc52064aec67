#pragma once
// Closing window "main" first lets the page finish what it still has to write (its autosave):
// the close asks the page's `__qmBeforeClose` and destroys the window once that settles or after
// five seconds, whichever comes first.

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace qm {

void finish_page_before_close(GtkWindow* window, WebKitWebView* view);

}  // namespace qm
