#pragma once
// A command's arguments, read only through checks: a field of the wrong type, a missing one or
// null where a value is needed becomes an ArgumentError naming the command and the field.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A command's arguments were not what it takes; the text names the command and the field.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CommandArgs {
public:
    // `args` must outlive this view and every view taken from it.
    CommandArgs(std::string_view command, const nlohmann::json& args, std::string prefix = {});

    std::string text(std::string_view field) const;
    // Absent or null: nothing.
    std::optional<std::string> optional_text(std::string_view field) const;
    // Absent or null: `fallback`; otherwise an integer within the int range.
    int integer(std::string_view field, int fallback) const;
    uint32_t id(std::string_view field) const;
    // Absent or null: false.
    bool flag(std::string_view field) const;
    // Absent or null: nothing; otherwise an object.
    std::optional<CommandArgs> object(std::string_view field) const;
    // Absent or null: empty; otherwise an array whose every item is an object.
    std::vector<CommandArgs> objects(std::string_view field) const;
    // Absent or null: empty; otherwise an array whose every item is text.
    std::vector<std::string> texts(std::string_view field) const;
    // The raw value, for payloads passed on as they are; null when absent.
    const nlohmann::json& any(std::string_view field) const;
    bool has(std::string_view field) const;

    [[noreturn]] void fail(std::string_view field, std::string_view problem) const;

private:
    [[noreturn]] void fail_named(const std::string& name, std::string_view problem) const;
    const nlohmann::json* find(std::string_view field) const;
    const nlohmann::json& required(std::string_view field) const;
    std::string name_of(std::string_view field) const { return prefix_ + std::string(field); }

    std::string command_;
    const nlohmann::json& args_;
    std::string prefix_;
};

}  // namespace qm
