// The test hooks of a host window: the page reports what it observes on standard output (one JSON
// object a line) and the window takes commands on standard input. Built only with the tests.
#include "test_hooks.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

namespace qm::test {

// dump() escapes line breaks inside strings, so a report stays on one line. The flush matters
// because standard output is block-buffered when it is a pipe, and a reader waiting for the report
// would otherwise not get it yet.
void emit(const nlohmann::json& message) {
    std::printf("%s\n", message.dump().c_str());
    std::fflush(stdout);
}

namespace {

// Runs before the page's own scripts, so the listener also catches early policy violations. Once
// the DOM is parsed it adds an inline script, whose flag tells whether the page's policy let it
// run. It then looks every 20 ms for an element with data-testid, and after 15 s reports with
// mounted as null. Two animation frames pass before the time is taken, so that a frame has been
// drawn by then. On a new profile runs is {local: 1, indexed: 1}, and after a restart both are 2.
constexpr const char* kProbe = R"JS((() => {
  const report = (m) => window.webkit.messageHandlers.qmTest.postMessage(JSON.stringify(m));
  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => {
    violations.push({ directive: e.effectiveDirective, sample: e.sample, source: e.sourceFile });
  });
  // Counts page loads in both local storage and IndexedDB, which must survive a restart.
  const countRuns = async () => {
    const local = Number(localStorage.getItem('qm-test-runs') ?? 0) + 1;
    localStorage.setItem('qm-test-runs', String(local));
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('qm-test', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kv');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const request = (r) => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
    const indexed = ((await request(db.transaction('kv').objectStore('kv').get('runs'))) ?? 0) + 1;
    await request(db.transaction('kv', 'readwrite').objectStore('kv').put(indexed, 'runs'));
    db.close();
    return { local, indexed };
  };
  const probe = () => {
    const inline = document.createElement('script');
    inline.textContent = 'window.__qmUnhashedInlineRan = true;';
    document.body.appendChild(inline);
    const started = performance.now();
    const wait = () => {
      const mounted = document.querySelector('[data-testid]');
      if (!mounted && performance.now() - started < 15000) return setTimeout(wait, 20);
      requestAnimationFrame(() => requestAnimationFrame(async () => report({
        kind: 'page',
        url: location.href,
        mounted: mounted ? mounted.getAttribute('data-testid') : null,
        hostFlag: window.__QM_HOST__ === true,
        unhashedInlineRan: window.__qmUnhashedInlineRan === true,
        violations,
        firstPaintMs: performance.now(),
        storageApi: typeof navigator.storage?.getDirectory === 'function',
        runs: await countRuns()
      })));
    };
    wait();
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', probe);
  else probe();
})();)JS";

// The probe posts JSON text, which is parsed here and written out again as one report line.
// Parsing is told not to throw, because an exception must not travel through the C code that calls
// this handler.
void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    g_autofree gchar* text = jsc_value_to_string(value);
    emit(nlohmann::json::parse(text, nullptr, false));
}

// What on_stdin needs to act on a command. The pointers are borrowed, with no reference taken; the
// struct itself belongs to the watch on standard input, which deletes it.
struct Target {
    GtkWindow* window;
    WebKitWebView* view;
};

// Runs `body` as an async function in the page and reports its JSON result.
void evaluate(WebKitWebView* view, int id, const std::string& body) {
    // The id travels inside the user-data pointer itself, so there is nothing to allocate or free.
    // It comes back in the report because several evaluations may be running and can finish in a
    // different order. The lambda captures nothing, as it must to become a C callback.
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            const int id = GPOINTER_TO_INT(data);
            g_autoptr(GError) error = nullptr;
            g_autoptr(JSCValue) value =
                webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
            // A null value means that the body threw, its promise was rejected or the call itself
            // failed; error is set then.
            if (!value) {
                emit({{"kind", "eval"}, {"id", id}, {"ok", false}, {"error", error->message}});
                return;
            }
            // undefined has no JSON form, so a body that returns nothing is reported as ok with a
            // null value.
            g_autofree gchar* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
            emit({{"kind", "eval"}, {"id", id}, {"ok", true},
                  {"value", json ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json()}});
        },
        GINT_TO_POINTER(id));
}

