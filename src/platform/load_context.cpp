#include "platform/load_context.hpp"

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
            if (!field.empty() && !step.starts_with('[')) field += '.';
            field += short_prefix(step);  // a step may be a mistyped key of any length
        }
        where += ", field " + field;
    }
    return where;
}

void LoadContext::error(std::string_view message) const {
    if (errors) errors->push_back(location() + ": " + std::string(message));
}

}  // namespace vandor
