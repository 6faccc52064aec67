/*
 * Runs a table of addresses through judge_navigation with the application's origin and checks
 * which may load in the window, which go to an outside program and which are refused. The answer
 * depends on the address, on whether a new window is wanted and on whether the user clicked.
 */
#include "navigation_policy.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(NavigationPolicy, TheWindowShowsOnlyTheApplication) {
    struct Case {
        const char* uri;
        bool new_window;
        bool clicked;
        Navigation expected;
    };
    const Case cases[] = {
        {"qm://localhost/editor", false, false, Navigation::Allow},
        {"qm://localhost/", false, true, Navigation::Allow},
        {"qm://localhost/editor", true, true, Navigation::Refuse},
        {"qm://localhost@example.com/", false, true, Navigation::Refuse},
        {"qm://localhost:8080/", false, true, Navigation::Refuse},
        {"qm://other/", false, false, Navigation::Refuse},
        {"https://example.com/page", false, true, Navigation::OpenOutside},
        {"http://127.0.0.1:9/x", true, true, Navigation::OpenOutside},
        {"https://example.com/page", false, false, Navigation::Refuse},
        {"https://example.com/page", true, false, Navigation::Refuse},
        {"asset://localhost/%2Fetc%2Fpasswd", false, true, Navigation::Refuse},
        {"data:text/html,<script>1</script>", false, true, Navigation::Refuse},
        {"blob:qm://localhost/1234", false, true, Navigation::Refuse},
        {"file:///etc/passwd", false, true, Navigation::Refuse},
        {"mailto:someone@example.com", false, true, Navigation::Refuse},
        {"about:blank", true, true, Navigation::Refuse},
        {"", false, true, Navigation::Refuse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judge_navigation(c.uri, "qm://localhost", c.new_window, c.clicked), c.expected) << c.uri;
}

}  // namespace
}  // namespace qm
