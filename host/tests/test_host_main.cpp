// The host with test hooks (see test_hooks.hpp). Built only with the tests.
#include "run.hpp"
#include "test_hooks.hpp"

#include <algorithm>
#include <cstring>

int main(int argc, char** argv) {
    // WebKitWebDriver starts its browser with the arguments a test asks for; this one lets it drive the window.
    const bool automation = std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--automation") == 0; });
    const int code = qm::run(argc, argv, {.window_created = qm::test::attach_test_hooks, .allow_automation = automation});
    qm::test::emit({{"kind", "exit"}, {"code", code}});
    return code;
}
