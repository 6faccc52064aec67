// Subscriptions of the page to host events.
#include "host_services.hpp"

namespace qm {

// Links the page to the host's events. Listening and unlistening pass on the requesting view with
// the event name, while emitting passes only the name and payload. The one command outside these
// groups goes through the router's app handler instead.
void register_event_service(CommandRouter& router, HostServices& s) {
    router.add("event", "listen", [&s](CommandRequest&& r, Reply reply) {
        const CommandArgs args = r.arguments();
        reply(CommandResult::json(s.events.listen(r.view, args.text("event"), args.id("handler"))));
    });
    router.add("event", "unlisten", [&s](CommandRequest&& r, Reply reply) {
        const CommandArgs args = r.arguments();
        s.events.unlisten(r.view, args.text("event"), args.id("eventId"));
        reply(CommandResult::json(nullptr));
    });
    router.add("event", "emit", [&s](CommandRequest&& r, Reply reply) {
        const CommandArgs args = r.arguments();
        s.events.emit(args.text("event"), args.any("payload"));
        reply(CommandResult::json(nullptr));
    });
}

void register_app_commands(CommandRouter& router, HostServices& s) {
    router.set_app_handler([&s](CommandRequest& r, Reply& reply) {
        // Returning false leaves the command unclaimed, so the name is tested before the reply is
        // used.
        if (r.name != "take_pending_qmpack_paths") return false;
        reply(CommandResult::json(s.pending.take()));
        return true;
    });
}

}  // namespace qm
