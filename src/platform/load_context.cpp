/*
 * Turns the loader's current position into the prefix of an error message, leaving out the parts
 * that are empty.
 */
#include "platform/load_context.hpp"

#include <algorithm>

#include "platform/json_reader.hpp"

namespace vandor {

std::string LoadContext::location() const {
    std::string where = file + ": ";
    if (!template_name.empty()) where += "template \"" + template_name + "\", ";
    where += "object \"" + object_path + "\"";
    if (!component.empty()) where += ", component " + component;
    if (!field_path.empty()) {
        std::string field;
        for (const std::string& step : field_path) {
            // Index steps attach directly and named ones take a dot, giving
            // "All[2].AsociatedObjects".
            if (!field.empty() && !step.starts_with('[')) field += '.';
            field += short_prefix(step);  // a step may be a mistyped key of any length
        }
        where += ", field " + field;
    }
    return where;
}

void LoadContext::add_field_steps(std::string_view field) {
    for (std::size_t start = 0; start < field.size();) {
        if (field[start] == '.') ++start;
        // Searching from start + 1 keeps a leading bracket in its own step:
        // "All[2].AsociatedObjects" splits at 3 and 6 into "All", "[2]" and "AsociatedObjects".
        const std::size_t end = std::min(field.find_first_of(".[", start + 1), field.size());
        if (end > start) field_path.emplace_back(field.substr(start, end - start));
        start = end;
    }
}

void LoadContext::error(std::string_view message) const {
    // Without an error list the message is dropped.
    if (errors) errors->push_back(location() + ": " + std::string(message));
}

}  // namespace vandor
