#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vandor {

// Turns every template that names a "base" template into that base with its own differences:
// objects are matched by name (an object's parts key by key, its components by type, field by
// field), objects and components the base lacks are added, `"remove": true` drops a child the
// base has, and a field written as null goes back to the class's default. Bases may have bases.
// `templates` is the file's list, changed in place; problems name the file, template, object
// and field.
void resolve_template_bases(const std::string& file, nlohmann::json& templates,
                            std::vector<std::string>& errors);

}  // namespace vandor
