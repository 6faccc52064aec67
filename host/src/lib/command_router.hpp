#pragma once
// Routes page commands to host services after the permission check.
#include "capability.hpp"
#include "command_args.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _WebKitWebView WebKitWebView;

namespace qm {

struct CommandRequest {
    WebKitWebView* view = nullptr;  // the calling page's webview
    std::string name;
    nlohmann::json args = nlohmann::json::object();  // JSON calls
    std::vector<uint8_t> body;                       // raw calls
    std::map<std::string, std::string> headers;      // raw calls, lower-case names
    bool raw = false;

    CommandArgs arguments() const { return CommandArgs(name, args); }
};

struct CommandResult {
    bool ok = true;
    nlohmann::json value;
    std::optional<std::vector<uint8_t>> bytes;
    std::string error;

    static CommandResult json(nlohmann::json v) { return {true, std::move(v), std::nullopt, {}}; }
    static CommandResult data(std::vector<uint8_t> b) { return {true, nullptr, std::move(b), {}}; }
    static CommandResult failure(std::string text) { return {false, nullptr, std::nullopt, std::move(text)}; }
};

// Must be called exactly once, on the main thread.
using Reply = std::function<void(CommandResult)>;
using Handler = std::function<void(CommandRequest&&, Reply)>;
// The application's own commands; false when it does not know the name.
using AppCommandHandler = std::function<bool(CommandRequest&, Reply&)>;

class CommandRouter {
public:
    explicit CommandRouter(const WindowCapability& capability) : capability_(capability) {}

    void add_service(const std::string& service);
    void add(const std::string& service, const std::string& command, Handler handler);
    void set_app_handler(AppCommandHandler handler) { app_handler_ = std::move(handler); }

    // Answers every call exactly once: arguments that are not a JSON object and anything a handler
    // throws (an ArgumentError names the command and the field) become rejections.
    void dispatch(const std::string& window_label, bool local_origin, CommandRequest&& request, Reply reply) const;

private:
    const WindowCapability& capability_;
    std::set<std::string> services_;
    std::map<std::string, Handler> handlers_;
    AppCommandHandler app_handler_;
};

}  // namespace qm
