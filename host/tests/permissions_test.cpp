/*
 * Pins down what a window may ask of the host. The compiled capability lists the allowed command
 * keys and scopes, CommandRouter consults it before passing a plugin request to a registered
 * handler, and is_shell_openable filters addresses by their form. Error texts are compared word
 * for word, so changing one in the router means changing it here.
 */
#include "capability.hpp"
#include "command_router.hpp"
#include "shell_address.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Capability, CompiledSetGrantsExactlyTheListedKeysToWindowMain) {
    const WindowCapability c = compiled_capability();
    // The per-service counts below add up to this total, so adding or removing a key means
    // updating both.
    EXPECT_EQ(c.allowed_keys.size(), 130u);
    std::map<std::string, int> per_service;
    // The prefix plugin: is 7 characters long. In plugin:fs|read_file the bar is at index 9, so 9
    // - 7 = 2 characters are taken, giving fs.
    for (const auto& key : c.allowed_keys) ++per_service[key.substr(7, key.find('|') - 7)];
    const std::map<std::string, int> expected = {{"app", 7},     {"dialog", 5}, {"event", 4},  {"fs", 29},
                                                 {"image", 5},   {"menu", 22},  {"opener", 1}, {"path", 8},
                                                 {"process", 2}, {"resources", 1}, {"shell", 1}, {"tray", 11},
                                                 {"updater", 4}, {"webview", 4}, {"window", 26}};
    EXPECT_EQ(per_service, expected);
    EXPECT_TRUE(c.allows("plugin:fs|read_file", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|append_write", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|read_piece", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|write_files", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|read_ranges", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|copy_ranges", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|write_zip", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|story_summary", "main", true));
    EXPECT_TRUE(c.allows("plugin:fs|note_story_summary", "main", true));
    EXPECT_FALSE(c.allows("plugin:fs|read_file", "other", true));
    // The label alone is not enough: the same key and window are refused once the last argument is
    // false.
    EXPECT_FALSE(c.allows("plugin:fs|read_file", "main", false));
    EXPECT_EQ(c.scope_of("plugin:opener|open_path"), (std::vector<std::string>{"$HOME/**", "$HOME"}));
    EXPECT_EQ(c.fs_scope, (std::vector<std::string>{"$APPLOCALDATA/**", "$APPLOCALDATA", "$HOME/**", "$HOME"}));
}

TEST(CommandRouter, RefusesWithTheHostTexts) {
    const WindowCapability capability = compiled_capability();
    CommandRouter router(capability);
    int fs_calls = 0;
    router.add("fs", "read_file", [&](CommandRequest&&, Reply reply) {
        ++fs_calls;
        reply(CommandResult::json("read"));
    });
    // The service is registered without commands, so plugin:window|title gets the "not
    // implemented" text, while tray, never registered, gets "not found".
    router.add_service("window");
    // Returning false tells the router that the name is not handled here, which is how
    // open_everything ends in "not found".
    router.set_app_handler([](CommandRequest& r, Reply& reply) {
        if (r.name != "take_pending_qmpack_paths") return false;
        reply(CommandResult::json(nlohmann::json::array()));
        return true;
    });

    struct Case {
        std::string name;
        std::string label;
        bool local;
        bool ok;
        std::string error;
    };
    // The capability is consulted first, so an unlisted key gets the ACL text even when its
    // service exists, as with fs|watch. The app command has no plugin: prefix and is answered for
    // the other label too.
    const Case cases[] = {
        {"plugin:fs|read_file", "main", true, true, ""},
        {"plugin:opener|open_url", "main", true, false, "Command plugin:opener|open_url not allowed by ACL"},
        {"plugin:fs|watch", "main", true, false, "Command plugin:fs|watch not allowed by ACL"},
        {"plugin:fs|read_file", "other", true, false, "Command plugin:fs|read_file not allowed by ACL"},
        {"plugin:fs|read_file", "main", false, false, "Command plugin:fs|read_file not allowed by ACL"},
        {"plugin:tray|new", "main", true, false, "plugin tray not found"},
        {"plugin:window|title", "main", true, false, "Command plugin:window|title is not implemented by this host"},
        {"take_pending_qmpack_paths", "main", true, true, ""},
        {"take_pending_qmpack_paths", "other", true, true, ""},
        {"open_everything", "main", true, false, "Command open_everything not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " from " + c.label);
        std::optional<CommandResult> result;
        CommandRequest request;
        request.name = c.name;
        // The reply must arrive before dispatch returns, since result is a local of this iteration
        // and is checked straight away.
        router.dispatch(c.label, c.local, std::move(request), [&](CommandResult r) { result = r; });
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->error, c.error);
    }
    // Three cases name read_file, but just the one from main with local set may reach the handler;
    // a refusal must not run it.
    EXPECT_EQ(fs_calls, 1);
}

TEST(ShellAddress, OpensOnlyWebMailAndPhoneAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/page", true}, {"http://a.b", true},          {"mailto:someone@example.com", true},
        {"tel:12345", true},               {"https://", false},            {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},    {"ftp://example.com", false},   {" https://example.com", false},
        {"https://x", false},              {"HTTPS://example.com", false}, {"", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(is_shell_openable(address), ok) << address;
}

}  // namespace
}  // namespace qm
