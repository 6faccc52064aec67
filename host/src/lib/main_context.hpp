#pragma once
// Work off the main thread, answered on it: the one way the host's services and schemes leave
// the main loop and come back.
#include <functional>
#include <memory>
#include <optional>

namespace qm {

namespace detail {
void run_on_worker(std::function<void()> work, std::function<void()> reply);
}

// Runs `work` on GLib's worker pool, then `reply` with its result on the caller's main context.
// `work` answers its own failures: an exception must not leave it.
template <typename Result>
void run_on_worker(std::function<Result()> work, std::function<void(Result)> reply) {
    auto result = std::make_shared<std::optional<Result>>();
    detail::run_on_worker([work = std::move(work), result] { result->emplace(work()); },
                          [reply = std::move(reply), result] { reply(std::move(**result)); });
}

// Runs `job` on the default main context; callable from any thread.
void run_on_main(std::function<void()> job);

}  // namespace qm
