// Subscriptions of the page to host events.
#include "host_services.hpp"

namespace qm {

void register_event_service(CommandRouter& router, HostServices& s) {
    router.add("event", "listen", [&s](CommandRequest&& r, Reply reply) {
        run_here([&] {
            const std::string event = string_arg(r.args, "event");
            const auto handler = r.args.find("handler");
            if (handler == r.args.end() || !handler->is_number_unsigned()) throw ArgumentError("missing or invalid argument handler");
            return CommandResult::json(s.events.listen(r.view, event, handler->get<uint32_t>()));
        }, reply);
    });
    router.add("event", "unlisten", [&s](CommandRequest&& r, Reply reply) {
        run_here([&] {
            const auto id = r.args.find("eventId");
            if (id == r.args.end() || !id->is_number_unsigned()) throw ArgumentError("missing or invalid argument eventId");
            s.events.unlisten(r.view, string_arg(r.args, "event"), id->get<uint32_t>());
            return CommandResult::json(nullptr);
        }, reply);
    });
    router.add("event", "emit", [&s](CommandRequest&& r, Reply reply) {
        run_here([&] {
            s.events.emit(string_arg(r.args, "event"), r.args.value("payload", nlohmann::json()));
            return CommandResult::json(nullptr);
        }, reply);
    });
}

void register_app_commands(CommandRouter& router, HostServices& s) {
    router.set_app_handler([&s](CommandRequest& r, Reply& reply) {
        if (r.name != "take_pending_qmpack_paths") return false;
        reply(CommandResult::json(s.pending.take()));
        return true;
    });
}

}  // namespace qm
