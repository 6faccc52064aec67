/*
 * Takes a named command, checks it and passes it to the handler registered for it. Names without
 * "plugin:" go to the application's handler; the others pass the permission check, then the
 * service and handler lookups, and each failed step answers with its own error. Services and
 * handlers are registered before calls arrive, as dispatch only reads the tables.
 */
#include "command_router.hpp"

#include <memory>

namespace qm {

void CommandRouter::add_service(const std::string& service) { services_.insert(service); }

void CommandRouter::add(const std::string& service, const std::string& command, Handler handler) {
    services_.insert(service);
    handlers_["plugin:" + service + "|" + command] = std::move(handler);
}

void CommandRouter::dispatch(const std::string& window_label, bool local_origin, CommandRequest&& request,
                             Reply reply) const {
    // Copied because the request is moved into the handler while the name is still needed.
    const std::string name = request.name;
    if (!name.starts_with("plugin:")) {
        if (app_handler_ && app_handler_(request, reply)) return;
        reply(CommandResult::failure("Command " + name + " not found"));
        return;
    }
    if (!capability_.allows(name, window_label, local_origin)) {
        reply(CommandResult::failure("Command " + name + " not allowed by ACL"));
        return;
    }
    const size_t bar = name.find('|');
    // In "plugin:fs|read" the bar is at 9, so two characters from position 7 give "fs"; without a
    // bar the rest of the name is taken.
    const std::string service = name.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
    if (!services_.contains(service)) {
        reply(CommandResult::failure("plugin " + service + " not found"));
        return;
    }
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) {
        // Granted for completeness, but nothing in the editor calls it.
        reply(CommandResult::failure("Command " + name + " is not implemented by this host"));
        return;
    }
    if (!request.raw && !request.args.is_object()) {
        reply(CommandResult::failure(name + ": the arguments must be a JSON object"));
        return;
    }
    // Shared by all copies of `once`: a handler that answers and then throws has its second answer
    // dropped.
    auto answered = std::make_shared<bool>(false);
    Reply once = [reply = std::move(reply), answered](CommandResult result) {
        if (*answered) return;
        *answered = true;
        reply(std::move(result));
    };
    try {
        it->second(std::move(request), once);
    } catch (const std::exception& e) {
        once(CommandResult::failure(e.what()));
    }
}

}  // namespace qm
