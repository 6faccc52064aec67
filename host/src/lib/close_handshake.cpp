/*
 * Delays the closing of a window until its page has finished or a time limit runs out. on_delete
 * starts the page call and the timer, and each owns a shared reference to one Closing. Whichever
 * ends first calls close_now, which stops the other and destroys the window.
 */
#include "close_handshake.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

namespace qm {
namespace {

constexpr guint kCloseLimitMs = 5000;
// A page without the function, or with nothing pending, answers at once.
constexpr const char* kAskPage = "const finish = window.__qmBeforeClose; if (typeof finish === 'function') await finish();";
constexpr const char* kClosingKey = "qm-closing";

// One close in progress; the page's answer and the time limit each hold it until they are done.
struct Closing {
    GtkWidget* window;
    GCancellable* cancel = g_cancellable_new();
    guint limit = 0;
    bool closed = false;

    // The reference keeps the pointer valid even if the window is destroyed elsewhere while the
    // page is still working.
    explicit Closing(GtkWidget* w) : window(GTK_WIDGET(g_object_ref(w))) {}
    ~Closing() {
        g_object_unref(cancel);
        g_object_unref(window);
    }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;

    void close_now() {
        // Cancelling makes the page call finish with an error, and on_answer then comes here a
        // second time.
        if (closed) return;
        closed = true;
        if (limit != 0) g_source_remove(std::exchange(limit, 0));
        g_cancellable_cancel(cancel);
        gtk_widget_destroy(window);
    }
};

using SharedClosing = std::shared_ptr<Closing>;

void on_answer(GObject* view, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<SharedClosing> closing(static_cast<SharedClosing*>(data));
    GError* error = nullptr;
    // A failed or cancelled call closes all the same: the page cannot be waited for.
    if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error))
        g_object_unref(value);
    g_clear_error(&error);
    (*closing)->close_now();
}

gboolean on_limit(gpointer data) {
    Closing& closing = **static_cast<SharedClosing*>(data);
    // Cleared first so that close_now does not remove the timer that is running; G_SOURCE_REMOVE
    // does that.
    closing.limit = 0;
    closing.close_now();
    return G_SOURCE_REMOVE;
}

gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer view) {
    // A second click on close while the first is pending is swallowed and asks the page nothing.
    if (g_object_get_data(G_OBJECT(window), kClosingKey)) return TRUE;
    g_object_set_data(G_OBJECT(window), kClosingKey, GINT_TO_POINTER(1));
    auto closing = std::make_shared<Closing>(window);
    closing->limit = g_timeout_add_full(G_PRIORITY_DEFAULT, kCloseLimitMs, on_limit, new SharedClosing(closing),
                                        [](gpointer data) { delete static_cast<SharedClosing*>(data); });
    webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), kAskPage, -1, nullptr, nullptr, nullptr,
                                                   closing->cancel, on_answer, new SharedClosing(closing));
    // TRUE stops GTK's default handling, which would destroy the window at once.
    return TRUE;
}

}  // namespace

void finish_page_before_close(GtkWindow* window, WebKitWebView* view) {
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), view);
}

}  // namespace qm