// Answers the file chooser as a user would: accept `path`, or cancel when it is null. The dialog
// may not be up yet, and the chooser ignores an accept while it is still loading its folder, so
// this keeps answering the same dialog until it is gone.
struct DialogAnswer {
    // A string to accept with, or null to cancel.
    nlohmann::json path;
    // At one tick every 50 ms this gives up after about 10 seconds.
    int ticks_left = 200;
    // The dialog being answered, null until one has appeared. It may have been destroyed since the
    // last tick, so it is looked up among the live windows by address before it is used.
    GtkWidget* dialog = nullptr;
};

// With null this takes the first file chooser it meets, otherwise just the wanted one if it is
// still there. The list is ours to free but the widgets in it are not, so the result is borrowed.
GtkWidget* find_file_chooser(GtkWidget* wanted) {
    GtkWidget* found = nullptr;
    g_autoptr(GList) windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !found; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && (!wanted || w->data == wanted)) found = GTK_WIDGET(w->data);
    return found;
}

gboolean answer_tick(gpointer data) {
    auto* answer = static_cast<DialogAnswer*>(data);
    // The count drops before the test, so from 200 there are 199 ticks that do work and the 200th
    // ends the timer.
    if (--answer->ticks_left == 0) return G_SOURCE_REMOVE;
    GtkWidget* dialog = find_file_chooser(answer->dialog);
    // No dialog means two things: if one was answered before, it has closed and the work is done;
    // if not, it has yet to appear and the timer goes on.
    if (!dialog) return answer->dialog ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    // Done once, when the dialog is first seen, because setting the folder again on each tick
    // could restart the loading that makes the chooser ignore an accept. For "/tmp/a/story.json"
    // the folder is "/tmp/a" and the name "story.json".
    if (!answer->dialog && answer->path.is_string()) {
        const std::string p = answer->path.get<std::string>();
        g_autofree gchar* dir = g_path_get_dirname(p.c_str());
        g_autofree gchar* base = g_path_get_basename(p.c_str());
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), dir);
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), base);
    }
    // Stored before the response, which may destroy the dialog at once. The next tick then finds
    // it gone and stops.
    answer->dialog = dialog;
    gtk_dialog_response(GTK_DIALOG(dialog), answer->path.is_string() ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    return G_SOURCE_CONTINUE;
}

void answer_dialog_soon(const nlohmann::json& path) {
    // The timer owns the DialogAnswer and deletes it when the source is removed, whichever return
    // in answer_tick ended it.
    g_timeout_add_full(G_PRIORITY_DEFAULT, 50, answer_tick, new DialogAnswer{path},
                       [](gpointer data) { delete static_cast<DialogAnswer*>(data); });
}

// One command a line: "close", {"eval": <id>, "js": <async function body>} or {"dialog": <path|null>}.
gboolean on_stdin(GIOChannel* channel, GIOCondition, gpointer data) {
    auto* target = static_cast<Target*>(data);
    g_autofree gchar* line = nullptr;
    // End of input or a read error removes the watch, which also deletes the Target. The window
    // itself stays open.
    if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) return G_SOURCE_REMOVE;
    // g_strstrip works in place and returns the same pointer, so `line` is still the one to free.
    const std::string command = g_strstrip(line);
    if (command == "close") {
        gtk_window_close(target->window);
    } else if (const auto request = nlohmann::json::parse(command, nullptr, false); request.is_object()) {
        // The key's presence decides, not its value, since {"dialog": null} is the command to
        // cancel. A line that is not a JSON object never gets here and is ignored.
        if (request.contains("dialog")) answer_dialog_soon(request["dialog"]);
        else evaluate(target->view, request.value("eval", 0), request.value("js", ""));
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void attach_test_hooks(GtkWindow* window, WebKitWebView* view) {
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    // Connected before the handler is registered, so that no message can arrive without a
    // listener.
    g_signal_connect(content, "script-message-received::qmTest", G_CALLBACK(on_message), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "qmTest");
    g_autoptr(WebKitUserScript) probe = webkit_user_script_new(kProbe, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, probe);

    // The watch holds its own reference to the channel, so dropping this one on return does not
    // end it.
    g_autoptr(GIOChannel) input = g_io_channel_unix_new(0);
    g_io_add_watch_full(input, G_PRIORITY_DEFAULT, G_IO_IN, on_stdin, new Target{window, view},
                        [](gpointer data) { delete static_cast<Target*>(data); });
    // Sent last, so a reader that sees this line knows that the probe and the command input are in
    // place.
    emit({{"kind", "window"}, {"title", gtk_window_get_title(window)}});
}

}  // namespace qm::test
