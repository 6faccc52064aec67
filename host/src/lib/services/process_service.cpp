// Exit and restart of the process, carried out by the event loop's owner.
#include "host_services.hpp"

namespace qm {

void register_process_service(CommandRouter& router, HostServices& s) {
    router.add("process", "exit", [&s](CommandRequest&& r, Reply reply) {
        const int code = r.arguments().integer("code", 0);
        reply(CommandResult::json(nullptr));
        s.exit(code);
    });
    router.add("process", "restart", [&s](CommandRequest&&, Reply reply) {
        // A program file that is gone is reported here, while the page can still hear it.
        s.restart();
        reply(CommandResult::json(nullptr));
    });
}

}  // namespace qm
