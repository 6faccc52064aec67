#pragma once
// The page -> host command bridge: the injected script posts each call to a path of the page's own
// scheme, so arguments and results of any size travel as bytes, not as JSON arrays of numbers.
#include "command_router.hpp"

#include <string>
#include <string_view>

typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebView WebKitWebView;

namespace qm {

inline constexpr std::string_view kBridgePath = "/__qm_ipc__/";
inline constexpr std::string_view kBridgeTokenHeader = "X-Qm-Bridge";

class Bridge {
public:
    explicit Bridge(const CommandRouter& router);

    // Only the script injected into the page origin's top frame knows it, so nothing else can call.
    const std::string& token() const { return token_; }
    // The bridge object the page sees, with the token sealed inside.
    std::string page_script() const;
    void handle(WebKitURISchemeRequest* request) const;
    // The second way in, for answers that are text: a script message whose reply is a string. The
    // scheme hands a body to the page in small pieces; a reply crosses in one.
    void attach_text_channel(WebKitUserContentManager* manager, WebKitWebView* view) const;

private:
    const CommandRouter& router_;
    std::string token_;
};

}  // namespace qm
