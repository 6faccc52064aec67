#pragma once
// Host -> page events. Listeners belong to one page load of one webview.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef struct _WebKitWebView WebKitWebView;

namespace qm {

class EventHub {
public:
    uint32_t listen(WebKitWebView* view, const std::string& event, uint32_t handler);
    void unlisten(WebKitWebView* view, const std::string& event, uint32_t id);
    void forget(WebKitWebView* view);
    // Delivers {event, id, payload} to every listener of `event`; safe from any thread.
    void emit(const std::string& event, const nlohmann::json& payload);
    // Calls the page callback `handler` with `message`; main thread only.
    static void call_page(WebKitWebView* view, uint32_t handler, const nlohmann::json& message);

private:
    struct Listener {
        uint32_t id;
        std::string event;
        uint32_t handler;
    };
    void emit_on_main(const std::string& event, const nlohmann::json& payload);

    uint32_t next_id_ = 1;
    std::map<WebKitWebView*, std::vector<Listener>> listeners_;
};

}  // namespace qm
