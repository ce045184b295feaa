/*
 * Turns the text of an object path into a checked ObjectPath, and later resolves that to a live
 * object. Parsing settles what can be known without a running scene: the form, the class and the
 * field. Resolving starts from the roots, a static field or the single live component of a class,
 * then follows the remaining child path. When the lookup fails, the path is walked again step by
 * step to build a message naming the step that stopped it. That walk relies on the form checks
 * made while parsing.
 */
#include "script/script_paths.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/engine.hpp"
#include "platform/reflection.hpp"
#include "script/script_numbers.hpp"

namespace vandor {

namespace {

// Caps the names listed in a failure message, both for children or roots and for the holders of a
// component.
constexpr std::size_t kNamesShown = 10;

bool is_identifier(std::string_view text) {
    // The parameter is unsigned char because isalnum is undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

// Gives at least one step and keeps empty ones: "a//b" yields "a", "" and "b", and a trailing
// slash yields a last empty step. The form check depends on this to find misplaced slashes.
std::vector<std::string_view> split_steps(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // Without a further slash the length is huge, and substr cuts it to the rest of the text.
        steps.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return steps;
        start = slash + 1;
    }
}

// Empty when every step is a name or a child position ("#2").
std::string child_path_problem(std::string_view path) {
    for (std::string_view step : split_steps(path)) {
        if (step.empty()) return "an empty step between slashes";
        // A bare "#" is refused too, since parse_count gives nothing for empty text.
        if (step.front() == '#' && !parse_count(step.substr(1)))
            return "\"" + std::string(step) + "\" is not a child position such as #0";
    }
    return {};
}

std::string name_list(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return "none";
    std::string names;
    for (std::size_t i = 0; i < objects.size() && i < kNamesShown; ++i)
        names += (i ? ", " : "") + objects[i]->name();
    if (objects.size() > kNamesShown) names += ", ...";
    return names;
}

// Walks `path` below `from` (or from the roots) step by step and says where it stops.
std::string where_path_stops(const Engine& engine, GameObject* from, std::string_view path) {
    // Expects a path that passed child_path_problem: front() needs a non-empty step, and the
    // parse_count result below is dereferenced unchecked.
    for (std::string_view step : split_steps(path)) {
        const std::vector<GameObject*>& candidates = from ? from->children() : engine.roots();
        GameObject* next = nullptr;
        if (step.front() == '#') {
            // Positions count children only, so a "#" step at the root level finds nothing and is
            // reported as a missing root.
            next = from ? from->child(*parse_count(step.substr(1))) : nullptr;
        } else {
            for (GameObject* o : candidates)
                if (o->name() == step && !o->destroyed()) {
                    next = o;
                    break;
                }
        }
        if (!next) {
            const std::string owner = from ? from->path() + " has no child" : "there is no root";
            return owner + " \"" + std::string(step) + "\" (" + (from ? "children" : "roots") +
                   ": " + name_list(candidates) + ")";
        }
        from = next;
    }
    // Reached when this walk finds an object for every step although the lookup that led here
    // found none.
    return "the path stops at " + (from ? from->path() : std::string("the roots"));
}

// Cuts the text from the outside in. "@Shop.items[2]/Icon" first gives below = "Icon", then index
// = 2, then type "Shop" and field "items". The slash must go first, because child names may
// themselves hold dots or brackets.
ScriptFound<ObjectPath> parse_component_path(std::string_view text) {
    ObjectPath path;
    path.text = std::string(text);
    std::string_view head = text.substr(1);
    if (const auto slash = head.find('/'); slash != std::string_view::npos) {
        path.below = std::string(head.substr(slash + 1));
        head = head.substr(0, slash);
        if (std::string problem = child_path_problem(path.below); !problem.empty())
            return ScriptFound<ObjectPath>::missing("path " + path.text + ": " + problem);
    }
    if (const auto open = head.find('['); open != std::string_view::npos) {
        // The length leaves out everything up to "[" and the closing "]": in "items[2]" the size
        // is 8 and open is 5, so one character is read.
        const auto index = head.ends_with(']')
                               ? parse_count(head.substr(open + 1, head.size() - open - 2))
                               : std::nullopt;
        if (!index)
            return ScriptFound<ObjectPath>::missing("path " + path.text +
                                                    ": a list entry is written [0], [1], ...");
        path.index = static_cast<std::size_t>(*index);
        head = head.substr(0, open);
    }
    const auto dot = head.find('.');
    const std::string_view type_name = head.substr(0, dot);
    const std::string_view field_name =
        dot == std::string_view::npos ? std::string_view{} : head.substr(dot + 1);
    // The dot is tested separately from the field name so that "@Type." is refused instead of
    // passing for "@Type".
    if (!is_identifier(type_name) || (dot != std::string_view::npos && !is_identifier(field_name)))
        return ScriptFound<ObjectPath>::missing("path " + path.text +
                                                ": expected @Type, @Type.field or @Type.field[i]");
    if (path.index && field_name.empty())
        return ScriptFound<ObjectPath>::missing("path " + path.text +
                                                ": only a list field has entries [i]");
    path.type = TypeRegistry::global().find(type_name);
    if (!path.type)
        return ScriptFound<ObjectPath>::missing("path " + path.text + ": no class named \"" +
                                                std::string(type_name) + "\" is registered");
    const bool is_component = path.type->kind == ClassInfo::Kind::Component;
    if (field_name.empty()) {
        // A path without a field resolves through a live component, which other kinds of class
        // cannot supply.
        if (!is_component)
            return ScriptFound<ObjectPath>::missing("path " + path.text + ": " + path.type->name +
                                                    " is not a component class");
        return path;
    }
    // A component's own field wins over a static one of the same name. For other classes just the
    // static fields are searched, as there is no component to read from.
    path.field = is_component ? path.type->field(field_name) : nullptr;
    if (!path.field) {
        path.field = path.type->static_field(field_name);
        path.static_field = true;
    }
    if (!path.field)
        return ScriptFound<ObjectPath>::missing("path " + path.text + ": " + path.type->name +
                                                " has no field \"" + std::string(field_name) +
                                                "\"");
    // find_object calls referred to get from the field to its object, so a field without it is
    // turned away here.
    if (!path.field->referred)
        return ScriptFound<ObjectPath>::missing("path " + path.text + ": " + path.type->name + "." +
                                                path.field->name + " does not refer to an object");
    return path;
}

}  // namespace

ScriptFound<ObjectPath> parse_object_path(std::string_view text) {
    if (text.empty()) return ScriptFound<ObjectPath>::missing("an empty object path");
    if (text.front() == '@') return parse_component_path(text);
    if (std::string problem = child_path_problem(text); !problem.empty())
        return ScriptFound<ObjectPath>::missing("path " + std::string(text) + ": " + problem);
    ObjectPath path;
    path.text = std::string(text);
    // A root path keeps its whole text in below and leaves type null, which is how find_object
    // tells the two forms apart.
    path.below = path.text;
    return path;
}

ScriptFound<Component*> only_live_component(const Engine& engine, const ClassInfo& type) {
    const std::vector<Component*> live = engine.components_of(type);
    // Several live components are refused rather than one being picked, and the message lists the
    // paths of the objects that hold them.
    if (live.size() == 1) return live.front();
    if (live.empty())
        return ScriptFound<Component*>::missing("no live " + type.name + " component");
    std::string holders;
    for (std::size_t i = 0; i < live.size() && i < kNamesShown; ++i)
        holders += (i ? ", " : "") + live[i]->game_object().path();
    return ScriptFound<Component*>::missing(std::to_string(live.size()) + " live " + type.name +
                                            " components (on " + holders + ")");
}

// Looks everything up afresh on each call, so one parsed path can be used again after the scene
// has changed.
ScriptFound<GameObject*> find_object(const Engine& engine, const ObjectPath& path) {
    if (!path.type) {
        if (GameObject* o = engine.find_path(path.below)) return o;
        return ScriptFound<GameObject*>::missing("no object " + path.text + ": " +
                                                 where_path_stops(engine, nullptr, path.below));
    }
    GameObject* head = nullptr;
    if (path.field && path.static_field) {
        // A static field belongs to no instance, so it is read with a null component and works
        // when no component of the class is live.
        head = path.field->referred(nullptr, path.index);
    } else {
        const auto component = only_live_component(engine, *path.type);
        if (!component)
            return ScriptFound<GameObject*>::missing(path.text + ": " + component.problem());
        head = path.field ? path.field->referred(*component, path.index)
                          : &(*component)->game_object();
    }
    // Only a field can leave head null, since a path without one takes the address of the
    // component's object. That makes path.field valid in the message.
    if (!head) {
        const std::string entry =
            path.index ? "entry " + std::to_string(*path.index) + " of " : std::string();
        return ScriptFound<GameObject*>::missing(path.text + ": " + entry + path.type->name + "." +
                                                 path.field->name +
                                                 " refers to no object (unset, gone or missing)");
    }
    if (path.below.empty()) return head;
    if (GameObject* o = head->find_child(path.below)) return o;
    return ScriptFound<GameObject*>::missing("no object " + path.text + ": " +
                                             where_path_stops(engine, head, path.below));
}

}  // namespace vandor
