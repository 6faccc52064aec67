#pragma once
// The page -> host command bridge: the injected script posts each call to a path of the page's own
// scheme, so arguments and results of any size travel as bytes, not as JSON arrays of numbers.
#include "command_router.hpp"

#include <string>
#include <string_view>

typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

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

private:
    const CommandRouter& router_;
    std::string token_;
};

}  // namespace qm
