#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/script_found.hpp"

namespace vandor {

class Component;
class Engine;
class GameObject;
struct ClassInfo;
struct FieldInfo;

// An object path as a script writes it: a root path of names and child positions
// ("Canvas/Dialogs/#1"), or a path through a component ("@Type", "@Type.field",
// "@Type.field[i]"), either followed by "/child/path".
struct ObjectPath {
    std::string text;                  // as written, for messages
    const ClassInfo* type = nullptr;   // null for a root path
    const FieldInfo* field = nullptr;  // set for "@Type.field"
    bool static_field = false;
    std::optional<std::size_t> index;
    std::string below;  // the root path, or the child path under the component's object
};

// Checks the form and the class and field names; the problem says what is wrong with the text.
ScriptFound<ObjectPath> parse_object_path(std::string_view text);
// The object the path names now; the problem says what was found instead.
ScriptFound<GameObject*> find_object(const Engine& engine, const ObjectPath& path);
// The one live component of a class; the problem says there is none, or which objects hold several.
ScriptFound<Component*> only_live_component(const Engine& engine, const ClassInfo& type);

}  // namespace vandor
