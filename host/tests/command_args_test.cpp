/*
 * Checks how typed readers take values out of a command's JSON arguments. The first test runs a
 * table of bad inputs and compares the whole error text, including the path to a nested field; the
 * second reads good values and the results given for absent or null fields. Both go through one
 * CommandArgs, from which object and objects yield nested readers that extend the path.
 */
#include "command_args.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using nlohmann::json;

// Only ArgumentError is turned into text; another exception type escapes and fails the test. "no
// error" matches none of the expected messages, so a reader that accepts bad input fails too.
std::string error_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const ArgumentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(CommandArgs, WrongMissingOrNullFieldsNameTheCommandAndTheField) {
    struct Case {
        json args;
        std::function<void(const CommandArgs&)> read;
        std::string error;
    };
    // In nlohmann's brace syntax, a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. 4294967296 is 2^32, too large for a 32-bit int. Paths
    // join names with dots and count list items from 0, so the 2 after "zip" is
    // "f[0].extensions[1]". Arguments that are not an object at all, such as "bare", behave as if
    // the field were missing.
    const Case cases[] = {
        {{{"code", "x"}}, [](const CommandArgs& a) { a.integer("code", 0); },
         R"(plugin:t|c: argument "code" must be a whole number within the int range)"},
        {{{"code", 1.5}}, [](const CommandArgs& a) { a.integer("code", 0); },
         R"(plugin:t|c: argument "code" must be a whole number within the int range)"},
        {{{"code", 4294967296}}, [](const CommandArgs& a) { a.integer("code", 0); },
         R"(plugin:t|c: argument "code" must be a whole number within the int range)"},
        {json::object(), [](const CommandArgs& a) { a.text("path"); }, R"(plugin:t|c: argument "path" is missing)"},
        {{{"path", nullptr}}, [](const CommandArgs& a) { a.text("path"); }, R"(plugin:t|c: argument "path" is missing)"},
        {{{"path", 7}}, [](const CommandArgs& a) { a.text("path"); }, R"(plugin:t|c: argument "path" must be text)"},
        {{{"options", {{"title", 5}}}}, [](const CommandArgs& a) { a.object("options")->optional_text("title"); },
         R"(plugin:t|c: argument "options.title" must be text)"},
        {{{"options", "x"}}, [](const CommandArgs& a) { a.object("options"); },
         R"(plugin:t|c: argument "options" must be an object)"},
        {{{"options", {{"filters", {1}}}}}, [](const CommandArgs& a) { a.object("options")->objects("filters"); },
         R"(plugin:t|c: argument "options.filters[0]" must be an object)"},
        {{{"f", {{{"extensions", {"zip", 2}}}}}}, [](const CommandArgs& a) { a.objects("f")[0].texts("extensions"); },
         R"(plugin:t|c: argument "f[0].extensions[1]" must be text)"},
        {{{"paths", "a"}}, [](const CommandArgs& a) { a.texts("paths"); },
         R"(plugin:t|c: argument "paths" must be a list of texts)"},
        {{{"handler", -1}}, [](const CommandArgs& a) { a.id("handler"); },
         R"(plugin:t|c: argument "handler" must be a whole number from 0 to 4294967295)"},
        {{{"options", {{"recursive", "yes"}}}}, [](const CommandArgs& a) { a.object("options")->flag("recursive"); },
         R"(plugin:t|c: argument "options.recursive" must be true or false)"},
        {json("bare"), [](const CommandArgs& a) { a.text("path"); }, R"(plugin:t|c: argument "path" is missing)"},
    };
    for (const auto& c : cases) {
        // Prints the JSON input with a failure, since the table rows have no names.
        SCOPED_TRACE(c.args.dump());
        const CommandArgs args("plugin:t|c", c.args);
        EXPECT_EQ(error_of([&] { c.read(args); }), c.error);
    }
}

TEST(CommandArgs, ReadsWellFormedValuesAndDefaults) {
    const json doc = {{"code", -3}, {"path", "/a"}, {"options", {{"recursive", true}}}, {"paths", {"a", "b"}}, {"none", nullptr}};
    const CommandArgs args("plugin:t|c", doc);
    EXPECT_EQ(args.integer("code", 0), -3);
    // Null counts as absent, so the fallback 9 is returned rather than a type error.
    EXPECT_EQ(args.integer("none", 9), 9);
    EXPECT_EQ(args.text("path"), "/a");
    EXPECT_EQ(args.optional_text("none"), std::nullopt);
    EXPECT_TRUE(args.object("options")->flag("recursive"));
    // Absent fields are no error for these readers: a flag reads as false, a list of objects as
    // empty, and a null object as no value. Required text, by contrast, throws in the table above.
    EXPECT_FALSE(args.flag("absent"));
    EXPECT_EQ(args.texts("paths"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(args.objects("absent").empty());
    EXPECT_FALSE(args.object("none").has_value());
}

}  // namespace
}  // namespace qm
