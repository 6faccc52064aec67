/*
 * Gives checked access to a command's JSON arguments and turns a wrong one into an ArgumentError.
 * The readers go through find, which treats null like a missing field, and then test the type
 * before they convert. Nested views carry a prefix, so an error names the full path of the field.
 * The views refer to the caller's JSON and copy none of it.
 */
#include "command_args.hpp"

#include <limits>

namespace qm {

CommandArgs::CommandArgs(std::string_view command, const nlohmann::json& args, std::string prefix)
    : command_(command), args_(args), prefix_(std::move(prefix)) {}

void CommandArgs::fail(std::string_view field, std::string_view problem) const { fail_named(name_of(field), problem); }

void CommandArgs::fail_named(const std::string& name, std::string_view problem) const {
    throw ArgumentError(command_ + ": argument \"" + name + "\" " + std::string(problem));
}

const nlohmann::json* CommandArgs::find(std::string_view field) const {
    // Arguments that are not an object behave as if they had no fields.
    if (!args_.is_object()) return nullptr;
    const auto it = args_.find(field);
    return it == args_.end() || it->is_null() ? nullptr : &*it;
}

bool CommandArgs::has(std::string_view field) const { return find(field) != nullptr; }

const nlohmann::json& CommandArgs::required(std::string_view field) const {
    const nlohmann::json* value = find(field);
    if (!value) fail(field, "is missing");
    return *value;
}

std::string CommandArgs::text(std::string_view field) const {
    const nlohmann::json& value = required(field);
    if (!value.is_string()) fail(field, "must be text");
    return value.get<std::string>();
}

std::optional<std::string> CommandArgs::optional_text(std::string_view field) const {
    // Only a missing or null field gives nothing; a value of another type still fails in text().
    if (!has(field)) return std::nullopt;
    return text(field);
}

int CommandArgs::integer(std::string_view field, int fallback) const {
    const nlohmann::json* value = find(field);
    if (!value) return fallback;
    // Unsigned values are tested first because is_number_integer is true for them too:
    // 18446744073709551615 read as int64_t would become -1 and pass. A value out of range, such as
    // 3000000000, falls through to fail, which does not return.
    if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) return value->get<int>();
    } else if (value->is_number_integer()) {
        const auto n = value->get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    fail(field, "must be a whole number within the int range");
}

uint32_t CommandArgs::id(std::string_view field) const {
    const nlohmann::json& value = required(field);
    // The parser stores whole numbers from zero up as unsigned, so -1 and 1.0 are both refused
    // here.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        fail(field, "must be a whole number from 0 to 4294967295");
    return value.get<uint32_t>();
}

bool CommandArgs::flag(std::string_view field) const {
    const nlohmann::json* value = find(field);
    if (!value) return false;
    if (!value->is_boolean()) fail(field, "must be true or false");
    return value->get<bool>();
}

std::optional<CommandArgs> CommandArgs::object(std::string_view field) const {
    const nlohmann::json* value = find(field);
    if (!value) return std::nullopt;
    if (!value->is_object()) fail(field, "must be an object");
    // A missing "path" inside "options" is reported as "options.path".
    return CommandArgs(command_, *value, name_of(field) + ".");
}

std::vector<CommandArgs> CommandArgs::objects(std::string_view field) const {
    const nlohmann::json* value = find(field);
    if (!value) return {};
    if (!value->is_array()) fail(field, "must be a list of objects");
    std::vector<CommandArgs> out;
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string item = name_of(field) + "[" + std::to_string(i) + "]";
        // `item` already holds the prefix, so fail_named is used; fail would add it a second time.
        // A bad second entry of "files" is reported as "files[1]".
        if (!(*value)[i].is_object()) fail_named(item, "must be an object");
        out.emplace_back(command_, (*value)[i], item + ".");
    }
    return out;
}

std::vector<std::string> CommandArgs::texts(std::string_view field) const {
    const nlohmann::json* value = find(field);
    if (!value) return {};
    if (!value->is_array()) fail(field, "must be a list of texts");
    std::vector<std::string> out;
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_string()) fail_named(name_of(field) + "[" + std::to_string(i) + "]", "must be text");
        out.push_back((*value)[i].get<std::string>());
    }
    return out;
}

const nlohmann::json& CommandArgs::any(std::string_view field) const {
    // Static, so the reference returned for a missing field stays valid after the call.
    static const nlohmann::json null;
    const nlohmann::json* value = find(field);
    return value ? *value : null;
}

}  // namespace qm
