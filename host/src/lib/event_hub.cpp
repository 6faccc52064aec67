/*
 * Keeps a list of page listeners for each webview and delivers events to them as script calls.
 * emit copies the event and payload into a job for the main context, where emit_on_main walks
 * listeners_ and call_page reaches the page. The map has no lock, so code that changes it must run
 * on the main thread too.
 */
#include "event_hub.hpp"

#include "main_context.hpp"

#include <webkit2/webkit2.h>

#include <algorithm>

namespace qm {

uint32_t EventHub::listen(WebKitWebView* view, const std::string& event, uint32_t handler) {
    const uint32_t id = next_id_++;
    listeners_[view].push_back({id, event, handler});
    return id;
}

void EventHub::unlisten(WebKitWebView* view, const std::string& event, uint32_t id) {
    auto it = listeners_.find(view);
    if (it == listeners_.end()) return;
    std::erase_if(it->second, [&](const Listener& l) { return l.id == id && l.event == event; });
}

void EventHub::forget(WebKitWebView* view) { listeners_.erase(view); }

void EventHub::call_page(WebKitWebView* view, uint32_t handler, const nlohmann::json& message) {
    // The message travels as an argument, never as script text.
    GVariantBuilder args;
    g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
    // The dictionary keys become the names `handler` and `message` that the script body uses.
    g_variant_builder_add(&args, "{sv}", "handler", g_variant_new_double(handler));
    // Invalid UTF-8 is replaced instead of making dump throw, and a GVariant string has to be
    // valid UTF-8.
    const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    g_variant_builder_add(&args, "{sv}", "message", g_variant_new_string(text.c_str()));
    webkit_web_view_call_async_javascript_function(
        view, "const b = window.__QM_BRIDGE__; if (b) b.__dispatch(handler, JSON.parse(message));", -1,
        g_variant_builder_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
}

void EventHub::emit(const std::string& event, const nlohmann::json& payload) {
    // The job holds `this`, so the hub must outlive queued jobs.
    run_on_main([this, event, payload] { emit_on_main(event, payload); });
}

void EventHub::emit_on_main(const std::string& event, const nlohmann::json& payload) {
    for (const auto& [view, listeners] : listeners_)
        for (const Listener& l : listeners)
            if (l.event == event) call_page(view, l.handler, {{"event", event}, {"id", l.id}, {"payload", payload}});
}

}  // namespace qm
